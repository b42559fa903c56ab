// The edit lock against the stand-in over the real pipe: the result table,
// the fields sent, and the lock shared across connections.
#include "server/editlock.h"

#include "testing/standin_fixture.h"

namespace {

using EditLockTest = StandinTest;

// result is the lock result the reply will carry, or kLockResultMissing to have the reply come
// without that field.
radsrv::ReplyFault LockFault(int result) {
    radsrv::ReplyFault f;
    f.service = 10;
    f.lockResult = result;
    return f;
}

// The statuses are in decimal here: 104 is 0x68 and 107 is 0x6B. The same missing field means
// success for an acquire and failure for a release.
TEST_F(EditLockTest, ResultTable) {
    radsrv::ReplyFault headerFailure;
    headerFailure.service = 10;
    headerFailure.setHeaderStatus = true;
    headerFailure.headerStatus = 9;
    struct Case {
        const char* what;
        u16 (*call)();
        radsrv::ReplyFault fault;
        u16 status;
    } cases[] = {
        {"acquire, header status 9", SrvAcquireEditLock, headerFailure, 104},
        {"acquire, no result field", SrvAcquireEditLock, LockFault(radsrv::kLockResultMissing), 0},
        {"acquire, result 1", SrvAcquireEditLock, LockFault(1), 0},
        {"acquire, result 2", SrvAcquireEditLock, LockFault(2), 107},
        {"acquire, result 7", SrvAcquireEditLock, LockFault(7), 104},
        {"release, header status 9", SrvReleaseEditLock, headerFailure, 104},
        {"release, no result field", SrvReleaseEditLock, LockFault(radsrv::kLockResultMissing), 104},
        {"release, result 3", SrvReleaseEditLock, LockFault(3), 0},
        {"release, result 4", SrvReleaseEditLock, LockFault(4), 104},
        {"release, result 6", SrvReleaseEditLock, LockFault(6), 104},
        {"release, result 5", SrvReleaseEditLock, LockFault(5), 5},
    };
    for (const Case& c : cases) {
        Fault(c.fault);
        EXPECT_EQ(c.call(), c.status) << c.what;
    }
    // With gConnection null the request cannot be sent, and that failure too comes out as 104. The
    // pipe is opened again so that the test ends with a live connection.
    PipeClose(gConnection);
    gConnection = nullptr;
    EXPECT_EQ(SrvAcquireEditLock(), 104) << "no connection";
    ASSERT_EQ(PipeOpen(".", &gConnection), 0);
}

TEST_F(EditLockTest, RequestsCarryTheKindTheWaitAndTheHostName) {
    ASSERT_EQ(SrvAcquireEditLock(), 0);
    ASSERT_EQ(SrvReleaseEditLock(), 0);
    ASSERT_EQ(SrvAcquireHostLock("WORKSTATION"), 0);
    ASSERT_EQ(SrvReleaseHostLock("WORKSTATION"), 0);
    auto log = Log();
    ASSERT_EQ(log.size(), 4u);
    // Entries 0 and 1 are the plain acquire and release, 2 and 3 the named pair. Odd entries are
    // therefore releases, and field 5 appears from entry 2 on.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].service, 10);
        EXPECT_EQ(log[i].operation, i % 2 ? 2 : 1);
        EXPECT_EQ(log[i].Find(2)->AsU16(), i < 2 ? 0 : 1);
        EXPECT_EQ(log[i].Find(4)->AsU32(), 10000u);
        EXPECT_EQ(Tags(log[i]), i < 2 ? (std::vector<uint16_t>{2, 4}) : (std::vector<uint16_t>{2, 4, 5}));
    }
    EXPECT_EQ(log[2].Text(5), "WORKSTATION");
    EXPECT_EQ(SrvReleaseEditLock(), 104) << "releasing a lock not held";
}

