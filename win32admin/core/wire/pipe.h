// Named-pipe transport to the server's "RADIUS Server API" pipe: one
// request written and one reply read per transaction. Win32 only.
#pragma once
#include <windows.h>

#include "base/status.h"
#include "wire/msgcodec.h"

struct PipeConnection {
    HANDLE pipe;
    MsgBuffer* pendingReply;  // reply of the last transaction until taken
    u32 bytesReceived;        // bytes the last transaction received
};

// Tick (TickNow) at the start of the last transaction.
extern u32 gLastTransactionTick;

// Opens "\\<server>\pipe\RADIUS Server API" in message read mode. When
// the server name is this computer's own name the local form "\\." is
// used (the same pipe; Wine only reaches it that way).
u16 PipeOpen(const char* serverName, PipeConnection** connection);
void PipeClose(PipeConnection* connection);

// 0x8003 without a connection, else PipeTransact. A request whose builder
// overflowed is not sent and gives 0x68.
u16 PipeSendRequest(PipeConnection* connection, MsgBuffer* request, MsgBuffer* reply);
// 0x8003 without a connection, else PipeTakeReply.
u16 PipeGetReply(PipeConnection* connection, MsgBuffer** reply);

// One TransactNamedPipe. A reply that does not fit the reply buffer is
// drained from the pipe and gives 0x68, so the next request stays in step.
u16 PipeTransact(PipeConnection* connection, MsgBuffer* request, MsgBuffer* reply);
// 0x68 when the last transaction received fewer bytes than a reply header;
// else hands out the pending reply (when asked) and clears it.
u16 PipeTakeReply(PipeConnection* connection, MsgBuffer** reply);

// Maps a CreateFile error on the pipe to a transport status.
u16 PipeOpenErrorStatus(DWORD error);

// The system calls behind the transport; tests replace them to reproduce
// errors that a local pipe cannot produce. Null members use the system.
struct PipeSystemCalls {
    HANDLE(WINAPI* createFile)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
    BOOL(WINAPI* transact)(HANDLE, LPVOID, DWORD, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
};
void PipeSetSystemCalls(const PipeSystemCalls* calls);
