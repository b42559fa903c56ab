// The pipe transport against the stand-in server over a real named pipe,
// and its error mapping through the system-call seam.
#include "wire/apicall.h"

#include <gtest/gtest.h>

#include "base/tick.h"
#include "server.h"

namespace {

// Runs the transport and the ApiCall layer above it against a server, then tests the error
// branches with replaced system calls. The PipeTest cases share one server, but each starts with a
// cleared log and no faults and opens its own gConnection, on which the ApiCall requests travel.
// KeepAlive and GetServerVersion are the probes: one yields just a status, the other also a value
// from a reply field. The PipeSeam cases install their replacements globally and therefore restore
// the system calls before they end.
radsrv::Server* gServer;

class PipeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gServer = new radsrv::Server;
        ASSERT_TRUE(gServer->Start());
    }
    static void TearDownTestSuite() {
        delete gServer;
        gServer = nullptr;
    }
    void SetUp() override {
        gServer->ClearLog();
        gServer->ClearFaults();
        ASSERT_EQ(PipeOpen(".", &gConnection), 0);
    }
    void TearDown() override {
        PipeClose(gConnection);
        // PipeOpen stores nothing on failure, so a pointer left here would be closed a second time
        // if the next SetUp could not open the pipe.
        gConnection = nullptr;
        PipeSetSystemCalls(nullptr);
    }
};

u16 KeepAlive() {
    ApiCall call;
    ApiBegin(&call, 9, 1);
    return ApiEndAndGetStatus(&call);
}

u16 GetServerVersion(u32* version) {
    ApiCall call;
    ApiBegin(&call, 11, 2);
    u16 status = 0;
    u16 t = ApiExchange(&call, &status);
    // After a transport failure there is no reply to walk, so the transport status is returned as
    // it is.
    if (t) return t;
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* data, u16 length) {
        // MsgGetU32 reads four bytes, so a shorter field is passed over and *version keeps the
        // caller's value.
        if (tag == 3 && length >= 4) *version = MsgGetU32(data);
    });
    return status;
}

// A fixed clock lets the tests compare gLastTransactionTick exactly.
DWORD gScriptedTick;
DWORD WINAPI ScriptedTick() { return gScriptedTick; }

TEST_F(PipeTest, RoundTripReachesServerAndReadsReply) {
    TickSetSource(ScriptedTick);
    gScriptedTick = 123456;
    EXPECT_EQ(KeepAlive(), 0);
    EXPECT_EQ(gLastTransactionTick, 123456u) << "a transaction stamps the tick it was sent at";
    TickSetSource(nullptr);
    u32 version = 0;
    EXPECT_EQ(GetServerVersion(&version), 0);
    EXPECT_EQ(version, 0x13200u);

    auto log = gServer->Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].service, 9);
    EXPECT_EQ(log[0].operation, 1);
    EXPECT_TRUE(log[0].wellFormed);
    EXPECT_EQ(log[1].service, 11);
    EXPECT_EQ(log[1].operation, 2);
}

TEST_F(PipeTest, ServerStatusesReachTheCaller) {
    radsrv::ReplyFault header;
    header.setHeaderStatus = true;
    header.headerStatus = 7;
    radsrv::ReplyFault tag1;
    tag1.setTag1Status = true;
    tag1.tag1Status = 0x6B;
    // Each queued fault serves one request, in queue order: the first KeepAlive gets the header
    // status, the second the tag 1 status.
    gServer->QueueFault(header);
    gServer->QueueFault(tag1);
    // The keep-alive's own tag 1 (0) replaces the header's 7.
    EXPECT_EQ(KeepAlive(), 0);
    EXPECT_EQ(KeepAlive(), 0x6B);
    // An unserved operation is refused, never answered with success.
    ApiCall call;
    ApiBegin(&call, 9, 7);
    EXPECT_EQ(ApiEndAndGetStatus(&call), radsrv::kStatusNotImplemented);
}

TEST_F(PipeTest, BrokenRepliesGiveUnableToExecuteAndTheNextRequestWorks) {
    struct Case {
        const char* name;
        radsrv::ReplyFault fault;
    };
    Case cases[4];
    cases[0] = {"empty reply", {}};
    cases[0].fault.emptyReply = true;
    cases[1] = {"oversize reply", {}};
    // More than the reply buffer holds, so the transaction fails with ERROR_MORE_DATA and the rest
    // must be drained before the pipe can be used again.
    cases[1].fault.oversizeBytes = kMsgBufferSize + 5000;
    cases[2] = {"reply shorter than its header", {}};
    // One byte less than the reply header: the transaction itself succeeds and PipeTakeReply is
    // what refuses the reply.
    cases[2].fault.truncateTo = 5;
    cases[3] = {"oversize reply far past the pipe buffer", {}};
    cases[3].fault.oversizeBytes = 60000;
    for (const Case& c : cases) {
        gServer->QueueFault(c.fault);
        EXPECT_EQ(KeepAlive(), kStatusUnableToExecute) << c.name;
        u32 version = 0;
        EXPECT_EQ(GetServerVersion(&version), 0) << c.name << ": next request out of step";
        EXPECT_EQ(version, 0x13200u) << c.name;
    }
}

TEST_F(PipeTest, StaleBytesOfAnEarlierReplyAreNotRead) {
    u32 version = 0;
    ASSERT_EQ(GetServerVersion(&version), 0);  // leaves tag 1 = 0 at offset 6
    radsrv::ReplyFault fault;
    fault.setHeaderStatus = true;
    fault.headerStatus = 0x68;
    fault.truncateTo = 6;  // header only, no end tag
    gServer->QueueFault(fault);
    // The limit is 6 here, so the walk stops right after the header; reading on would find the old
    // tag 1 and turn 0x68 into 0.
    EXPECT_EQ(KeepAlive(), 0x68);
}

