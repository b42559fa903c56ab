// The Current Users window's order: the comparison over all seven columns
// as one table (default order and after dropping "Time" on "User Name"),
// ASCII-only folding, and the sorted insert, dedupe and re-sort of the set.
#include "statistics/curusers_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/sessionrecords.h"
#include "testing/testheap.h"
#include "testing/testheap_set.h"

namespace {

using sessiontest::Fields;
using sessiontest::Make;

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The default order with Time (position 4) and User Name (position 0) swapped.
std::vector<SessionColumn> TimeFirst() {
    std::vector<SessionColumn> c(kDefaultSessionColumns, kDefaultSessionColumns + kSessionColumnCount);
    CurUsersSwapColumns(c.data(), 0, 4);
    return c;
}

Fields With(const char* field, const std::string& value) {
    Fields f;
    const std::string name = field;
    if (name == "user") f.user = value;
    else if (name == "client") f.client = value;
    else if (name == "port") f.port = value;
    else if (name == "portType") f.portType = value;
    else if (name == "time") f.time = value;
    else if (name == "sessionId") f.sessionId = value;
    else if (name == "ip") f.ip = value;
    else if (name == "extra") f.extra = value;
    return f;
}

TEST(CurUsersOrder, CompareTable) {
    Fields later;
    later.user = "BOB";
    later.time = "12/31/1999 23:59:59";
    Fields earlier;
    earlier.user = "ALICE";
    earlier.time = "01/01/2000 00:00:00";
    struct Case {
        const char* what;
        Fields a, b;
        bool timeFirst;
        int sign;  // of compare(a, b)
    } cases[] = {
        {"user names ignore case", With("user", "alice"), With("user", "ALICE"), false, 0},
        {"user names in order", With("user", "alice"), With("user", "BOB"), false, -1},
        {"then the client", With("client", "NAS-B"), With("client", "nas-a"), false, 1},
        {"ports as numbers", With("port", "9"), With("port", "10"), false, -1},
        {"a negative port sorts as unsigned", With("port", "-1"), With("port", "5"), false, 1},
        {"port types ignore case", With("portType", "async"), With("portType", "ISDN"), false, -1},
        {"times across years", With("time", "12/31/1999 23:59:59"), With("time", "01/01/2000 00:00:00"), false, -1},
        {"times within a day", With("time", "01/01/2000 10:00:00"), With("time", "01/01/2000 09:59:59"), false, 1},
        {"session ids", With("sessionId", "S-2"), With("sessionId", "s-10"), false, 1},
        {"addresses as numbers", With("ip", "10.0.0.9"), With("ip", "10.0.0.10"), false, -1},
        {"the extra field is not a column", With("extra", "one"), With("extra", "two"), false, 0},
        {"ASCII folding only", With("user", "\xC9T\xC9"), With("user", "\xE9t\xE9"), false, -1},
        {"default order: the user decides", earlier, later, false, -1},
        {"after the swap: the time decides", earlier, later, true, 1},
    };
    const std::vector<SessionColumn> swapped = TimeFirst();
    for (const Case& c : cases) {
        const SessionRecord a = Make(c.a), b = Make(c.b);
        const SessionColumn* columns = c.timeFirst ? swapped.data() : kDefaultSessionColumns;
        EXPECT_EQ(Sign(CurUsersCompareRecords(&a, &b, columns)), c.sign) << c.what;
        EXPECT_EQ(Sign(CurUsersCompareRecords(&b, &a, columns)), -c.sign) << c.what << " (reversed)";
    }
}

TEST(CurUsersOrder, TextComparisonStopsAtTheLimitAndTheNul) {
    EXPECT_EQ(CurUsersCompareText("ABCD", "abce", 3), 0);
    EXPECT_LT(CurUsersCompareText("ABCD", "abce", 4), 0);
    EXPECT_LT(CurUsersCompareText("AB", "ABC", 10), 0);
    EXPECT_EQ(CurUsersCompareText("AB\0X", "ab\0Y", 4), 0);
}

TEST(CurUsersOrder, TheSwapExchangesTitleKindAndAlignment) {
    std::vector<SessionColumn> c = TimeFirst();
    EXPECT_STREQ(c[0].title, "Time");
    EXPECT_EQ(c[0].kind, kColumnTime);
    EXPECT_STREQ(c[4].title, "User Name");
    EXPECT_EQ(c[4].kind, kColumnUserName);
    CurUsersSwapColumns(c.data(), 2, 4);
    EXPECT_STREQ(c[2].title, "User Name");
    EXPECT_EQ(c[4].alignment, kCellAlignRight) << "the port's right alignment moves with it";
}

struct SetFixture : TestHeapSetTest {
    bool Add(const Fields& f, const SessionColumn* columns = kDefaultSessionColumns) {
        auto* node = static_cast<SessionRecord*>(SetAllocNode(set, sizeof(SessionRecord)));
        *node = Make(f);
        return CurUsersInsert(set, node, columns);
    }
    std::vector<std::string> Users() {
        std::vector<std::string> out;
        for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n))
            out.push_back(static_cast<SessionRecord*>(n)->userName);
        return out;
    }
};

