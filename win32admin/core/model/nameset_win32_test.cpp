// Name sets loaded from the stand-in over the real pipe: many chunks with
// the scratch object and names that differ only in case, empty classes and
// a failing server.
#include "model/nameset.h"

#include <algorithm>
#include <cstdio>

#include "server/dbrequests.h"
#include "testing/standin_fixture.h"

namespace {

using NameSetTest = StandinTest;

std::vector<std::string> Names(OrderedSet* set) {
    std::vector<std::string> out;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) out.push_back(static_cast<char*>(n));
    return out;
}

std::string ObjectsNamed(const std::string& cls, const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += "object " + cls + " " + n + "\n";
    return text;
}

TEST_F(NameSetTest, EveryNameComesBackOnceInByteOrderAcrossChunks) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        char upper[16], lower[16];
        std::snprintf(upper, sizeof upper, "Name%03d", i);
        std::snprintf(lower, sizeof lower, "name%03d", i);
        names.push_back(upper);
        names.push_back(lower);
    }
    Load(ObjectsNamed("K", names) + "object K " + kScratchObjectName + "\n");
    OrderedSet* set = nullptr;
    ASSERT_EQ(DbLoadNameSet(&set, "K", nullptr, nullptr), 0);
    ASSERT_NE(set, nullptr);
    std::vector<std::string> expect = names;
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(Names(set), expect) << "upper-case letters sort before lower-case ones";
    SetFree(set);

    // The server's chunks are whole names in byte order, at most 4,096
    // bytes; the second request resumes after the first chunk's last name.
    std::vector<std::string> all = expect;
    all.push_back(kScratchObjectName);
    std::sort(all.begin(), all.end());
    size_t bytes = 0, last = 0;
    for (size_t i = 0; i < all.size() && bytes + all[i].size() + 1 <= 4096; ++i) bytes += all[i].size() + 1, last = i;
    auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Find(5), nullptr);
    EXPECT_EQ(log[0].Find(7)->AsU16(), 4096);
    EXPECT_EQ(log[1].Text(5), all[last]);
}

TEST_F(NameSetTest, TheScratchObjectIsSkippedEvenWhenItEndsAChunk) {
    // 30 names of 134 characters fill 4,050 bytes; the scratch name then
    // ends the first chunk, and the second resumes after it.
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        char head[16];
        std::snprintf(head, sizeof head, "%c%02d", i < 30 ? 'A' : 'z', i);
        std::string n = head;
        n.resize(134, 'x');
        names.push_back(n);
    }
    Load(ObjectsNamed("K", names) + "object K " + kScratchObjectName + "\n");
    OrderedSet* set = nullptr;
    ASSERT_EQ(DbLoadNameSet(&set, "K", nullptr, nullptr), 0);
    EXPECT_EQ(Names(set), names);
    SetFree(set);
    auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].Text(5), kScratchObjectName);
}

TEST_F(NameSetTest, EmptyClassesGiveAnEmptySet) {
    Load(std::string("object Only ") + kScratchObjectName + "\n");
    for (const char* cls : {"Nothing", "Only"}) {
        OrderedSet* set = nullptr;
        ASSERT_EQ(DbLoadNameSet(&set, cls, nullptr, nullptr), 0) << cls;
        ASSERT_NE(set, nullptr) << cls;
        EXPECT_EQ(SetGetNext(set, nullptr), nullptr) << cls;
        SetFree(set);
    }
}

TEST_F(NameSetTest, AServerErrorIsPassedThroughAndNoSetHandedOut) {
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) names.push_back("Object-" + std::to_string(1000 + i));
    Load(ObjectsNamed("K", names));
    // The first chunk comes; the second request is refused.
    radsrv::ReplyFault pass;
    pass.service = 1;
    pass.operation = 8;
    pass.delayMs = 0;
    Fault(pass);
    Fault(Refuse(1, 8, 0x6E));
    OrderedSet* set = reinterpret_cast<OrderedSet*>(1);
    EXPECT_EQ(DbLoadNameSet(&set, "K", nullptr, nullptr), 0x6E);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(Log().size(), 2u);
    Fault(Refuse(1, 8, 7));
    EXPECT_EQ(DbLoadNameSet(&set, "K", nullptr, nullptr), 7);
    EXPECT_EQ(set, nullptr);
}

}  // namespace
