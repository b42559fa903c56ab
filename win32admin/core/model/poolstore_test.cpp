// The address-pool store against the stand-in over the real pipe: names
// loaded inside the lock, created names cut and upper-cased, the exact
// saved bytes, select and Reset, deletes, texts cut to fit, and a save
// that stops on a failed scratch delete.
#include "model/poolstore.h"

#include <string>
#include <vector>

#include "base/globalblock.h"
#include "server/dbrequests.h"
#include "testing/standin_fixture.h"

namespace {

constexpr u32 Ip(u32 a, u32 b, u32 c, u32 d) { return a << 24 | b << 16 | c << 8 | d; }

const char kPools[] =
    "object IP-Addr-Pool DIALUP\n"
    "    Addr-Pool-Desc = fixed 256 Dial-up users\n"
    "    Addr-Pool-Ranges = hex 01 01 00 0a 64 00 00 00 01 02 00 0a 32 00 00 00\n"
    "object IP-Addr-Pool EMPTY\n"
    "    Addr-Pool-Desc = fixed 256 No ranges\n"
    "    Addr-Pool-Ranges = hex\n"
    "object IP-Addr-Pool abcdefghijklmnopqrstuvwxyz\n"
    "object IPX-Addr-Pool NETS\n"
    "    Addr-Pool-Ranges = hex cd ab 00 00 10 00 00 00\n";

std::vector<std::string> Names(PoolContext* ctx) {
    OrderedSet* set = nullptr;
    // EXPECT and not ASSERT, because the fatal form can only be used in a function that returns
    // void.
    EXPECT_EQ(PoolGetNameSet(ctx, &set), 0);
    std::vector<std::string> out;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) out.push_back(static_cast<char*>(n));
    return out;
}

// Takes a record, so that the current and the saved ranges can be read the same way. The record
// must have a set.
std::vector<std::pair<u32, u32>> Ranges(const PoolRecord& record) {
    std::vector<std::pair<u32, u32>> out;
    for (void* n = SetGetNext(record.ranges, nullptr); n; n = SetGetNext(record.ranges, n)) {
        auto* r = static_cast<PoolRange*>(n);
        out.push_back({r->first, r->count});
    }
    return out;
}

class PoolStoreTest : public StandinTest {
protected:
    void TearDown() override {
        // The context goes before the base fixture is torn down. A test that never made one passes
        // NULL, which is ignored.
        PoolDestroyContext(ctx);
        StandinTest::TearDown();
    }
    // A context over kPools with an empty request log.
    void Open(bool ipx = false) {
        Load(kPools);
        ctx = ipx ? PoolCreateIpxContext() : PoolCreateIpContext();
        ASSERT_NE(ctx, nullptr);
        // Drops the requests of the name load, so a test's call list holds only what it did
        // itself.
        server->ClearLog();
    }
    // An absent property gives a marker text, so it cannot be taken for a stored value of no
    // bytes.
    static std::string Stored(const char* cls, const char* obj, const char* prop) {
        const radsrv::ConfigDb::Values* v = server->Database().Find(cls, obj, prop);
        return v && !v->empty() ? *v->begin() : std::string("<absent>");
    }
    u16 Add(u32 first, u32 count) {
        PoolRange r = {first, count};
        // A local is enough here, because PoolAddRange stores a copy.
        return PoolAddRange(ctx, &r);
    }
    PoolContext* ctx = nullptr;
};

