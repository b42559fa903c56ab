// The administrator walk over scripted batches: every name of every batch
// in order, the "after" of each request, and each way the walk ends.
#include "server/accesswalk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One scripted reply: the bytes of tag 5 (names with their NULs), the more
// flag and the status; length overrides the received count when set.
struct Batch {
    std::string bytes;
    u16 more;
    u16 status = 0;
    // -1 means not set, which leaves 0 free as a scripted length.
    int length = -1;
};

// Plays the server's side of the walk: it hands out its batches in order and records what each
// request asked for, to be compared once the walk is over.
struct Script {
    explicit Script(std::vector<Batch> b) : batches(std::move(b)) {}
    std::vector<Batch> batches;
    size_t next = 0;
    std::vector<std::string> afters;  // "after" of each request, in order
    std::vector<u16> asked;           // the size each request gave
    // The starting values are ones no test passes, so a walk that made no request would fail the
    // checks on type and level.
    u16 type = 0xFFFF, level = 0xFFFF;
};

u16 Request(void* context, u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
    Script& s = *static_cast<Script*>(context);
    s.type = type;
    s.level = level;
    s.afters.push_back(after);
    s.asked.push_back(*length);
    // A request beyond the script fails the test, and the non-zero status ends the walk, which
    // might otherwise go on asking for ever.
    if (s.next >= s.batches.size()) {
        ADD_FAILURE() << "asked again after \"" << after << "\"";
        return 0x68;
    }
    const Batch& b = s.batches[s.next++];
    // A failed reply leaves buffer, length and more untouched; the walk has to return before using
    // them.
    if (b.status) return b.status;
    // Never copies more than the walk offered. The length reported afterwards may be smaller than
    // the bytes copied, which lets a case put leftover text behind the received part.
    const size_t n = b.bytes.size() < *length ? b.bytes.size() : *length;
    std::memcpy(buffer, b.bytes.data(), n);
    *length = b.length >= 0 ? u16(b.length) : u16(n);
    *more = b.more;
    return 0;
}

struct Names {
    std::vector<std::string> names;  // "*" before the first of a batch
    size_t stopAfter = 0;            // 0: never stop
};

// The count includes the name just added: with stopAfter 2 the second name gives 2 < 2, so false
// is returned after BOB was recorded.
bool Take(void* context, const char* name, bool first) {
    Names& n = *static_cast<Names*>(context);
    n.names.push_back(std::string(first ? "*" : "") + name);
    return n.stopAfter == 0 || n.names.size() < n.stopAfter;
}



struct Case {
    const char* what;
    std::vector<Batch> batches;
    std::vector<std::string> names;
    std::vector<std::string> afters;
    u16 status;
};

}  // namespace

TEST(AccessWalk, EndsOnEveryRuleAndHandsOutEachNameOnce) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literals; a plain literal would end at the first one.
    // In the last case six bytes are copied but 3 reported, so the walk writes its NUL at index 3
    // and hands out "ALI". Where the second batch ends on BOB again, CAROL is dropped too, because
    // the check on the last name comes before any name is handed out.
    const Case cases[] = {
        {"three batches, the last without more",
         {{"ALICE\0BOB\0"s, 1}, {"CAROL\0DAVE\0"s, 1}, {"ERIN\0\0"s, 0}},
         {"*ALICE", "BOB", "*CAROL", "DAVE", "*ERIN"},
         {"", "BOB", "DAVE"},
         0},
        {"one batch", {{"ALICE\0\0"s, 0}}, {"*ALICE"}, {""}, 0},
        {"an empty list", {{"\0"s, 0}}, {}, {""}, 0},
        {"an empty batch although the server says more", {{"ALICE\0"s, 1}, {"\0"s, 1}}, {"*ALICE"}, {"", "ALICE"}, 0},
        {"no bytes at all with more", {{""s, 1}}, {}, {""}, 0},
        {"the same batch again: its names are not repeated",
         {{"ALICE\0BOB\0"s, 1}, {"ALICE\0BOB\0"s, 1}},
         {"*ALICE", "BOB"},
         {"", "BOB"},
         0},
        {"a batch ending on the name it was asked after",
         {{"ALICE\0BOB\0"s, 1}, {"CAROL\0BOB\0"s, 1}},
         {"*ALICE", "BOB"},
         {"", "BOB"},
         0},
        {"a failed second request keeps the first batch",
         {{"ALICE\0"s, 1}, {"", 0, 0x6B}},
         {"*ALICE"},
         {"", "ALICE"},
         0x6B},
        {"the names end at the first empty one",
         {{"ALICE\0\0STALE\0"s, 0}},
         {"*ALICE"},
         {""},
         0},
        {"the names end at the received length",
         {{"ALICE\0"s, 0, 0, 3}},
         {"*ALI"},
         {""},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script(c.batches);
        Names names;
        // Filled with 'x' so that a missing terminator is not hidden by zeros already in the
        // buffer.
        std::vector<char> buffer(kAccessWalkBufferSize, 'x');
        EXPECT_EQ(AccessWalkNames(Request, &script, 1, kAccessFullRights, buffer.data(), Take, &names), c.status);
        EXPECT_EQ(names.names, c.names);
        EXPECT_EQ(script.afters, c.afters);
        // Catches a walk that ends too early; one that asks too often is caught in Request.
        EXPECT_EQ(script.next, c.batches.size()) << "every scripted batch asked for";
        EXPECT_EQ(script.type, 1);
        EXPECT_EQ(script.level, kAccessFullRights);
    }
}

TEST(AccessWalk, AsksForTheWholeBatchSizeAndTerminatesAFullBatch) {
    // A batch of 0x8000 bytes without a final NUL: the walk ends the last
    // name inside its buffer and asks after it.
    std::string full(kAccessBatchBytes, 'N');
    // The first name is nine characters and its NUL. The other 32,758 bytes form one name with no
    // NUL of its own, so only the byte the walk writes behind the batch ends it.
    full[9] = '\0';
    Script script({{full, 1}, {std::string("Z\0", 2), 0}});
    Names names;
    std::vector<char> buffer(kAccessWalkBufferSize, 'x');
    EXPECT_EQ(AccessWalkNames(Request, &script, 0, kAccessFullRights, buffer.data(), Take, &names), 0);
    ASSERT_EQ(names.names.size(), 3u);
    EXPECT_EQ(names.names[0], "*NNNNNNNNN");
    EXPECT_EQ(names.names[1].size(), size_t(kAccessBatchBytes) - 10);
    EXPECT_EQ(names.names[2], "*Z");
    // Each request offers 0x8000 bytes, never the buffer's full size, which keeps the last byte
    // free for the terminator.
    EXPECT_EQ(script.asked, (std::vector<u16>{kAccessBatchBytes, kAccessBatchBytes}));
    EXPECT_EQ(script.afters[1], names.names[1]);
    EXPECT_EQ(buffer[kAccessBatchBytes], '\0');
}

TEST(AccessWalk, StopsWhenTheNameSinkSaysSo) {
    using namespace std::string_literals;
    Script script({{"ALICE\0BOB\0CAROL\0"s, 1}});
    Names names;
    // The batch says more and still holds CAROL, so the result shows that the sink's false ends
    // both the loop over names and the asking.
    names.stopAfter = 2;
    std::vector<char> buffer(kAccessWalkBufferSize);
    EXPECT_EQ(AccessWalkNames(Request, &script, 0, kAccessFullRights, buffer.data(), Take, &names), 0);
    EXPECT_EQ(names.names, (std::vector<std::string>{"*ALICE", "BOB"}));
    EXPECT_EQ(script.next, 1u) << "no further batch asked for";
}
