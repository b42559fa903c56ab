// The tunnel store against the stand-in over the real pipe: names loaded
// inside the lock, the three fixed properties read and written byte for
// byte after the attribute lists, the lock given back on every path,
// created names cut and upper-cased, the called-station ids through the
// store, and loaded values made safe inside their buffers.
#include "model/tunnelstore.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/attrbind.h"
#include "model/attrdb.h"
#include "model/storestatus.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "testing/standin_fixture.h"

namespace {

using S = std::vector<std::string>;

// BRANCH has all three fixed properties and an attribute, BARE has nothing, and LONG has a
// description longer than its field and an id without its NUL. In the raw values \0 is one NUL
// byte, so BRANCH's list has 8 + 8 + 1 = 17 bytes.
const std::string kTunnels = std::string(
                                 "object ++p-Tunnel BRANCH\n"
                                 "    --Tunnel-Description = text Branch office\n"
                                 "    --Tunnel-Usage-Limit = i32 10\n"
                                 "    --Tunnel-DNIS-List = raw 5550100\\05550101\\0\\0\n"
                                 "    Tunnel-Type = attr 1 0x21 u32 3\n"
                                 "object ++p-Tunnel BARE\n"
                                 "object ++p-Tunnel abcdefghijklmnopqrstuvwxyz\n"
                                 "object ++p-Tunnel LONG\n"
                                 "    --Tunnel-Description = raw ") +
                             std::string(300, 'd') +
                             "\n"
                             "    --Tunnel-DNIS-List = raw 555\\0666\n";

// Every test works on the objects above. Tests that create the context themselves need the
// requests of that step in the log; the others call Open.
class TunnelStoreTest : public StandinTest {
protected:
    void TearDown() override {
        // Freed before the base class takes its own parts down. For a test that made no context
        // the pointer is null, which is ignored.
        TunnelDestroyContext(ctx);
        StandinTest::TearDown();
    }
    void Open() {
        Load(kTunnels);
        ctx = TunnelCreateContext();
        ASSERT_NE(ctx, nullptr);
        // The log is cleared after the context has loaded its names, so a test sees only the
        // requests of its own calls.
        server->ClearLog();
    }
    // Reads the server's database directly, past the store, so the bytes are compared as stored.
    // "<absent>" keeps a missing property apart from one with an empty value.
    static std::string Stored(const char* obj, const char* prop) {
        const radsrv::ConfigDb::Values* v = server->Database().Find("++p-Tunnel", obj, prop);
        return v && !v->empty() ? *v->begin() : std::string("<absent>");
    }
    // The set hands out its nodes in order and each node begins with its name, so the result is
    // also a check of the sorting.
    S Names() {
        OrderedSet* set = nullptr;
        EXPECT_EQ(TunnelGetNameSet(ctx, &set), 0);
        S out;
        for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) out.push_back(static_cast<char*>(n));
        return out;
    }
    S Ids() {
        S out;
        for (u32 i = 0;; ++i) {
            char id[256];
            // Set again in every turn, because the call replaces the buffer's size with the id's
            // size; 0 marks the end of the list.
            u16 length = sizeof id;
            EXPECT_EQ(TunnelGetDnis(ctx, i, id, &length), 0);
            if (length == 0) return out;
            out.push_back(id);
        }
    }
    TunnelContext* ctx = nullptr;
};

