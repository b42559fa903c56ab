// Save by rename against the stand-in over the real pipe: the order of the
// requests, the lock released on every path, the object untouched until
// the rename.
#include "server/dbsave.h"

#include <cstring>

#include "server/dbrequests.h"
#include "server/editlock.h"
#include "testing/standin_fixture.h"

namespace {

using DbSaveTest = StandinTest;

// The writer below never sets Old, so Old tells whether the object was replaced whole or left
// alone.
const char kBefore[] =
    "object Client NAS-A\n"
    "    Old = text old\n"
    "    Product = text Before\n";

// Writes a "Product" text and an "IPAddress" value; counts its calls.
struct Writer {
    int calls = 0;
    const char* product = "After";
    static u16 Write(const char* cls, const char* scratch, void* context) {
        Writer* w = static_cast<Writer*>(context);
        ++w->calls;
        // The text goes out as operation 1 and the address as operation 3, so a test can refuse
        // the second write after the first has succeeded.
        u16 status = DbSetString(cls, scratch, "Product", w->product);
        if (status) return status;
        const u8 address[4] = {10, 0, 0, 9};
        return DbSetProperty(cls, scratch, "IPAddress", address, 4);
    }
};

TEST_F(DbSaveTest, LocksRebuildsTheScratchObjectRenamesAndReleases) {
    Load(kBefore);
    Writer w;
    ASSERT_EQ(DbSaveByRename("Client", "NAS-A", Writer::Write, &w, 0), 0);
    // Each entry is service/operation: 10/1 takes the lock, 1/6 deletes and 1/5 creates the
    // scratch object, 1/1 and 1/3 are the writer's requests, 1/9 renames and 10/2 releases.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/6", "1/5", "1/1", "1/3", "1/9", "10/2"}));
    auto log = Log();
    // Entry 0 is the lock request, so entries 1 to 3 are the delete, the create and the first
    // write; field 3 is the object.
    EXPECT_EQ(log[1].Text(3), kScratchObjectName);
    EXPECT_EQ(log[2].Text(3), kScratchObjectName);
    EXPECT_EQ(log[3].Text(3), kScratchObjectName);
    EXPECT_EQ(log[5].Text(3), kScratchObjectName);
    // The rename carries the new name in the value field (5) and sends no property field (4),
    // because DbSaveByRename's tail passes NULL for it.
    EXPECT_EQ(log[5].Text(5), "NAS-A");
    EXPECT_EQ(log[5].Find(4), nullptr);
    const radsrv::ConfigDb& db = server->Database();
    EXPECT_EQ(db.Find("Client", "NAS-A", "Old"), nullptr) << "the object is replaced whole";
    // A text is stored with its closing NUL: five letters make 6 bytes.
    EXPECT_EQ(*db.Find("Client", "NAS-A", "Product")->begin(), std::string("After", 6));
    EXPECT_FALSE(db.HasObject("Client", kScratchObjectName));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

TEST_F(DbSaveTest, SavingANewObjectCreatesItAndTwoSavesInARowBothRename) {
    Writer w;
    ASSERT_EQ(DbSaveByRename("Client", "NEW", Writer::Write, &w, 0), 0);
    w.product = "Second";
    ASSERT_EQ(DbSaveByRename("Client", "NEW", Writer::Write, &w, 0), 0);
    EXPECT_EQ(w.calls, 2);
    // Seven requests for each save. The delete is sent both times although no scratch object
    // exists: none was loaded, and the first rename took it away.
    EXPECT_EQ(Calls().size(), 14u);
    EXPECT_EQ(*server->Database().Find("Client", "NEW", "Product")->begin(), std::string("Second", 7));
    EXPECT_EQ(server->Database().ObjectNames("Client"), (std::vector<std::string>{"NEW"}));
}

TEST_F(DbSaveTest, AFailurePartWayReleasesTheLockAndLeavesTheObject) {
    // The calls show where each save stops: a refused create means no write and no rename, yet
    // 10/2 still ends each list. A refused delete is missing here because flags 0 ignores it.
    struct Case {
        const char* what;
        uint16_t op;
        const char* property;
        std::vector<std::string> calls;
    } cases[] = {
        {"a write fails", 3, "IPAddress", {"10/1", "1/6", "1/5", "1/1", "1/3", "10/2"}},
        {"the create fails", 5, "", {"10/1", "1/6", "1/5", "10/2"}},
        {"the rename fails", 9, "", {"10/1", "1/6", "1/5", "1/1", "1/3", "1/9", "10/2"}},
    };
    for (const Case& c : cases) {
        // Removes the scratch object the previous case left, so the cases do not depend on their
        // order.
        server->Database().Clear();
        Load(kBefore);
        server->ClearLog();
        radsrv::ReplyFault f = Refuse(1, c.op, 0x6E);
        f.property = c.property;
        Fault(f);
        Writer w;
        EXPECT_EQ(DbSaveByRename("Client", "NAS-A", Writer::Write, &w, 0), 0x6E) << c.what;
        EXPECT_EQ(Calls(), c.calls) << c.what;
        EXPECT_EQ(*server->Database().Find("Client", "NAS-A", "Product")->begin(), std::string("Before", 7))
            << c.what;
        EXPECT_NE(server->Database().Find("Client", "NAS-A", "Old"), nullptr) << c.what;
        EXPECT_EQ(server->Locks().Holder(""), 0u) << c.what;
    }
    // The scratch object left behind is deleted by the next save.
    Writer w;
    // The last case failed at the rename, so a completely filled scratch object is waiting here.
    // The refusal set for that case must be used up by now, or this rename would fail too.
    ASSERT_EQ(DbSaveByRename("Client", "NAS-A", Writer::Write, &w, 0), 0);
    EXPECT_FALSE(server->Database().HasObject("Client", kScratchObjectName));
}

// The end of a save that its caller began (lock taken, scratch object made):
// the writer's properties, the rename and the release; the object is
// replaced only when everything was written.
TEST_F(DbSaveTest, FinishingASaveWritesRenamesAndReleasesOnEveryPath) {
    struct Case {
        const char* what;
        uint16_t op;  // refused; 0: none
        const char* property;
        u16 status;
        const char* product;  // the object's afterwards
        std::vector<std::string> calls;
    } cases[] = {
        {"nothing fails", 0, "", 0, "After", {"1/1", "1/3", "1/9", "10/2"}},
        {"the last write fails", 3, "IPAddress", 0x6E, "Before", {"1/1", "1/3", "10/2"}},
        {"the rename fails", 9, "", 0x6E, "Before", {"1/1", "1/3", "1/9", "10/2"}},
    };
    for (const Case& c : cases) {
        server->Database().Clear();
        Load(kBefore);
        // These two requests stand for the caller's part of the save. The log is cleared after
        // them, so the expected calls start at the writer's 1/1, with no 10/1, 1/6 or 1/5.
        ASSERT_EQ(SrvAcquireEditLock(), 0);
        ASSERT_EQ(DbCreate("Client", kScratchObjectName, nullptr, nullptr), 0);
        server->ClearLog();
        if (c.op) {
            radsrv::ReplyFault f = Refuse(1, c.op, 0x6E);
            f.property = c.property;
            Fault(f);
        }
        Writer w;
        EXPECT_EQ(DbFinishSaveByRename("Client", "NAS-A", Writer::Write, &w), c.status) << c.what;
        EXPECT_EQ(Calls(), c.calls) << c.what;
        EXPECT_EQ(*server->Database().Find("Client", "NAS-A", "Product")->begin(),
                  std::string(c.product, std::strlen(c.product) + 1))
            << c.what;
        // Old is gone exactly when the save succeeded, since only the rename replaces the object.
        EXPECT_EQ(server->Database().Find("Client", "NAS-A", "Old") != nullptr, c.status != 0) << c.what;
        EXPECT_EQ(server->Locks().Holder(""), 0u) << c.what;
    }
}

TEST_F(DbSaveTest, ALockThatCannotBeHadEndsTheSaveBeforeAnyWrite) {
    radsrv::ReplyFault f;
    f.service = 10;
    // Lock result 2 on an acquire becomes status 0x6B (see LockResultStatus).
    f.lockResult = 2;
    Fault(f);
    Writer w;
    EXPECT_EQ(DbSaveByRename("Client", "NAS-A", Writer::Write, &w, 0), 0x6B);
    // No 10/2 follows: a lock that was not granted must not be released.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1"}));
    EXPECT_EQ(w.calls, 0);
}

TEST_F(DbSaveTest, AFailedScratchDeleteEndsOnlyTheSavesThatAskForIt) {
    Load(kBefore);
    // Refuses the delete (service 1, operation 6) with status 3.
    Fault(Refuse(1, 6, 3));
    Writer w;
    EXPECT_EQ(DbSaveByRename("Client", "NAS-A", Writer::Write, &w, 0), 0) << "ignored by default";
    server->ClearLog();
    Fault(Refuse(1, 6, 3));
    EXPECT_EQ(DbSaveByRename("Client", "NAS-A", Writer::Write, &w, kDbSaveStopOnScratchDelete), 3);
    // With the flag the save ends at the delete, before the create, but the lock is still
    // released.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/6", "10/2"}));
    // Both saves share this writer, so the one call is the first save's.
    EXPECT_EQ(w.calls, 1);
}

}  // namespace
