// The Current Users window's batch reader against scripted batches: 150
// sessions in three continued batches, a server that never sends an empty
// batch, duplicates that differ only in the extra field, a failing request
// and a set that runs out of memory. Every batch block is freed.
#include "statistics/curusers_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/sessionrecords.h"
#include "testing/testheap.h"

namespace {

using sessiontest::User;

// Serves batches in turn; after the last one, `repeatLast` sends it again
// and again (a server without the empty batch), otherwise an empty batch.
struct Script {
    std::vector<std::vector<SessionRecord>> batches;
    bool repeatLast = false;
    int failAt = -1;  // the request (0-based) that fails
    std::vector<std::string> lastUsers;  // "-" for a request from the start
    size_t next = 0;

    static u16 List(void* context, const SessionRecord* last, SessionRecord** records, u16* count) {
        auto* s = static_cast<Script*>(context);
        *records = nullptr;
        *count = 0;
        s->lastUsers.push_back(last ? std::string(last->userName) + "/" + last->extraId : "-");
        if (s->lastUsers.size() > 20) {
            ADD_FAILURE() << "the reader keeps asking";
            return 0;
        }
        if (int(s->lastUsers.size()) - 1 == s->failAt) return 0x68;
        const std::vector<SessionRecord>* batch = nullptr;
        if (s->next < s->batches.size()) batch = &s->batches[s->next++];
        else if (s->repeatLast && !s->batches.empty()) batch = &s->batches.back();
        if (batch == nullptr || batch->empty()) return 0;
        *records = static_cast<SessionRecord*>(TestHeap::Alloc(u32(batch->size() * sizeof(SessionRecord))));
        for (size_t i = 0; i < batch->size(); ++i) (*records)[i] = (*batch)[i];
        *count = static_cast<u16>(batch->size());
        return 0;
    }
    static void Free(void*, SessionRecord* records) { TestHeap::Free(records); }
};

std::string Name(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "U%03d", i);
    return text;
}

// Sessions U000 .. U(n-1) in batches of at most 72.
std::vector<std::vector<SessionRecord>> Batches(int n) {
    std::vector<std::vector<SessionRecord>> out;
    for (int i = 0; i < n; ++i) {
        if (i % 72 == 0) out.emplace_back();
        out.back().push_back(User(Name(i)));
    }
    return out;
}

struct ReaderTest : ::testing::Test {
    OrderedSet* set = nullptr;
    SessionReader reader{};
    Script script;
    bool outOfMemory = true;

    void SetUp() override {
        TestHeap::Reset();
        set = TestHeap::NewSet();
        CurUsersReaderStart(&reader, Script::List, Script::Free, &script);
    }
    void TearDown() override {
        SetFree(set);
        EXPECT_EQ(TestHeap::live, 0) << "a batch block or node was not freed";
    }
    u32 Read() { return CurUsersReadSessions(set, kDefaultSessionColumns, &reader, &outOfMemory); }
    u32 Held() { return SetNodeHeader(set)->leftCount; }
};

TEST_F(ReaderTest, OneHundredFiftySessionsInThreeContinuedBatches) {
    script.batches = Batches(150);
    EXPECT_EQ(Read(), 150u);
    EXPECT_FALSE(outOfMemory);
    EXPECT_EQ(script.lastUsers, (std::vector<std::string>{"-", "U071/x", "U143/x", "U149/x"}));
    EXPECT_EQ(reader.block, nullptr);
    EXPECT_EQ(TestHeap::live, 151) << "the head and 150 nodes, no batch block";
}

TEST_F(ReaderTest, ABatchThatDoesNotMoveTheContinuationPointEndsTheReading) {
    script.batches = Batches(150);
    script.repeatLast = true;  // never an empty batch
    EXPECT_EQ(Read(), 150u);
    EXPECT_EQ(script.lastUsers, (std::vector<std::string>{"-", "U071/x", "U143/x", "U149/x"}));
}

TEST_F(ReaderTest, ProgressIsTheContinuationPointNotTheGrowthOfTheSet) {
    // Equal in all seven columns: the set keeps one, yet each batch moves on.
    script.batches = {{User("A", "1")}, {User("A", "2")}, {User("A", "3")}};
    EXPECT_EQ(Read(), 1u);
    EXPECT_EQ(script.lastUsers, (std::vector<std::string>{"-", "A/1", "A/2", "A/3"}));
}

TEST_F(ReaderTest, AFailedRequestEndsTheReadingWithWhatWasRead) {
    script.batches = Batches(150);
    script.failAt = 1;
    EXPECT_EQ(Read(), 72u);
    EXPECT_FALSE(outOfMemory);
    EXPECT_EQ(script.lastUsers.size(), 2u);
}

TEST_F(ReaderTest, OutOfMemoryKeepsWhatWasReadAndFreesTheBatch) {
    script.batches = Batches(150);
    // The head is made; then the first batch block, 72 nodes, the second
    // block and 10 more nodes can be had.
    TestHeap::failAfter = 1 + 72 + 1 + 10;
    EXPECT_EQ(Read(), 82u);
    EXPECT_TRUE(outOfMemory);
    EXPECT_EQ(Held(), 82u);
    EXPECT_EQ(reader.block, nullptr);
    EXPECT_EQ(TestHeap::live, 1 + 82) << "the head and the nodes kept; the batch block was freed";
    EXPECT_EQ(script.lastUsers.size(), 2u);
}

TEST_F(ReaderTest, AnEmptyListAsksOnce) {
    EXPECT_EQ(Read(), 0u);
    EXPECT_EQ(script.lastUsers, (std::vector<std::string>{"-"}));
}

}  // namespace
