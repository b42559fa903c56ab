// Named-pipe transport to the server's API pipe (see pipe.h).
#include "wire/pipe.h"

#include <cstdio>
#include <cstring>

#include "base/tick.h"

// Carries one request and its reply at a time over a named pipe. PipeOpen allocates the connection
// block and opens the pipe, PipeTransact writes and reads in a single call and parks the reply in
// the connection, and PipeTakeReply hands it out. Each transaction first resets the parked reply,
// so a reply has to be taken before the next request. Opening and transacting go through gCalls,
// which tests can replace.
u32 gLastTransactionTick;

namespace {

const char kPipeName[] = "RADIUS Server API";

PipeSystemCalls gCalls = {CreateFileA, TransactNamedPipe};

bool IsThisComputer(const char* serverName) {
    char own[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof own;
    if (!GetComputerNameA(own, &size)) return false;
    return lstrcmpiA(own, serverName) == 0;
}

// Reads and drops the rest of a message that did not fit the reply buffer.
void DrainMessage(HANDLE pipe) {
    static u8 scratch[4096];
    for (;;) {
        DWORD got = 0;
        // ReadFile succeeds only once the last piece of the message is read; ERROR_MORE_DATA means
        // another piece waits, and a different error ends the loop too.
        if (ReadFile(pipe, scratch, sizeof scratch, &got, nullptr)) return;
        if (GetLastError() != ERROR_MORE_DATA) return;
    }
}

}  // namespace

void PipeSetSystemCalls(const PipeSystemCalls* calls) {
    gCalls.createFile = calls && calls->createFile ? calls->createFile : CreateFileA;
    gCalls.transact = calls && calls->transact ? calls->transact : TransactNamedPipe;
}

u16 PipeOpenErrorStatus(DWORD error) {
    if (error == ERROR_ACCESS_DENIED) return kStatusLogonNeeded;
    // The range runs from 1326 to 1331 inclusive, so 1325 and 1332 already give
    // kStatusUnableToExecute.
    if (error >= ERROR_LOGON_FAILURE && error <= ERROR_ACCOUNT_DISABLED) return kStatusLogonNeeded;
    return kStatusUnableToExecute;
}

u16 PipeOpen(const char* serverName, PipeConnection** connection) {
    // Zeroed memory leaves pipe NULL, so PipeClose can free a connection whose pipe was never
    // opened without closing a handle.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PipeConnection));
    PipeConnection* conn = block ? static_cast<PipeConnection*>(GlobalLock(block)) : nullptr;
    if (conn == nullptr) {
        if (block) GlobalFree(block);
        return kStatusUnableToExecute;
    }

    char path[160];
    const char* host = IsThisComputer(serverName) ? "." : serverName;
    int n = std::snprintf(path, sizeof path, "\\\\%s\\pipe\\%s", host, kPipeName);
    if (n < 0 || size_t(n) >= sizeof path) {
        PipeClose(conn);
        return kStatusUnableToExecute;
    }

    HANDLE h = gCalls.createFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // The error is read before PipeClose, whose own system calls could overwrite it.
        DWORD error = GetLastError();
        PipeClose(conn);
        return PipeOpenErrorStatus(error);
    }
    // A client handle starts in byte read mode, but TransactNamedPipe needs message read mode.
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(h, &mode, nullptr, nullptr)) {
        CloseHandle(h);
        PipeClose(conn);
        return kStatusUnableToExecute;
    }
    conn->pipe = h;
    *connection = conn;
    return 0;
}

void PipeClose(PipeConnection* connection) {
    if (connection == nullptr) return;
    if (connection->pipe) CloseHandle(connection->pipe);
    // The block is movable, so its handle is not the pointer and must be looked up before
    // unlocking and freeing.
    HGLOBAL block = GlobalHandle(connection);
    GlobalUnlock(block);
    GlobalFree(block);
}

u16 PipeSendRequest(PipeConnection* connection, MsgBuffer* request, MsgBuffer* reply) {
    if (connection == nullptr) return kStatusNotConnected;
    return PipeTransact(connection, request, reply);
}

u16 PipeGetReply(PipeConnection* connection, MsgBuffer** reply) {
    if (connection == nullptr) return kStatusNotConnected;
    return PipeTakeReply(connection, reply);
}

u16 PipeTransact(PipeConnection* connection, MsgBuffer* request, MsgBuffer* reply) {
    // Cleared before anything can fail, so that PipeTakeReply refuses after a failed transaction
    // instead of handing out an older reply.
    connection->bytesReceived = 0;
    connection->pendingReply = nullptr;
    // A request that did not fit is never sent, so it is no transaction and
    // must not put off the keep-alive.
    if (request->overflow) return kStatusUnableToExecute;
    gLastTransactionTick = TickNow();

    DWORD got = 0;
    BOOL ok = gCalls.transact(connection->pipe, request->data + 4, MsgRequestLength(request), reply->data,
                              reply->capacity, &got, nullptr);
    if (!ok) {
        if (GetLastError() == ERROR_MORE_DATA) DrainMessage(connection->pipe);
        return kStatusUnableToExecute;
    }
    connection->bytesReceived = got;
    // The cast loses nothing, since got cannot exceed the reply's u16 capacity.
    reply->limit = static_cast<u16>(got);
    connection->pendingReply = reply;
    return 0;
}

u16 PipeTakeReply(PipeConnection* connection, MsgBuffer** reply) {
    if (connection->bytesReceived < kReplyHeaderSize) return kStatusUnableToExecute;
    if (reply) *reply = connection->pendingReply;
    connection->pendingReply = nullptr;
    return 0;
}