TEST_F(EditLockTest, LockRequestHandsOutTheResultInTheReplyBuffer) {
    // An address no reply can hand out, so that a pointer left alone can be told from one set to
    // null or into the reply buffer.
    const u8* result = reinterpret_cast<const u8*>(1);
    ASSERT_EQ(SrvLockRequest(1, 0, nullptr, &result, 10000), 0);
    ASSERT_GE(result, gReplyBuffer);
    ASSERT_LT(result, gReplyBuffer + kMsgBufferSize);
    EXPECT_EQ(MsgGetU16(result), 1);
    // The request succeeds but its reply has no tag 3 field to point at, so result must turn null
    // instead of keeping its earlier address.
    Fault(LockFault(radsrv::kLockResultMissing));
    ASSERT_EQ(SrvLockRequest(2, 0, nullptr, &result, 10000), 0);
    EXPECT_EQ(result, nullptr);
    radsrv::ReplyFault header;
    header.service = 10;
    header.setHeaderStatus = true;
    header.headerStatus = 0x6C;
    Fault(header);
    result = reinterpret_cast<const u8*>(1);
    EXPECT_EQ(SrvLockRequest(2, 0, nullptr, &result, 10000), 0x6C);
    EXPECT_EQ(result, reinterpret_cast<const u8*>(1)) << "left alone on failure";
    EXPECT_EQ(server->Locks().Holder(""), 0u) << "that release was carried out; only its reply was changed";
}

// Requests go out on gConnection, so pointing it at first or second makes this one process act as
// two administration programs.
TEST_F(EditLockTest, TheLockIsSharedAcrossConnections) {
    PipeConnection* first = gConnection;
    PipeConnection* second = nullptr;
    ASSERT_EQ(PipeOpen(".", &second), 0);
    ASSERT_EQ(SrvAcquireEditLock(), 0);

    gConnection = second;
    server->Settings().lockTimeoutAtOnce = true;
    DWORD start = GetTickCount();
    EXPECT_EQ(SrvAcquireEditLock(), 0x6B);
    // Far below the 10000 ms the request asks for, so the answer cannot have come from waiting
    // that time out.
    EXPECT_LT(GetTickCount() - start, 2000u) << "the switch answers at once";
    EXPECT_EQ(SrvAcquireHostLock("HOST"), 0) << "the named lock stands apart";
    server->Settings().lockTimeoutAtOnce = false;
    // A short wait of our own runs out.
    const u8* result = nullptr;
    start = GetTickCount();
    // Returns 0 although the lock is not granted: the timeout is the result 2 inside the reply.
    ASSERT_EQ(SrvLockRequest(1, 0, nullptr, &result, 200), 0);
    EXPECT_EQ(MsgGetU16(result), 2);
    // The bound is 50 ms short of the wait asked for, since GetTickCount moves in coarse steps.
    EXPECT_GE(GetTickCount() - start, 150u);
    EXPECT_EQ(SrvReleaseEditLock(), 104) << "another connection's lock";

    gConnection = first;
    server->Settings().lockTimeoutAtOnce = true;
    EXPECT_EQ(SrvAcquireHostLock("HOST"), 0x6B) << "the second connection holds it";
    server->Settings().lockTimeoutAtOnce = false;
    ASSERT_EQ(SrvReleaseEditLock(), 0);
    gConnection = second;
    // The second connection now holds both the plain lock and HOST, and is closed without
    // releasing either.
    EXPECT_EQ(SrvAcquireEditLock(), 0);

    // A connection that ends gives its locks up.
    PipeClose(second);
    gConnection = first;
    server->Settings().lockTimeoutAtOnce = true;
    u16 status = 0x6B;
    // The server may notice the closed pipe a little later, so a timeout is tried again, up to 100
    // times with 10 ms between. A status other than 0x6B ends the loop at once.
    for (int i = 0; i < 100 && status == 0x6B; ++i) {
        status = SrvAcquireEditLock();
        if (status == 0x6B) Sleep(10);
    }
    EXPECT_EQ(status, 0);
    ASSERT_EQ(SrvReleaseEditLock(), 0);
}

}  // namespace