TEST_F(PipeTest, RequestThatDoesNotFitIsNotSent) {
    static u8 block[kMsgBufferSize];
    ApiCall call;
    ApiBegin(&call, 1, 5);
    // The field needs 10 + 4 + 36849 + 2 = 36865 bytes, one more than the buffer has.
    MsgAddBytes(&call.request, 5, block, kMsgBufferSize - 15);
    TickSetSource(ScriptedTick);
    gLastTransactionTick = 1000;
    gScriptedTick = 99000;
    EXPECT_EQ(ApiEndAndGetStatus(&call), kStatusUnableToExecute);
    EXPECT_EQ(gLastTransactionTick, 1000u) << "a request never sent is no transaction: the keep-alive stays due";
    TickSetSource(nullptr);
    EXPECT_TRUE(gServer->Log().empty());
    // The refused request put nothing into the pipe, so the same connection serves the next one.
    EXPECT_EQ(KeepAlive(), 0);
}

TEST_F(PipeTest, OwnComputerNameOpensTheLocalPipe) {
    char own[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = sizeof own;
    ASSERT_TRUE(GetComputerNameA(own, &size));
    // Opened while gConnection is still open, so the server has to offer a second pipe instance.
    PipeConnection* second = nullptr;
    ASSERT_EQ(PipeOpen(own, &second), 0);
    PipeClose(second);
    CharLowerA(own);
    ASSERT_EQ(PipeOpen(own, &second), 0) << "computer names compare without case";
    PipeClose(second);
}

int gCreateCalls;
int gTransactCalls;
DWORD gCreateError;

HANDLE WINAPI FailingCreate(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    ++gCreateCalls;
    // PipeOpen takes its status from GetLastError, so the scripted error must be set before
    // returning.
    SetLastError(gCreateError);
    return INVALID_HANDLE_VALUE;
}

BOOL WINAPI CountingTransact(HANDLE, LPVOID, DWORD, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) {
    ++gTransactCalls;
    // Any error but ERROR_MORE_DATA would do; that one would make PipeTransact start draining the
    // pipe.
    SetLastError(ERROR_BROKEN_PIPE);
    return FALSE;
}

TEST(PipeSeam, NoConnectionGivesNotConnectedWithoutTouchingAPipe) {
    PipeSystemCalls calls = {FailingCreate, CountingTransact};
    PipeSetSystemCalls(&calls);
    // The counters are global, so they are reset before the check that neither system call was
    // reached.
    gCreateCalls = gTransactCalls = 0;
    gConnection = nullptr;
    MsgBuffer request, reply;
    MsgInitRequest(&request, gRequestBuffer, kMsgBufferSize, nullptr);
    MsgInitReply(&reply, gReplyBuffer, kMsgBufferSize, nullptr);
    MsgBegin(&request, 0, 9, 1);
    MsgEnd(&request);
    EXPECT_EQ(PipeSendRequest(nullptr, &request, &reply), kStatusNotConnected);
    EXPECT_EQ(PipeGetReply(nullptr, nullptr), kStatusNotConnected);
    EXPECT_EQ(KeepAlive(), kStatusNotConnected);
    EXPECT_EQ(gCreateCalls + gTransactCalls, 0);
    PipeSetSystemCalls(nullptr);
}

TEST(PipeSeam, OpenErrorsMapToLogonNeededOrUnableToExecute) {
    struct Case {
        DWORD error;
        u16 status;
    };
    // Covers access denied, both ends of the logon range 1326 to 1331 with the codes between them,
    // the neighbours 1325 and 1332 just outside, and three unrelated open errors.
    const Case cases[] = {{5, kStatusLogonNeeded},    {1326, kStatusLogonNeeded}, {1327, kStatusLogonNeeded},
                          {1328, kStatusLogonNeeded}, {1329, kStatusLogonNeeded}, {1330, kStatusLogonNeeded},
                          {1331, kStatusLogonNeeded}, {1325, kStatusUnableToExecute},
                          {1332, kStatusUnableToExecute}, {2, kStatusUnableToExecute},
                          {53, kStatusUnableToExecute}, {231, kStatusUnableToExecute}};
    PipeSystemCalls calls = {FailingCreate, nullptr};
    PipeSetSystemCalls(&calls);
    for (const Case& c : cases) {
        gCreateError = c.error;
        // A marker that is never dereferenced; it shows whether PipeOpen wrote to its output
        // although the open failed.
        PipeConnection* conn = reinterpret_cast<PipeConnection*>(1);
        EXPECT_EQ(PipeOpen("REMOTEHOST", &conn), c.status) << "error " << c.error;
        EXPECT_EQ(conn, reinterpret_cast<PipeConnection*>(1)) << "no connection stored on failure";
    }
    PipeSetSystemCalls(nullptr);
}

TEST(PipeSeam, FailedTransactionKeepsTheConnection) {
    // The shared server lives only as long as the PipeTest suite, so this test starts its own.
    radsrv::Server server;
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(PipeOpen(".", &gConnection), 0);
    PipeSystemCalls calls = {nullptr, CountingTransact};
    PipeSetSystemCalls(&calls);
    EXPECT_EQ(KeepAlive(), kStatusUnableToExecute);
    EXPECT_NE(gConnection, nullptr);
    PipeSetSystemCalls(nullptr);
    // Only the replaced call failed and the handle stayed open, so the same connection works once
    // the system call is back.
    EXPECT_EQ(KeepAlive(), 0);
    PipeClose(gConnection);
    gConnection = nullptr;
}

}  // namespace