TEST_F(TunnelStoreTest, TheContextLoadsTheNamesInsideTheLock) {
    Load(kTunnels);
    ctx = TunnelCreateContext();
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(Names(), (S{"BARE", "BRANCH", "LONG"})) << "the scratch object is left out";
    // In these request lists 10/1 takes the edit lock and 10/2 gives it back. The request for the
    // names, 1/8, must stand between them.
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/8", "10/2"}));
    EXPECT_EQ(Log()[1].Text(2), "++p-Tunnel");
    EXPECT_EQ(ctx->current.dnisLength, 0) << "a new context is all zero";
    EXPECT_EQ(TunnelAddDnis(ctx, "1"), kStoreNoSet) << "no current tunnel";

    TunnelDestroyContext(nullptr);
    server->ClearLog();
    radsrv::ReplyFault lock;
    lock.service = 10;
    // A refused lock must end the creation at once: no names are asked for, and nothing is
    // released that was not obtained.
    lock.lockResult = 2;
    Fault(lock);
    EXPECT_EQ(TunnelCreateContext(), nullptr);
    // Here the lock is obtained and the names are refused, so the release must still follow.
    Fault(Refuse(1, 8, 3));
    EXPECT_EQ(TunnelCreateContext(), nullptr);
    // The first 10/1 belongs to the refused lock, the other three requests to the refused load.
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "10/1", "1/8", "10/2"}));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

TEST_F(TunnelStoreTest, SelectReadsTheThreeFixedPropertiesUnderTheLock) {
    Open();
    // Given in lower case: the lookup and the requests use the upper-cased name.
    ASSERT_EQ(TunnelSelect(ctx, "branch"), 0);
    EXPECT_EQ(CallsWithProperty(),
              (S{"10/1", "1/4 --Tunnel-Description", "1/4 --Tunnel-Usage-Limit", "1/4 --Tunnel-DNIS-List", "10/2"}));
    auto log = Log();
    // Each read offers the full size of its buffer: 256 bytes for the text, 4 for the limit and
    // 32,768 for the list.
    EXPECT_EQ(log[1].Find(7)->AsU16(), 256);
    EXPECT_EQ(log[2].Find(7)->AsU16(), 4);
    EXPECT_EQ(log[3].Find(7)->AsU16(), 32768);
    EXPECT_STREQ(ctx->current.name, "BRANCH");
    EXPECT_STREQ(ctx->current.description, "Branch office");
    EXPECT_EQ(ctx->current.usageLimit, 10);
    EXPECT_EQ(ctx->current.dnisLength, 17);
    EXPECT_EQ(Ids(), (S{"5550100", "5550101"}));
    // Compares the unused bytes too. They agree because the context starts zeroed and a copy
    // clears what lies behind the texts and the list.
    EXPECT_EQ(std::memcmp(&ctx->saved, &ctx->current, sizeof ctx->current), 0) << "the saved copy";

    // Selected right after BRANCH, so any value carried over from the record before would show.
    ASSERT_EQ(TunnelSelect(ctx, "BARE"), 0);
    EXPECT_STREQ(ctx->current.description, "");
    EXPECT_EQ(ctx->current.usageLimit, -1) << "an absent limit";
    EXPECT_EQ(ctx->current.dnisLength, 1) << "an absent list";
    EXPECT_TRUE(Ids().empty());

    server->ClearLog();
    EXPECT_EQ(TunnelSelect(ctx, "NOSUCH"), kStoreNameUnknown);
    // The name is looked up in the set alone; the server is not asked, and BARE stays current.
    EXPECT_TRUE(Log().empty());
    EXPECT_STREQ(ctx->current.name, "BARE");
}

TEST_F(TunnelStoreTest, LoadedValuesEndInsideTheirBuffers) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "LONG"), 0);
    // 300 bytes are stored and the field holds 256, the last of which is turned into the NUL.
    EXPECT_EQ(std::string(ctx->current.description), std::string(255, 'd'));
    // "555" with its NUL is 4 bytes and the closing NUL is 1; the "666" behind it never got a NUL.
    EXPECT_EQ(ctx->current.dnisLength, 5) << "the id cut off without its NUL is dropped";
    EXPECT_EQ(Ids(), (S{"555"}));
    ASSERT_EQ(TunnelAddDnis(ctx, "777"), 0);
    EXPECT_EQ(Ids(), (S{"555", "777"})) << "added over the closing NUL, nothing real overwritten";
}