TEST_F(PoolStoreTest, ContextsLoadTheirClassNamesInsideTheLock) {
    // Open is not used because it clears the log, and the requests of the name load are what this
    // test looks at.
    Load(kPools);
    ctx = PoolCreateIpContext();
    ASSERT_NE(ctx, nullptr);
    EXPECT_STREQ(ctx->className, "IP-Addr-Pool");
    EXPECT_EQ(Names(ctx), (std::vector<std::string>{"DIALUP", "EMPTY"})) << "the scratch object is left out";
    // 10/1 takes the edit lock, 1/8 lists the names and 10/2 gives the lock back.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/8", "10/2"}));
    EXPECT_EQ(ctx->current.ranges, nullptr) << "records start all zero";
    // Starts as a non-NULL value, so the NULL found afterwards must have been written by the call.
    OrderedSet* set = reinterpret_cast<OrderedSet*>(1);
    EXPECT_EQ(PoolGetRangeSet(ctx, &set), kStoreNoSet);
    EXPECT_EQ(set, nullptr);

    PoolContext* ipx = PoolCreateIpxContext();
    ASSERT_NE(ipx, nullptr);
    EXPECT_STREQ(ipx->className, "IPX-Addr-Pool");
    EXPECT_EQ(Names(ipx), (std::vector<std::string>{"NETS"}));
    PoolDestroyContext(ipx);
    PoolDestroyContext(nullptr);
}

TEST_F(PoolStoreTest, AContextIsNotMadeWhenTheLockOrTheLoadFails) {
    radsrv::ReplyFault lock;
    lock.service = 10;
    lock.lockResult = 2;
    Fault(lock);
    EXPECT_EQ(PoolCreateIpContext(), nullptr);
    // There is no 10/2, because a lock that was refused is not released.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1"}));

    server->ClearLog();
    // The names request, service 1 function 8, is refused with status 3 while the lock is held.
    Fault(Refuse(1, 8, 3));
    EXPECT_EQ(PoolCreateIpContext(), nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/8", "10/2"})) << "the lock is given back";
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

TEST_F(PoolStoreTest, CreateCutsAndUpperCasesTheNameAndMakesItCurrent) {
    Open();
    // Fills the saved record, so the test can see that the create leaves it alone.
    ASSERT_EQ(PoolSelect(ctx, "DIALUP"), 0);
    server->ClearLog();
    ASSERT_EQ(PoolCreate(ctx, "pool1"), 0);
    EXPECT_TRUE(server->Database().HasObject("IP-Addr-Pool", "POOL1"));
    EXPECT_STREQ(ctx->current.name, "POOL1");
    EXPECT_STREQ(ctx->current.description, "");
    EXPECT_TRUE(Ranges(ctx->current).empty());
    EXPECT_STREQ(ctx->saved.name, "DIALUP") << "the saved record is not touched";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"1/5"})) << "no lock around a create";

    // 100 letters are cut to 80 in the object, the record and the name set alike.
    const std::string longName(100, 'x');
    ASSERT_EQ(PoolCreate(ctx, longName.c_str()), 0);
    const std::string cut(80, 'X');
    EXPECT_TRUE(server->Database().HasObject("IP-Addr-Pool", cut));
    EXPECT_EQ(ctx->current.name, cut);
    EXPECT_EQ(Names(ctx), (std::vector<std::string>{"DIALUP", "EMPTY", "POOL1", cut}));

    // A name the server has already: its status, nothing changed.
    server->ClearLog();
    // The name becomes DIALUP before it is sent, so it meets the existing object. The refusal
    // comes before the record is reset, which keeps the long name current.
    EXPECT_EQ(PoolCreate(ctx, "dialup"), radsrv::kDbExists);
    EXPECT_EQ(ctx->current.name, cut);
    EXPECT_EQ(Names(ctx).size(), 4u);
    EXPECT_EQ(PoolCreate(ctx, nullptr), kStoreMissingArgument);
    EXPECT_EQ(PoolCreate(nullptr, "A"), kStoreMissingArgument);
}