Fields Session(const char* user, const char* time, const char* extra = "x") {
    Fields f;
    f.user = user;
    f.time = time;
    f.extra = extra;
    return f;
}

TEST_F(SetFixture, InsertSortsDropsExactDuplicatesAndResortKeepsTheCount) {
    EXPECT_TRUE(Add(Session("dave", "06/15/2001 12:30:00")));
    EXPECT_TRUE(Add(Session("Carol", "01/02/2000 03:04:05")));
    EXPECT_TRUE(Add(Session("bob", "12/31/1999 23:59:59")));
    EXPECT_TRUE(Add(Session("ALICE", "01/01/2000 00:00:00")));
    EXPECT_FALSE(Add(Session("alice", "01/01/2000 00:00:00", "another extra field")))
        << "equal in all seven columns: the set keeps one";
    EXPECT_EQ(TestHeap::live, 5) << "the duplicate's node was freed";
    EXPECT_EQ(Users(), (std::vector<std::string>{"ALICE", "bob", "Carol", "dave"}));

    const std::vector<SessionColumn> timeFirst = TimeFirst();
    OrderedSet* sorted = CurUsersResort(set, timeFirst.data());
    ASSERT_NE(sorted, nullptr);
    set = sorted;
    EXPECT_EQ(Users(), (std::vector<std::string>{"bob", "ALICE", "Carol", "dave"}));
    EXPECT_EQ(TestHeap::live, 5) << "the old head is gone, every node moved";

    SessionRecord* rows[8] = {};
    EXPECT_EQ(CurUsersBuildRows(set, rows, 8), 4u);
    EXPECT_STREQ(rows[1]->userName, "ALICE");
    EXPECT_EQ(CurUsersBuildRows(set, rows, 2), 2u);
}

TEST_F(SetFixture, ResortWithoutMemoryLeavesTheSet) {
    Add(Session("B", "01/01/2000 00:00:00"));
    Add(Session("A", "01/01/2001 00:00:00"));
    TestHeap::failAfter = 0;
    const std::vector<SessionColumn> timeFirst = TimeFirst();
    EXPECT_EQ(CurUsersResort(set, timeFirst.data()), nullptr);
    EXPECT_EQ(Users(), (std::vector<std::string>{"A", "B"}));
}

TEST(CurUsersOrder, CellTextsByKind) {
    Fields f;
    f.user = "ALICE";
    f.port = "17";
    f.ip = "10.0.1.5";
    const SessionRecord r = Make(f);
    const char* expected[kSessionColumnCount] = {"ALICE", "NAS", "17", "Async", "01/01/2000 00:00:00", "S-1",
                                                 "10.0.1.5"};
    for (int c = 0; c < kSessionColumnCount; ++c)
        EXPECT_STREQ(CurUsersCellText(&r, &kDefaultSessionColumns[c]), expected[c]) << c;
    SessionColumn unknown = {.title = "?", .kind = 9, .alignment = 0};
    EXPECT_EQ(CurUsersCellText(&r, &unknown), nullptr);
    EXPECT_EQ(CurUsersCellText(nullptr, &kDefaultSessionColumns[0]), nullptr);
}

}  // namespace