TEST_F(TunnelStoreTest, AFailedReadIsReturnedAndTheLockGivenBack) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    // Limits the refusal to the last of the three reads, so the description and the usage limit of
    // LONG have already been read when the load fails.
    f.property = "--Tunnel-DNIS-List";
    Fault(f);
    // The server's status comes back unchanged.
    EXPECT_EQ(TunnelSelect(ctx, "LONG"), 3);
    EXPECT_EQ(server->Locks().Holder(""), 0u);
    EXPECT_STREQ(ctx->saved.name, "BRANCH") << "the saved record is left as it was";
    EXPECT_EQ(ctx->current.dnisLength, 1) << "the failed list reads as empty";
}

TEST_F(TunnelStoreTest, TheSaveWritesAfterTheAttributeListsAndRenames) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    EditedObject edited = {}, saved = {};
    int modified = 0;
    std::strcpy(edited.className, "++p-Tunnel");
    std::strcpy(edited.objectName, "BRANCH");
    // The attribute code keeps working on these local objects, so they are unbound again before
    // the test ends.
    AttrBindObject(nullptr, nullptr, nullptr, &edited, &saved, &modified);
    ASSERT_EQ(AttrLoadLists(nullptr, &edited, 0), 0);
    ASSERT_EQ(AttrListCount(edited.tunnelList), 1u);

    ASSERT_EQ(TunnelSetDescription(ctx, "Main office"), 0);
    // A negative value shows that the limit is written as its four bytes, whatever its sign.
    ASSERT_EQ(TunnelSetUsageLimit(ctx, -2), 0);
    // After the removal "5550101" moves to the front and "42" goes behind it: 8 + 3 + 1 = 12
    // bytes.
    ASSERT_EQ(TunnelRemoveDnis(ctx, "5550100"), 0);
    ASSERT_EQ(TunnelAddDnis(ctx, "42"), 0);
    server->ClearLog();
    // Must come first: it takes the lock, replaces the scratch object and writes the attributes.
    // TunnelSave then adds its properties to that object, renames it and releases the lock.
    ASSERT_EQ(AttrSaveLists(0, 0), 0);
    ASSERT_EQ(TunnelSave(ctx), 0);
    // 1/6 deletes the old scratch object, 1/5 creates the new one, 1/3 writes a property and 1/9
    // renames.
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/6", "1/5", "1/3 Tunnel-Type", "1/3 --Tunnel-Description",
                                      "1/3 --Tunnel-Usage-Limit", "1/3 --Tunnel-DNIS-List", "1/9", "10/2"}))
        << "every write inside the lock";
    auto log = Log();
    // Entry 4 is the first write of the store itself and must name the scratch object; entry 7 is
    // the rename and carries the tunnel's name.
    EXPECT_EQ(log[4].Text(3), kScratchObjectName);
    EXPECT_EQ(log[7].Text(5), "BRANCH");
    // 11 characters and the NUL that is stored with them.
    EXPECT_EQ(Stored("BRANCH", "--Tunnel-Description"), std::string("Main office", 12));
    EXPECT_EQ(Stored("BRANCH", "--Tunnel-Usage-Limit"), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(Stored("BRANCH", "--Tunnel-DNIS-List"), std::string("5550101\0"
                                                                  "42\0\0",
                                                                  12));
    // Written by AttrSaveLists into the same scratch object, so it must have arrived under the
    // tunnel's name with the store's properties.
    EXPECT_EQ(Stored("BRANCH", "Tunnel-Type"), std::string("\x01\0\0\0\x01\0\x04\0\x21\0\x03\0\0\0", 14));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
    // The rename leaves no scratch object behind.
    EXPECT_FALSE(server->Database().HasObject("++p-Tunnel", kScratchObjectName));
    EXPECT_EQ(std::memcmp(&ctx->saved, &ctx->current, sizeof ctx->current), 0);

    // Read back, it is what was saved.
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    EXPECT_STREQ(ctx->current.description, "Main office");
    EXPECT_EQ(ctx->current.usageLimit, -2);
    EXPECT_EQ(Ids(), (S{"5550101", "42"}));
    // The lists are freed while the objects are still bound; the unbinding comes last.
    AttrFreeLists(&edited);
    AttrFreeSavedLists(&saved);
    AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(TunnelStoreTest, AnEmptyListWritesNoDnisProperty) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    ASSERT_EQ(TunnelRemoveDnis(ctx, "5550100"), 0);
    ASSERT_EQ(TunnelRemoveDnis(ctx, "5550101"), 0);
    // The loaded objects include a scratch object. It is deleted directly in the database, which
    // leaves the log alone and lets the DbCreate below succeed.
    server->Database().Delete("++p-Tunnel", kScratchObjectName, nullptr, nullptr);
    server->ClearLog();
    ASSERT_EQ(SrvAcquireEditLock(), 0);  // as AttrSaveLists(0, 0) leaves it
    ASSERT_EQ(DbCreate("++p-Tunnel", kScratchObjectName, nullptr, nullptr), 0);
    ASSERT_EQ(TunnelSave(ctx), 0);
    EXPECT_EQ(CallsWithProperty(),
              (S{"10/1", "1/5", "1/3 --Tunnel-Description", "1/3 --Tunnel-Usage-Limit", "1/9", "10/2"}));
    // The rename puts the new object in the old one's place, so a property that was not written is
    // gone from the tunnel. Leaving the list out is what removes the old ids.
    EXPECT_EQ(Stored("BRANCH", "--Tunnel-DNIS-List"), "<absent>");
    EXPECT_EQ(Stored("BRANCH", "--Tunnel-Usage-Limit"), std::string("\x0A\0\0\0", 4));
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    EXPECT_EQ(ctx->current.dnisLength, 1);
}