TEST_F(PoolStoreTest, SelectLoadsTheRecordAndItsSavedCopy) {
    Open();
    ASSERT_EQ(PoolSelect(ctx, "dialup"), 0) << "names are upper-cased first";
    EXPECT_STREQ(ctx->current.name, "DIALUP");
    EXPECT_STREQ(ctx->current.description, "Dial-up users");
    // The decoded form of DIALUP's stored bytes; equal lists in both records show that the saved
    // copy is complete.
    const std::vector<std::pair<u32, u32>> ranges = {{Ip(10, 0, 1, 1), 100}, {Ip(10, 0, 2, 1), 50}};
    EXPECT_EQ(Ranges(ctx->current), ranges);
    EXPECT_EQ(Ranges(ctx->saved), ranges);
    EXPECT_STREQ(ctx->saved.description, "Dial-up users");
    // Both properties are read under a single lock.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/4", "1/4", "10/2"}));
    auto log = Log();
    EXPECT_EQ(log[1].Text(4), "Addr-Pool-Desc");
    // Field 7 carries the room offered for the value: the 256-byte text field here, the whole
    // 32,768-byte range array below.
    EXPECT_EQ(log[1].Find(7)->AsU16(), 256);
    EXPECT_EQ(log[2].Text(4), "Addr-Pool-Ranges");
    EXPECT_EQ(log[2].Find(7)->AsU16(), 32768);

    server->ClearLog();
    EXPECT_EQ(PoolSelect(ctx, "NOSUCH"), kStoreNameUnknown);
    // The name is looked up in the loaded set, so an unknown one never reaches the server.
    EXPECT_TRUE(Log().empty());
    EXPECT_STREQ(ctx->current.name, "DIALUP") << "nothing changed";
    EXPECT_EQ(Ranges(ctx->current), ranges);
}

TEST_F(PoolStoreTest, ALoadedDescriptionWithoutItsNulIsTerminated) {
    // The value is longer than the field and has no NUL in its first 256 bytes. The last byte of
    // the field is overwritten with one, which leaves 255 letters.
    Load(std::string("object IP-Addr-Pool FULL\n    Addr-Pool-Desc = raw ") + std::string(300, 'd') + "\n");
    ctx = PoolCreateIpContext();
    ASSERT_NE(ctx, nullptr);
    ASSERT_EQ(PoolSelect(ctx, "FULL"), 0);
    EXPECT_EQ(std::string(ctx->current.description), std::string(255, 'd'));
    char text[256];
    // 256 bytes are just enough for the 255 letters and their NUL, so the text is not cut.
    u16 length = sizeof text;
    EXPECT_EQ(PoolGetDescription(ctx, text, &length), 0);
    EXPECT_EQ(length, 255);
}

