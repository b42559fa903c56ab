// The portable parts of the server requests: bounded copies, session and
// product replies read from canned bytes, lock results, name chunks and
// dotted quads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/convert.h"
#include "server/lockresult.h"
#include "server/namechunk.h"
#include "server/producttable.h"
#include "server/sessionrecord.h"
#include "server/statcounter.h"
#include "testing/cannedreply.h"
#include "wire/replycopy.h"

namespace {

// Counts what it hands out, so a leak or a second block shows.
struct CountingHeap {
    // live falls with each free and made does not, so a block that was allocated and properly
    // freed still shows in made.
    static int live, made;
    static bool fail;
    static void* Alloc(u32 size) {
        // Lets a test play a full heap without asking for a large block.
        if (fail) return nullptr;
        ++live, ++made;
        // Zeroed memory makes fields the reply never set read as 0 or empty text.
        return std::calloc(1, size);
    }
    static void Free(void* p) {
        // Freeing NULL is allowed and must not lower the count.
        if (p) --live;
        std::free(p);
    }
    static constexpr BlockAllocator kAllocator = {Alloc, Free};
    // The counters are static and outlive a test, so each test that reads them has to start here.
    static void Reset() { live = made = 0, fail = false; }
};
int CountingHeap::live, CountingHeap::made;
bool CountingHeap::fail;

TEST(ReplyCopy, NeverPassesTheDestinationOrTheData) {
    char dst[8];
    const u8 data[] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    // The filler shows where a copy stopped.
    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(ReplyCopyBytes(dst, 4, data, 10), 4);
    // Reads one character past the four copied: the x is still there, so the limit held and no NUL
    // was added.
    EXPECT_EQ(std::string(dst, 5), "abcdx");
    EXPECT_EQ(ReplyCopyBytes(dst, 8, data, 2), 2);
    // The text copy keeps one byte for the NUL, so a size of 4 gives three characters.
    EXPECT_EQ(ReplyCopyText(dst, 4, data, 10), 3);
    EXPECT_STREQ(dst, "abc");
    const u8 withNul[] = {'h', 'i', 0, 'z'};
    // Four bytes are offered, but the NUL among them ends the text after two.
    EXPECT_EQ(ReplyCopyText(dst, 8, withNul, 4), 2);
    EXPECT_STREQ(dst, "hi");
    EXPECT_EQ(ReplyCopyText(dst, 8, data, 0), 0);
    EXPECT_STREQ(dst, "");
}

// Besides the plain forms, the table fixes the edges: a last part left empty counts as 0, while an
// empty part elsewhere, a fifth part, four digits, or a blank or letter around the numbers is
// refused.
TEST(DottedQuad, StrictForm) {
    struct Case {
        const char* text;
        int ok;
        u32 address;
    } cases[] = {
        {"10.1.2.3", 1, 0x0A010203}, {"255.255.255.255", 1, 0xFFFFFFFF}, {"0.0.0.0", 1, 0},
        {"10.0.0.", 1, 0x0A000000},  {"256.1.1.1", 0, 0},                {"1.2.3", 0, 0},
        {"1.2.3.4.5", 0, 0},         {"1..2.3", 0, 0},                   {".1.2.3", 0, 0},
        {"1.2.3.4x", 0, 0},          {"0001.2.3.4", 0, 0},               {"", 0, 0},
        {" 1.2.3.4", 0, 0},
    };
    for (const Case& c : cases) {
        // A value no accepted case gives, so the check below can tell that a refused text leaves
        // the output alone.
        u32 a = 0xDEADBEEF;
        EXPECT_EQ(ParseDottedQuad(c.text, &a), c.ok) << c.text;
        EXPECT_EQ(a, c.ok ? c.address : 0xDEADBEEF) << c.text;
    }
}

TEST(StatCounters, ThirteenBytesHoldTwoCounters) {
    // Six bytes a counter: two for the id and four for the value, low byte first. The thirteenth
    // byte is an incomplete third counter and must not count.
    const u8 records[13] = {0, 0, 0x10, 0x0E, 0, 0, 5, 0, 1, 2, 3, 4, 0xAA};
    ASSERT_EQ(StatCounterCount(13), 2);
    EXPECT_EQ(StatCounterAt(records, 0).id, 0);
    // The bytes 0x10, 0x0E, 0, 0 are 0x0E10, which is 3600.
    EXPECT_EQ(StatCounterAt(records, 0).value, 3600u);
    EXPECT_EQ(StatCounterAt(records, 1).id, 5);
    EXPECT_EQ(StatCounterAt(records, 1).value, 0x04030201u);
}

TEST(LockResults, OneTableForAcquireAndRelease) {
    // Result fields as they stand on the wire, two bytes with the low byte first.
    const u8 r1[] = {1, 0}, r2[] = {2, 0}, r3[] = {3, 0}, r4[] = {4, 0}, r5[] = {5, 0}, r6[] = {6, 0},
             r7[] = {7, 0};
    struct Case {
        u16 op;
        bool ok;
        // NULL means that the reply had no result field; that counts as success for an acquire but
        // as 104 for a release.
        const u8* result;
        u16 status;
    } cases[] = {
        {kLockOpAcquire, false, r1, 104},     {kLockOpAcquire, true, nullptr, 0}, {kLockOpAcquire, true, r1, 0},
        {kLockOpAcquire, true, r2, 107},      {kLockOpAcquire, true, r7, 104},    {kLockOpRelease, false, r3, 104},
        {kLockOpRelease, true, nullptr, 104}, {kLockOpRelease, true, r3, 0},      {kLockOpRelease, true, r4, 104},
        {kLockOpRelease, true, r6, 104},      {kLockOpRelease, true, r5, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LockResultStatus(c.op, c.ok, c.result), c.status)
            << "op " << c.op << " ok " << c.ok << " result " << (c.result ? c.result[0] : -1);
}

TEST(NameChunks, WalkStopsAtTheFirstEmptyNameAndTheReceivedBytes) {
    struct Case {
        std::string chunk;
        u16 taken;
        const char* last;
    } cases[] = {
        {std::string("a\0bc\0\0", 6), 5, "bc"},
        {std::string("a\0\0zz\0", 6), 2, "a"},     // nothing after the empty name
        {std::string("a\0bcd", 5), 5, "bc"},       // last byte forced to NUL
        {std::string("abc\0", 4), 4, "abc"},       // exactly full
        {std::string("\0x\0", 3), 0, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<u8> b(c.chunk.begin(), c.chunk.end());
        // Placed right behind the chunk, this byte would show up in the last name if the walk went
        // past the received length.
        b.push_back('!');  // a byte past the received ones, never read as a name
        const char* last = nullptr;
        // The result counts the bytes of the names taken, each with its NUL: a and bc give 2 + 3 =
        // 5. The closing empty name is not counted.
        EXPECT_EQ(NameChunkTake(b.data(), u16(c.chunk.size()), &last), c.taken) << c.chunk;
        if (c.last) {
            ASSERT_NE(last, nullptr);
            EXPECT_STREQ(last, c.last);
        } else {
            // A chunk that starts with an empty name leaves the pointer as it was.
            EXPECT_EQ(last, nullptr);
        }
    }
}

TEST(SessionRecords, SortKeyAndFieldsAreBounded) {
    SessionRecord r = {};
    // 19 characters and the NUL, so the text fills its 20-byte field exactly.
    SessionSetField(&r, 9, reinterpret_cast<const u8*>("03/14/1999 08:05:09"), 20);
    EXPECT_STREQ(r.timeText, "03/14/1999 08:05:09");
    EXPECT_STREQ(r.timeSortKey, "1999031408:05:09");
    std::string longName(400, 'u');
    SessionSetField(&r, 6, reinterpret_cast<const u8*>(longName.data()), u16(longName.size()));
    // The field has 256 bytes, and the last one is kept for the NUL.
    EXPECT_EQ(std::strlen(r.userName), 255u);
    SessionSetField(&r, 5, reinterpret_cast<const u8*>(longName.data()), u16(longName.size()));
    EXPECT_EQ(std::strlen(r.clientName), 31u);
    SessionSetField(&r, 10, reinterpret_cast<const u8*>("123456789012345"), 16);
    // Cut to the ten characters the 11-byte field can hold. The port is read from the cut text, so
    // it is 1234567890 and not the limit value the full text would give.
    EXPECT_STREQ(r.portText, "1234567890");
    EXPECT_EQ(r.port, 1234567890);
    SessionSetField(&r, 12, reinterpret_cast<const u8*>("10.0.0.21"), 10);
    EXPECT_EQ(r.ipAddress, 0x0A000015u);
    SessionSetField(&r, 12, reinterpret_cast<const u8*>("nas-host"), 9);
    // A name in place of an address must clear the address stored just before, not leave it.
    EXPECT_EQ(r.ipAddress, 0u);
    SessionSetField(&r, 8, reinterpret_cast<const u8*>(""), 0);
    EXPECT_STREQ(r.sessionId, "");
}

// Appends one complete record, closed by its tag 4, and returns the same reply so calls can be
// chained.
ReplyBytes& Record(ReplyBytes& c, const std::string& user) {
    return c.Text(5, "NAS").Text(6, user).Text(7, "id").Text(8, "s-" + user).Text(9, "01/02/2000 03:04:05")
        .Text(10, "7").Text(11, "Async").Text(12, "1.2.3.4").Field(4, std::string(1, '\0'));
}

TEST(SessionBatches, CannedRepliesGiveTheRightCountAndNoLeak) {
    // made is the number of blocks the parse should allocate, which tells a batch that was freed
    // from one that never had a block.
    struct Case {
        const char* what;
        ReplyBytes reply;
        u16 status;
        u16 count;
        int made;
    };
    std::vector<Case> cases;
    {
        ReplyBytes c;
        c.U16(1, 0).U16(3, 0);
        cases.push_back({"count 0: the end", c, 0, 0, 0});
    }
    {
        ReplyBytes c;
        c.U16(1, 0).U16(3, 5);
        // Three records end although five were announced; the block has room for five but the
        // count must drop to 3.
        for (const char* u : {"A", "B", "C"}) Record(c, u);
        cases.push_back({"5 announced, 3 ended", c, 0, 3, 1});
    }
    {
        ReplyBytes c;
        // This record comes before any count, so it has no block to go to and must leave no trace.
        Record(c, "EARLY");
        c.U16(3, 1);
        Record(c, "A");
        cases.push_back({"fields before the count are ignored", c, 0, 1, 1});
    }
    {
        ReplyBytes c;
        c.U16(3, 73);
        Record(c, "A");
        cases.push_back({"73 records announced", c, 0xFFFF, 0, 0});
    }
    {
        ReplyBytes c;
        c.U16(3, 2);
        Record(c, "A");
        // Sent between A and B: taking it as a new count would allocate a second block and put B
        // in the place of A.
        c.U16(3, 4);
        Record(c, "B");
        Record(c, "C");
        cases.push_back({"a second count neither allocates nor counts", c, 0, 2, 1});
    }
    {
        ReplyBytes c;
        c.U16(3, 2);
        Record(c, "A");
        Record(c, "B");
        // The status arrives after both records are stored, so the finished block has to be given
        // back: one made, none live.
        c.U16(1, 7);
        cases.push_back({"a failed batch is freed", c, 7, 0, 1});
    }
    {
        // This status comes from the reply header and enters the parse through the status
        // variable, with no tag 1 to repeat it.
        ReplyBytes c(9);
        c.U16(3, 1);
        Record(c, "A");
        cases.push_back({"header status without tag 1", c, 9, 0, 1});
    }
    for (Case& c : cases) {
        CountingHeap::Reset();
        u16 status = 0;
        MsgBuffer m = InReplyBuffer(c.reply, &status);
        // The invalid pointer and the count of 99 prove that the parse resets both outputs when it
        // finds nothing.
        SessionRecord* records = reinterpret_cast<SessionRecord*>(1);
        u16 count = 99;
        SessionParseBatch(&m, &status, &records, &count, &CountingHeap::kAllocator);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(CountingHeap::made, c.made) << c.what;
        // A block may stay live only when records are returned, and then exactly one.
        EXPECT_EQ(CountingHeap::live, c.count ? 1 : 0) << c.what;
        EXPECT_EQ(records == nullptr, c.count == 0) << c.what;
        if (c.count) {
            // The two texts were made from one user name, so a match shows that the fields of
            // different records were not mixed.
            EXPECT_STREQ(records[c.count - 1].sessionId, ("s-" + std::string(records[c.count - 1].userName)).c_str());
            EXPECT_STREQ(records[0].timeSortKey, "2000010203:04:05");
            EXPECT_EQ(records[0].port, 7);
            EXPECT_EQ(records[0].ipAddress, 0x01020304u);
        }
        if (c.count == 2) {
            EXPECT_STREQ(records[0].userName, "A") << "the second count restarted the records";
            EXPECT_STREQ(records[1].userName, "B");
        }
        // If a failed parse left the false pointer in place, freeing it would crash the test
        // instead of reporting the failure.
        CountingHeap::Free(records == reinterpret_cast<SessionRecord*>(1) ? nullptr : records);
    }
}

TEST(SessionBatches, NoMemoryGivesTheListFailure) {
    CountingHeap::Reset();
    // The count of 1 is valid, so the failed allocation alone is what gives the status below.
    CountingHeap::fail = true;
    ReplyBytes c;
    c.U16(3, 1);
    Record(c, "A");
    u16 status = 0;
    MsgBuffer m = InReplyBuffer(c, &status);
    SessionRecord* records = nullptr;
    u16 count = 5;
    SessionParseBatch(&m, &status, &records, &count, &CountingHeap::kAllocator);
    EXPECT_EQ(status, kStatusSessionListFailed);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(records, nullptr);
}

// Appends one entry; the empty tag 9 is what ends it.
ReplyBytes& Product(ReplyBytes& c, const std::string& name, u32 help) { return c.Text(5, name).U32(10, help).Field(9, ""); }

TEST(ProductReplies, CannedRepliesBuildTheTable) {
    CountingHeap::Reset();
    {
        // A field before the count, a 40-character name, an unnamed entry
        // whose help context must not stay behind.
        ReplyBytes c;
        // Neither the name nor the two-byte tag 1 is the count, and both must be skipped until the
        // four-byte tag 1 gives 3.
        c.Text(5, "BEFORE").U16(1, 3).U32(1, 3);
        Product(c, std::string(40, 'N'), 11);
        // Ends an entry that has a help context but no name. Its slot is used again for the next
        // product.
        c.U32(10, 99).Field(9, "");
        c.Text(5, "Standard-Radius").Field(9, "");
        u16 status = 0;
        MsgBuffer m = InReplyBuffer(c, &status);
        ProductTable* t = nullptr;
        ASSERT_EQ(ProductParseReply(&m, &CountingHeap::kAllocator, &t), kProductParsed);
        // Three were announced, but the unnamed entry is not kept, so the count is what was
        // stored.
        ASSERT_EQ(t->count, 2u);
        EXPECT_EQ(std::string(t->entries[0].name), std::string(31, 'N'));
        EXPECT_EQ(t->entries[0].helpContext, 11u);
        EXPECT_STREQ(t->entries[1].name, "Standard-Radius");
        EXPECT_EQ(t->entries[1].helpContext, 0u) << "the unnamed entry's context stayed";
        EXPECT_EQ(ProductTableFind(t, "standard-radius"), &t->entries[1]);
        EXPECT_EQ(ProductTableFind(t, "STANDARD-RADIUS"), &t->entries[1]);
        // A name that is only the beginning of an entry's name is not a match.
        EXPECT_EQ(ProductTableFind(t, "standard-radiu"), nullptr);
        CountingHeap::Free(t);
    }
    {
        // More entries than announced: the one spare slot, then the walk ends.
        ReplyBytes c;
        c.U32(1, 1);
        // A count of 1 gives room for two entries. Ending B makes two ended against one announced,
        // which stops the walk before C could be written past the table.
        for (const char* n : {"A", "B", "C"}) Product(c, n, 1);
        u16 status = 0;
        MsgBuffer m = InReplyBuffer(c, &status);
        ProductTable* t = nullptr;
        ASSERT_EQ(ProductParseReply(&m, &CountingHeap::kAllocator, &t), kProductParsed);
        EXPECT_EQ(t->count, 2u);
        EXPECT_STREQ(t->entries[1].name, "B");
        CountingHeap::Free(t);
    }
    {
        ReplyBytes c;
        Product(c, "A", 1);
        u16 status = 0;
        MsgBuffer m = InReplyBuffer(c, &status);
        // The false pointer shows that *table is set to NULL when no count arrives.
        ProductTable* t = reinterpret_cast<ProductTable*>(1);
        EXPECT_EQ(ProductParseReply(&m, &CountingHeap::kAllocator, &t), kProductNoCount);
        EXPECT_EQ(t, nullptr);
    }
    {
        // A count whose table size would wrap is refused, never allocated.
        EXPECT_EQ(CountingHeap::live, 0);
        // Clears the blocks made by the parts above, so that made below speaks for this reply
        // alone.
        CountingHeap::Reset();
        ReplyBytes c;
        c.U32(1, 0xFFFFFFFF);
        u16 status = 0;
        MsgBuffer m = InReplyBuffer(c, &status);
        ProductTable* t = nullptr;
        EXPECT_EQ(ProductParseReply(&m, &CountingHeap::kAllocator, &t), kProductNoMemory);
        // The size check has to refuse the count itself; the heap here is working and would have
        // counted a request.
        EXPECT_EQ(CountingHeap::made, 0);
    }
    EXPECT_EQ(CountingHeap::live, 0);
    // Four bytes for the count and one spare entry of 36, a 32-byte name and a 4-byte help
    // context, so even a count of 0 has a slot to write to.
    EXPECT_EQ(ProductTableSize(0), 4u + 36u);
    EXPECT_EQ(ProductTableSize(0xFFFFFFFF), 0u);
    // Searching without a table is allowed and finds nothing, so callers need no check of their
    // own.
    EXPECT_EQ(ProductTableFind(nullptr, "x"), nullptr);
}

}  // namespace