// The two cases stop the save in the middle of the writes and at the rename. In both, the release
// must be the last request and nothing may be sent after the refused one.
TEST_F(TunnelStoreTest, AFailedWriteOrRenameStillReleasesTheLock) {
    struct Case {
        const char* what;
        radsrv::ReplyFault fault;
        S requests;
    };
    radsrv::ReplyFault limit = Refuse(1, 3, 3);
    // The refusal applies to the second of the three writes, so neither the list's write nor the
    // rename may appear.
    limit.property = "--Tunnel-Usage-Limit";
    const Case cases[] = {
        {"the limit's write", limit, {"10/1", "1/5", "1/3 --Tunnel-Description", "1/3 --Tunnel-Usage-Limit", "10/2"}},
        {"the rename",
         Refuse(1, 9, 3),
         {"10/1", "1/5", "1/3 --Tunnel-Description", "1/3 --Tunnel-Usage-Limit", "1/3 --Tunnel-DNIS-List", "1/9",
          "10/2"}},
    };
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    // Set once for both cases: a failed save leaves the current record alone, so the second run
    // still has this text to write.
    ASSERT_EQ(TunnelSetDescription(ctx, "changed"), 0);
    for (const Case& c : cases) {
        // A failed save leaves its scratch object behind, so each case removes it and makes a new
        // one.
        server->Database().Delete("++p-Tunnel", kScratchObjectName, nullptr, nullptr);
        server->ClearLog();
        ASSERT_EQ(SrvAcquireEditLock(), 0);
        ASSERT_EQ(DbCreate("++p-Tunnel", kScratchObjectName, nullptr, nullptr), 0);
        Fault(c.fault);
        EXPECT_EQ(TunnelSave(ctx), 3) << c.what;
        EXPECT_EQ(CallsWithProperty(), c.requests) << c.what;
        EXPECT_EQ(server->Locks().Holder(""), 0u) << c.what;
        EXPECT_STREQ(ctx->saved.description, "Branch office") << c.what << ": the saved record is not taken";
        // The stored tunnel still has its 13 characters and NUL, since the writes went to the
        // scratch object.
        EXPECT_EQ(Stored("BRANCH", "--Tunnel-Description"), std::string("Branch office", 14)) << c.what;
    }
    server->ClearLog();
    // Takes the lock as AttrSaveLists would leave it; the save with a null context has nothing
    // else to do than to release it.
    ASSERT_EQ(SrvAcquireEditLock(), 0);
    EXPECT_EQ(TunnelSave(nullptr), kStoreMissingArgument);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "10/2"}));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