TEST_F(PoolStoreTest, AFailedLoadIsReturnedAndLeavesTheSavedCopy) {
    Open();
    ASSERT_EQ(PoolSelect(ctx, "DIALUP"), 0);
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    // Limits the fault to the second read. The description has then been loaded and the lock is
    // held when the failure comes.
    f.property = "Addr-Pool-Ranges";
    Fault(f);
    EXPECT_EQ(PoolSelect(ctx, "EMPTY"), 3);
    // The current record has already moved to EMPTY when the load fails; only the saved one still
    // holds DIALUP.
    EXPECT_STREQ(ctx->current.name, "EMPTY");
    EXPECT_STREQ(ctx->saved.name, "DIALUP");
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

TEST_F(PoolStoreTest, SaveWritesTheExactStoredForm) {
    Open();
    ASSERT_EQ(PoolCreate(ctx, "new"), 0);
    ASSERT_EQ(PoolSetDescription(ctx, "Lab"), 0);
    // The higher range is added first, so the ascending order in the stored bytes must come from
    // the set.
    ASSERT_EQ(Add(Ip(10, 0, 0, 11), 5), 0);
    ASSERT_EQ(Add(Ip(10, 0, 0, 1), 10), 0);
    server->ClearLog();
    ASSERT_EQ(PoolSave(ctx), 0);
    // In order: lock, delete the scratch object, create it, write the two properties, rename it,
    // unlock.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/6", "1/5", "1/3", "1/3", "1/9", "10/2"}));
    auto log = Log();
    EXPECT_EQ(log[3].Text(4), "Addr-Pool-Desc");
    EXPECT_EQ(log[4].Text(4), "Addr-Pool-Ranges");
    // The rename carries the pool's own name, which until then appears in none of the writes.
    EXPECT_EQ(log[5].Text(5), "NEW");

    // The stored description is the whole field, so the expected text is padded with zeros to 256
    // bytes.
    std::string desc("Lab", 3);
    desc.resize(256, '\0');
    EXPECT_EQ(Stored("IP-Addr-Pool", "NEW", "Addr-Pool-Desc"), desc);
    const char ranges[] = "\x01\x00\x00\x0A\x0A\x00\x00\x00"
                          "\x0B\x00\x00\x0A\x05\x00\x00\x00";
    // The length is given because the bytes contain NULs, which would otherwise end the string
    // early.
    EXPECT_EQ(Stored("IP-Addr-Pool", "NEW", "Addr-Pool-Ranges"), std::string(ranges, 16));
    EXPECT_FALSE(server->Database().HasObject("IP-Addr-Pool", kScratchObjectName));
    EXPECT_EQ(Ranges(ctx->saved), Ranges(ctx->current)) << "the saved copy follows the save";
    EXPECT_STREQ(ctx->saved.description, "Lab");
}

TEST_F(PoolStoreTest, APoolWithoutRangesWritesAnEmptyValue) {
    Open();
    ASSERT_EQ(PoolSelect(ctx, "DIALUP"), 0);
    // The count of 0 matches neither stored range, yet the removal works, since only the first
    // address is compared.
    PoolRange r = {Ip(10, 0, 1, 1), 0};
    ASSERT_EQ(PoolRemoveRange(ctx, &r), 0);
    r.first = Ip(10, 0, 2, 1);
    ASSERT_EQ(PoolRemoveRange(ctx, &r), 0);
    server->ClearLog();
    ASSERT_EQ(PoolSave(ctx), 0);
    const radsrv::ConfigDb::Values* v = server->Database().Find("IP-Addr-Pool", "DIALUP", "Addr-Pool-Ranges");
    ASSERT_NE(v, nullptr);
    // One value of no bytes must be there, which differs from a property without values.
    ASSERT_EQ(v->size(), 1u);
    EXPECT_EQ(*v->begin(), "") << "a value of 0 bytes, kept";
    auto log = Log();
    ASSERT_EQ(log.size(), 7u);
    ASSERT_NE(log[4].Find(6), nullptr);
    // Entry 4 is the write of the ranges, after the lock, the delete, the create and the
    // description. Its length field is sent even though it is 0.
    EXPECT_EQ(log[4].Find(6)->AsU16(), 0);
}

TEST_F(PoolStoreTest, ResetRestoresTheLastSelectOrSave) {
    Open();
    ASSERT_EQ(PoolSelect(ctx, "DIALUP"), 0);
    // The edits cover an added range, a removed range and the text, so the reset has to replace
    // all of them.
    ASSERT_EQ(Add(Ip(10, 0, 3, 0), 8), 0);
    PoolRange r = {Ip(10, 0, 1, 1), 1};
    ASSERT_EQ(PoolRemoveRange(ctx, &r), 0) << "the count is not looked at";
    ASSERT_EQ(PoolSetDescription(ctx, "changed"), 0);
    EXPECT_EQ(Ranges(ctx->current), (std::vector<std::pair<u32, u32>>{{Ip(10, 0, 2, 1), 50}, {Ip(10, 0, 3, 0), 8}}));
    server->ClearLog();
    ASSERT_EQ(PoolReset(ctx), 0);
    // A reset copies between the two records in memory and sends no request.
    EXPECT_TRUE(Log().empty());
    EXPECT_STREQ(ctx->current.name, "DIALUP");
    EXPECT_STREQ(ctx->current.description, "Dial-up users");
    EXPECT_EQ(Ranges(ctx->current), (std::vector<std::pair<u32, u32>>{{Ip(10, 0, 1, 1), 100}, {Ip(10, 0, 2, 1), 50}}));

    // After a save the reset goes back to the saved text, no longer to the one that was first
    // selected.
    ASSERT_EQ(PoolSetDescription(ctx, "saved"), 0);
    ASSERT_EQ(PoolSave(ctx), 0);
    ASSERT_EQ(PoolSetDescription(ctx, "after"), 0);
    ASSERT_EQ(PoolReset(ctx), 0);
    EXPECT_STREQ(ctx->current.description, "saved");
}

TEST_F(PoolStoreTest, RangesAreRefusedWithTheStoresStatuses) {
    Open();
    // A new context has no range set until a pool is selected or created.
    EXPECT_EQ(Add(Ip(10, 0, 0, 1), 10), kStoreNoSet) << "no current pool";
    ASSERT_EQ(PoolSelect(ctx, "EMPTY"), 0);
    server->ClearLog();
    // The cases run in order on one set. An exact repeat gives 208 and not 207, because the
    // overlap is tested first; 0xFFFFFFF0 with 16 addresses ends on the last address and is
    // accepted.
    struct Case {
        u32 first, count;
        u16 status;
    } cases[] = {
        {Ip(10, 0, 0, 1), 10, 0},
        {Ip(10, 0, 0, 10), 1, kStoreRangeOverlaps},
        {Ip(10, 0, 0, 1), 10, kStoreRangeOverlaps},
        {Ip(10, 0, 0, 11), 5, 0},
        {0xFFFFFFF0, 17, kStoreMissingArgument},  // would wrap past 255.255.255.255
        {0xFFFFFFF0, 16, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Add(c.first, c.count), c.status) << std::hex << c.first;
    EXPECT_EQ(Ranges(ctx->current), (std::vector<std::pair<u32, u32>>{
                                        {Ip(10, 0, 0, 1), 10}, {Ip(10, 0, 0, 11), 5}, {0xFFFFFFF0, 16}}));
    EXPECT_EQ(PoolAddRange(ctx, nullptr), kStoreMissingArgument);
    EXPECT_EQ(PoolRemoveRange(ctx, nullptr), kStoreMissingArgument);
    EXPECT_TRUE(Log().empty()) << "ranges change only the record";
}

TEST_F(PoolStoreTest, TextsAreCutToFitWith200) {
    Open();
    ASSERT_EQ(PoolSelect(ctx, "DIALUP"), 0);
    EXPECT_EQ(PoolSetDescription(ctx, std::string(255, 'a').c_str()), 0);
    EXPECT_EQ(std::string(ctx->current.description), std::string(255, 'a'));
    // Of 256 letters 255 are kept: the text is stored cut, and the status reports it.
    EXPECT_EQ(PoolSetDescription(ctx, std::string(256, 'b').c_str()), kStoreTextCut);
    EXPECT_EQ(std::string(ctx->current.description), std::string(255, 'b'));

    // Four bytes hold three letters and the NUL.
    char small[4];
    u16 length = sizeof small;
    EXPECT_EQ(PoolGetName(ctx, small, &length), kStoreTextCut);
    EXPECT_STREQ(small, "DIA");
    EXPECT_EQ(length, 6) << "the text's own length, though the copy was cut";
    char untouched[2] = {'x', 'y'};
    // With no room not even a NUL is written, yet the length still comes back as that of the whole
    // text.
    length = 0;
    EXPECT_EQ(PoolGetDescription(ctx, untouched, &length), kStoreTextCut);
    EXPECT_EQ(length, 255);
    EXPECT_EQ(untouched[0], 'x') << "no room, nothing copied";
    char name[256];
    length = sizeof name;
    EXPECT_EQ(PoolGetName(ctx, name, &length), 0);
    EXPECT_STREQ(name, "DIALUP");
    EXPECT_EQ(length, 6);
    EXPECT_EQ(PoolGetName(ctx, nullptr, &length), kStoreMissingArgument);
    EXPECT_EQ(PoolGetDescription(nullptr, name, &length), kStoreMissingArgument);
}

TEST_F(PoolStoreTest, DeletingTheCurrentPoolEmptiesBothRecords) {
    Open();
    // EMPTY is made current so that deleting DIALUP, a different pool, has a record it must leave
    // alone.
    ASSERT_EQ(PoolSelect(ctx, "EMPTY"), 0);
    ASSERT_EQ(PoolDelete(ctx, "dialup"), 0);
    EXPECT_FALSE(server->Database().HasObject("IP-Addr-Pool", "DIALUP"));
    EXPECT_STREQ(ctx->current.name, "EMPTY") << "another pool stays current";
    EXPECT_EQ(Names(ctx), (std::vector<std::string>{"EMPTY"}));

    // Refuses the delete request with status 3. The fault serves only once, as the same delete
    // succeeds further down.
    radsrv::ReplyFault f = Refuse(1, 6, 3);
    Fault(f);
    EXPECT_EQ(PoolDelete(ctx, "EMPTY"), 3);
    EXPECT_EQ(Names(ctx), (std::vector<std::string>{"EMPTY"})) << "a failed delete changes nothing";
    EXPECT_STREQ(ctx->current.name, "EMPTY");

    ASSERT_EQ(PoolDelete(ctx, "EMPTY"), 0);
    EXPECT_STREQ(ctx->current.name, "");
    EXPECT_STREQ(ctx->saved.name, "");
    EXPECT_STREQ(ctx->current.description, "");
    // An emptied record has a new empty set, unlike the records of a new context, which have none.
    ASSERT_NE(ctx->current.ranges, nullptr);
    EXPECT_TRUE(Ranges(ctx->current).empty());
    EXPECT_TRUE(Names(ctx).empty());
}

TEST_F(PoolStoreTest, ALeftoverScratchObjectIsRemovedAndAFailedDeleteEndsTheSave) {
    Open();
    // kPools brings the leftover object along, so the first save has something to remove.
    ASSERT_TRUE(server->Database().HasObject("IP-Addr-Pool", kScratchObjectName));
    ASSERT_EQ(PoolSelect(ctx, "EMPTY"), 0);
    ASSERT_EQ(PoolSave(ctx), 0);
    EXPECT_FALSE(server->Database().HasObject("IP-Addr-Pool", kScratchObjectName));

    ASSERT_EQ(PoolSetDescription(ctx, "unsaved"), 0);
    server->ClearLog();
    // The save's first request after the lock is the scratch delete, so the refusal stops it
    // before anything is created or written.
    Fault(Refuse(1, 6, 3));
    EXPECT_EQ(PoolSave(ctx), 3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"10/1", "1/6", "10/2"}));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
    EXPECT_STREQ(ctx->saved.description, "No ranges") << "the saved copy stays";
    // The stored pool still has its old text, because the new one was never sent.
    EXPECT_EQ(Stored("IP-Addr-Pool", "EMPTY", "Addr-Pool-Desc").substr(0, 9), "No ranges");
}

TEST_F(PoolStoreTest, TheRangeArrayIsOneBlockInSetOrder) {
    Open(true);
    ASSERT_EQ(PoolSelect(ctx, "NETS"), 0);
    // Added last but lower than 0xABCD, so it has to come first in the array.
    ASSERT_EQ(Add(0x10, 16), 0);
    PoolRange* array = nullptr;
    u32 count = 0;
    ASSERT_EQ(PoolBuildRangeArray(&array, &count, ctx->current.ranges), 0);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(array[0].first, 0x10u);
    EXPECT_EQ(array[1].first, 0xABCDu);
    // The block keeps its full size although only two ranges are in it.
    EXPECT_EQ(GlobalSize(GlobalHandle(array)), kPoolRangeArraySize);
    GlobalBlockFree(array);
    // The missing set is refused before the outputs are written, so array still holds the freed
    // address here and must not be used.
    EXPECT_EQ(PoolBuildRangeArray(&array, &count, nullptr), kStoreMissingArgument);
}

}  // namespace
