// Walking enumeration chunks into name sets: byte order, skipped names, the
// resume name, unterminated chunks and a failing heap.
#include "model/nameset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/testheap.h"

namespace {

// Checks how chunks and single names end up in a set built on TestHeap. Walk sends one chunk
// through a new set, copies out everything the tests compare and frees the set before it returns.
// The tests can therefore expect TestHeap::live to be 0 right after it.
std::vector<std::string> Names(OrderedSet* set) {
    std::vector<std::string> out;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) out.push_back(static_cast<char*>(n));
    return out;
}

// Plain copies of what one walk gave, still valid once the set is freed.
struct Walked {
    u16 status;
    u16 names;
    std::string resume;
    std::vector<std::string> set;
};

// Walks the chunk (its bytes exactly; one byte of room after them).
Walked Walk(const std::string& chunk) {
    std::vector<u8> buffer(chunk.begin(), chunk.end());
    // This byte is not a NUL, so a chunk without its closing NUL ends in the right place only if
    // NameSetAddChunk writes its own here.
    buffer.push_back('#');
    OrderedSet* set = TestHeap::NewSet();
    // The text survives a chunk without any non-empty name, which shows that resume is left alone
    // then.
    char resume[16] = "(none)";
    Walked w;
    w.status = NameSetAddChunk(set, buffer.data(), u16(chunk.size()), resume, sizeof resume, &w.names);
    w.resume = resume;
    // The names are copied before SetFree, which releases the nodes they are read from.
    w.set = Names(set);
    SetFree(set);
    return w;
}

using S = std::vector<std::string>;

TEST(NameSetChunk, WalksNamesIntoByteOrder) {
    struct Case {
        const char* what;
        std::string chunk;
        u16 names;
        std::string resume;
        S set;
    } cases[] = {
        {"plain chunk", std::string("bob\0Alice\0alice\0\0", 17), 3, "alice", {"Alice", "alice", "bob"}},
        {"empty chunk", "", 0, "(none)", {}},
        {"only the closing NUL", std::string(1, '\0'), 0, "(none)", {}},
        {"scratch skipped but resumed after",
         std::string("a\0abcdefghijklmnopqrstuvwxyz\0\0", 30), 2, "abcdefghijklmno", {"a"}},
        {"empty names inside are skipped", std::string("x\0\0y\0\0", 6), 2, "y", {"x", "y"}},
        {"no closing NUL (full chunk)", std::string("ab\0cd\0", 6), 2, "cd", {"ab", "cd"}},
        {"last name cut off, forced NUL", std::string("ab\0cde", 6), 2, "cde", {"ab", "cde"}},
        {"duplicates kept, shorter first", std::string("ab\0a\0ab\0\0", 9), 3, "ab", {"a", "ab", "ab"}},
        {"0x80 and up after letters", std::string("\xE4x\0zz\0\0", 7), 2, "zz", {"zz", "\xE4x"}},
    };
    for (const Case& c : cases) {
        TestHeap::Reset();
        Walked w = Walk(c.chunk);
        EXPECT_EQ(w.status, 0) << c.what;
        // The scratch name counts although it stays out of the set: that case sees 2 names and
        // keeps 1. Empty names do not count.
        EXPECT_EQ(w.names, c.names) << c.what;
        EXPECT_EQ(w.resume, c.resume) << c.what << " (cut to the resume buffer)";
        EXPECT_EQ(w.set, c.set) << c.what;
        EXPECT_EQ(TestHeap::live, 0) << c.what;
    }
}

TEST(NameSetChunk, AFailingHeapGivesOutOfMemoryAndKeepsWhatWasLinked) {
    TestHeap::Reset();
    std::string chunk("one\0two\0three\0\0", 15);
    std::vector<u8> buffer(chunk.begin(), chunk.end());
    buffer.push_back(0);
    OrderedSet* set = TestHeap::NewSet();
    char resume[16];
    u16 names = 0;
    // Set after the set itself has been allocated, so the node for "one" succeeds and the one for
    // "two" fails; "three" is never reached.
    TestHeap::failAfter = 1;
    EXPECT_EQ(NameSetAddChunk(set, buffer.data(), u16(chunk.size()), resume, sizeof resume, &names), 0x65);
    EXPECT_EQ(Names(set), S{"one"});
    SetFree(set);
    EXPECT_EQ(TestHeap::live, 0);
}

TEST(NameSetInsert, PutsADuplicateInFrontOfItsEquals) {
    TestHeap::Reset();
    OrderedSet* set = TestHeap::NewSet();
    ASSERT_EQ(NameSetInsert(set, "b", 1), 0);
    ASSERT_EQ(NameSetInsert(set, "abc", 3), 0);
    // Index 1 is the "b" behind "abc". Its pointer is kept because the text cannot tell two equal
    // names apart.
    void* first = SetGetAt(set, 1);
    ASSERT_EQ(NameSetInsert(set, "bX", 1), 0) << "only length characters are taken";
    EXPECT_EQ(Names(set), (S{"abc", "b", "b"}));
    // The older "b" has moved from index 1 to 2 without changing its address.
    EXPECT_EQ(SetGetAt(set, 2), first) << "the new equal goes in front";
    SetFree(set);
    EXPECT_EQ(TestHeap::live, 0);
}

}  // namespace