TEST_F(TunnelStoreTest, CreateCutsAndUpperCasesTheNameAndMakesItCurrent) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    const std::string longName(300, 'x');
    server->ClearLog();
    ASSERT_EQ(TunnelCreate(ctx, longName.c_str()), 0);
    // 300 characters are cut to 238 and then used everywhere: on the server, in the current record
    // and in the set.
    const std::string cut(238, 'X');
    EXPECT_TRUE(server->Database().HasObject("++p-Tunnel", cut));
    EXPECT_EQ(ctx->current.name, cut);
    EXPECT_STREQ(ctx->current.description, "");
    EXPECT_EQ(ctx->current.usageLimit, -1);
    EXPECT_EQ(ctx->current.dnisLength, 1);
    EXPECT_STREQ(ctx->saved.name, "BRANCH") << "the saved record is not touched";
    // The new name goes behind LONG because 'X' comes after 'L' in byte order.
    EXPECT_EQ(Names(), (S{"BARE", "BRANCH", "LONG", cut}));
    EXPECT_EQ(CallsWithProperty(), (S{"1/5"})) << "no lock around a create";
    EXPECT_EQ(TunnelSelect(ctx, cut.c_str()), 0) << "the page selects it again";

    // Upper-cased, this is the stored BARE. The server refuses it, its status is passed on, and
    // the set keeps its four names.
    EXPECT_EQ(TunnelCreate(ctx, "bare"), radsrv::kDbExists);
    EXPECT_EQ(Names().size(), 4u);
    EXPECT_EQ(TunnelCreate(ctx, nullptr), kStoreMissingArgument);
}

TEST_F(TunnelStoreTest, DeleteEmptiesTheCurrentTunnelAndTheNameLeavesTheSet) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    // The order of the three deletes matters: one refused for the current tunnel, one for another
    // tunnel, then one that removes the current tunnel itself.
    Fault(Refuse(1, 6, 3));
    EXPECT_EQ(TunnelDelete(ctx, "branch"), 3);
    EXPECT_STREQ(ctx->current.name, "BRANCH") << "nothing changed";
    EXPECT_EQ(Names().size(), 3u);
    ASSERT_EQ(TunnelDelete(ctx, "bare"), 0);
    EXPECT_STREQ(ctx->current.name, "BRANCH") << "not the current one";
    ASSERT_EQ(TunnelDelete(ctx, "branch"), 0);
    // Both records are emptied, so a later TunnelReset cannot bring BRANCH back. The length of 1
    // is that of an empty list.
    EXPECT_STREQ(ctx->current.name, "");
    EXPECT_STREQ(ctx->saved.name, "");
    EXPECT_EQ(ctx->current.dnisLength, 1);
    EXPECT_EQ(Names(), (S{"LONG"}));
    EXPECT_FALSE(server->Database().HasObject("++p-Tunnel", "BRANCH"));
}

TEST_F(TunnelStoreTest, CalledStationIdsThroughTheStore) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BARE"), 0);
    ASSERT_EQ(TunnelAddDnis(ctx, "555"), 0);
    EXPECT_EQ(TunnelAddDnis(ctx, "555"), kStoreDnisExists);
    ASSERT_EQ(TunnelAddDnis(ctx, "55"), 0);
    // "5" is the beginning of both ids but equal to neither.
    EXPECT_EQ(TunnelRemoveDnis(ctx, "5"), kStoreDnisMissing);

    // A length of -1 passes a null pointer for the length, and buffer chooses between the real
    // buffer and a null one. The list is "555" and "55", so the sizes with the NUL are 4 and 3.
    struct Case {
        const char* what;
        u32 index;
        bool buffer;
        int length;  // -1: no length
        u16 status;
        const char* text;
        int lengthAfter;
    };
    const Case cases[] = {
        {"a short buffer", 0, true, 2, 0, "5", 4},
        {"room enough", 0, true, 16, 0, "555", 4},
        {"exactly the size", 1, true, 3, 0, "55", 3},
        {"length 0 copies nothing", 0, true, 0, 0, "untouched", 4},
        {"only the size", 1, false, 9, 0, "untouched", 3},
        {"past the end", 2, true, 16, 0, "", 0},
        {"no buffer, no length", 0, false, -1, 0, "untouched", -1},
        {"a buffer without its length", 0, true, -1, kStoreMissingArgument, "untouched", -1},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Written before every call, so the cases that must not copy anything can show it.
        std::strcpy(buffer, "untouched");
        u16 length = c.length < 0 ? 0 : u16(c.length);
        EXPECT_EQ(TunnelGetDnis(ctx, c.index, c.buffer ? buffer : nullptr, c.length < 0 ? nullptr : &length), c.status)
            << c.what;
        EXPECT_STREQ(buffer, c.text) << c.what;
        // Skipped for the cases that passed no length, which have nothing to check.
        if (c.lengthAfter >= 0) {
            EXPECT_EQ(length, c.lengthAfter) << c.what;
        }
    }
    EXPECT_EQ(TunnelAddDnis(ctx, ""), kStoreMissingArgument);
    // BARE was selected with an empty list and never saved since, so the saved record has no ids.
    ASSERT_EQ(TunnelReset(ctx), 0);
    EXPECT_TRUE(Ids().empty()) << "Reset brings back the saved list";
}

TEST_F(TunnelStoreTest, TextsAreCutToFitWithStatus200) {
    Open();
    ASSERT_EQ(TunnelSelect(ctx, "BRANCH"), 0);
    // 255 characters and the NUL fill the 256 bytes exactly; one more is cut and reported, while
    // the first 255 are kept.
    EXPECT_EQ(TunnelSetDescription(ctx, std::string(255, 'a').c_str()), 0);
    EXPECT_EQ(TunnelSetDescription(ctx, std::string(256, 'b').c_str()), kStoreTextCut);
    EXPECT_EQ(std::string(ctx->current.description), std::string(255, 'b'));
    char text[8];
    u16 length = sizeof text;
    EXPECT_EQ(TunnelGetName(ctx, text, &length), 0);
    EXPECT_STREQ(text, "BRANCH");
    EXPECT_EQ(length, 6);
    // Room for 4 bytes takes three characters and the NUL; the length that comes back is that of
    // the whole description.
    length = 4;
    EXPECT_EQ(TunnelGetDescription(ctx, text, &length), kStoreTextCut);
    EXPECT_STREQ(text, "bbb");
    EXPECT_EQ(length, 255) << "the text's own length, though cut";
    i32 limit = 0;
    EXPECT_EQ(TunnelGetUsageLimit(ctx, &limit), 0);
    EXPECT_EQ(limit, 10);
    EXPECT_EQ(TunnelGetUsageLimit(ctx, nullptr), kStoreMissingArgument);
    EXPECT_EQ(TunnelGetName(ctx, nullptr, &length), kStoreMissingArgument);
    EXPECT_EQ(TunnelSetUsageLimit(nullptr, 1), kStoreMissingArgument);
    // The new description was never saved, so the one loaded by TunnelSelect returns.
    ASSERT_EQ(TunnelReset(ctx), 0);
    EXPECT_STREQ(ctx->current.description, "Branch office");
}

}  // namespace
