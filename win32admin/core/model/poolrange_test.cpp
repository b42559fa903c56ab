// Pool ranges in their set: the overlap table, the order of the overlap
// and duplicate tests, the 4,096-range limit, wrapping ends, the stored
// array and the one upper-casing of stored names.
#include "model/poolrange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/textcase.h"
#include "testing/testheap.h"
#include "testing/testheap_set.h"

namespace {

constexpr u32 Ip(u32 a, u32 b, u32 c, u32 d) { return a << 24 | b << 16 | c << 8 | d; }

// Copies the set out as pairs in set order, so one comparison checks order, addresses and counts
// together.
std::vector<std::pair<u32, u32>> Ranges(OrderedSet* set) {
    std::vector<std::pair<u32, u32>> out;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) {
        auto* r = static_cast<PoolRange*>(n);
        out.push_back({r->first, r->count});
    }
    return out;
}

// A failed allocation gives 0xEEEE, which is none of the statuses expected here, so it shows up as
// a mismatch of its own. A refused node is not freed here, because PoolInsertRange has done that.
u16 Insert(OrderedSet* set, u32 first, u32 count) {
    auto* node = static_cast<PoolRange*>(SetAllocNode(set, sizeof(PoolRange)));
    if (!node) return 0xEEEE;
    *node = {first, count};
    return PoolInsertRange(set, node);
}

class PoolRangeTest : public TestHeapSetTest {
protected:
    PoolRangeTest() : TestHeapSetTest("every refused node is freed") {}
};

// The test asks about a's ends against b, so the sides matter: several pairs appear in both
// orders, to reach the branch for an end inside b and the one for a covering b.
TEST(PoolRangesOverlap, Table) {
    struct Case {
        const char* what;
        PoolRange a, b;
        bool overlap;
    } cases[] = {
        {"a's last address is b's first", {Ip(10, 0, 0, 1), 10}, {Ip(10, 0, 0, 10), 1}, true},
        {"a begins inside b", {Ip(10, 0, 0, 10), 1}, {Ip(10, 0, 0, 1), 10}, true},
        {"adjacent after", {Ip(10, 0, 0, 11), 5}, {Ip(10, 0, 0, 1), 10}, false},
        {"adjacent before", {Ip(10, 0, 0, 1), 10}, {Ip(10, 0, 0, 11), 5}, false},
        {"inside", {Ip(10, 0, 0, 3), 2}, {Ip(10, 0, 0, 1), 10}, true},
        {"covering", {Ip(10, 0, 0, 0), 100}, {Ip(10, 0, 0, 5), 2}, true},
        {"same start", {Ip(10, 0, 0, 1), 1}, {Ip(10, 0, 0, 1), 20}, true},
        {"apart", {Ip(10, 0, 1, 0), 16}, {Ip(10, 0, 0, 0), 16}, false},
        {"at the top of the space", {0xFFFFFFF0, 16}, {0xFFFFFFFF, 1}, true},
        {"at the bottom", {0, 1}, {0xFFFFFFFF, 1}, false},
        {"an empty range at 0 ends at -1, not at the top", {0, 0}, {0xFFFFFFFF, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PoolRangesOverlap(c.a, c.b), c.overlap) << c.what;
}

TEST(PoolRangeWraps, EndsPastTheTopAreCaught) {
    EXPECT_FALSE(PoolRangeWraps({0xFFFFFFFF, 1}));
    EXPECT_FALSE(PoolRangeWraps({0xFFFFFFF0, 16}));
    // 0xFFFFFFF0 + 17 - 1 is 0x100000000, one past the top, while 16 addresses end exactly on
    // 0xFFFFFFFF.
    EXPECT_TRUE(PoolRangeWraps({0xFFFFFFF0, 17}));
    // Starting at 1, 0xFFFFFFFF addresses end on the last address; starting at 2 they pass it by
    // one.
    EXPECT_FALSE(PoolRangeWraps({1, 0xFFFFFFFF}));
    EXPECT_TRUE(PoolRangeWraps({2, 0xFFFFFFFF}));
    EXPECT_FALSE(PoolRangeWraps({0, 0xFFFFFFFF}));
    EXPECT_FALSE(PoolRangeWraps({0, 0}));
}

TEST_F(PoolRangeTest, InsertKeepsOrderAndRefusesOverlapsBeforeDuplicates) {
    struct Step {
        u32 first, count;
        u16 status;
    } steps[] = {
        {Ip(10, 0, 0, 1), 10, 0},
        {Ip(10, 0, 0, 10), 1, kStoreRangeOverlaps},
        {Ip(10, 0, 0, 1), 1, kStoreRangeOverlaps},  // the same start overlaps: 208, not 207
        {Ip(10, 0, 0, 11), 5, 0},
        {Ip(10, 0, 0, 0), 1, 0},
        {Ip(10, 0, 0, 3), 2, kStoreRangeOverlaps},   // inside
        {Ip(9, 0, 0, 0), 0x02000000, kStoreRangeOverlaps},  // covering all three
        {Ip(9, 255, 255, 255), 1, 0},               // adjacent below
    };
    for (const Step& s : steps) EXPECT_EQ(Insert(set, s.first, s.count), s.status) << std::hex << s.first;
    EXPECT_EQ(Ranges(set), (std::vector<std::pair<u32, u32>>{{Ip(9, 255, 255, 255), 1},
                                                             {Ip(10, 0, 0, 0), 1},
                                                             {Ip(10, 0, 0, 1), 10},
                                                             {Ip(10, 0, 0, 11), 5}}));
}

TEST_F(PoolRangeTest, The4097thRangeIsRefused) {
    // One address at every second number, 0 to 8190, leaves gaps, so no range touches another.
    for (u32 i = 0; i < kPoolMaxRanges; ++i) ASSERT_EQ(Insert(set, i * 2, 1), 0) << i;
    // 0x100000 lies far above the last stored range, so only the limit can refuse it.
    EXPECT_EQ(Insert(set, 0x100000, 1), kStoreOutOfMemory);
    EXPECT_EQ(Ranges(set).size(), kPoolMaxRanges);

    std::vector<PoolRange> array(kPoolMaxRanges);
    u32 count = 0;
    ASSERT_EQ(PoolFillRangeArray(set, array.data(), kPoolMaxRanges, &count), 0);
    EXPECT_EQ(count, kPoolMaxRanges);
    // The last of the 4,096 ranges is number 4095, and 4095 * 2 is 8190.
    EXPECT_EQ(array[4095].first, 8190u);
    EXPECT_EQ(PoolFillRangeArray(set, array.data(), 10, &count), kStoreMissingArgument) << "never past the array";
    // The count was 4,096 from the call before, so 0 shows that a refusal resets it.
    EXPECT_EQ(count, 0u);
}

TEST_F(PoolRangeTest, LoadingAStoredArrayStopsAtTheFirstRefusal) {
    // {10.0.1.1, 100}, {10.0.2.1, 50}, {10.0.2.5, 1} (overlaps), {1, 1}: little-endian.
    const u8 stored[] = {0x01, 0x01, 0x00, 0x0A, 100, 0, 0, 0, 0x01, 0x02, 0x00, 0x0A, 50, 0, 0, 0,
                         0x05, 0x02, 0x00, 0x0A, 1,   0, 0, 0, 0x01, 0x00, 0x00, 0x00, 1,  0, 0, 0};
    EXPECT_EQ(PoolLoadRangeArray(set, stored, sizeof stored), kStoreRangeOverlaps);
    EXPECT_EQ(Ranges(set), (std::vector<std::pair<u32, u32>>{{Ip(10, 0, 1, 1), 100}, {Ip(10, 0, 2, 1), 50}}));
}

TEST_F(PoolRangeTest, LoadingIgnoresATrailingPartialRangeAndFillWritesTheStoredForm) {
    // Ten bytes are one range, 0xABCD with 16 addresses, and two bytes that belong to none.
    const u8 stored[] = {0xCD, 0xAB, 0, 0, 16, 0, 0, 0, 0xFF, 0xFF};
    ASSERT_EQ(PoolLoadRangeArray(set, stored, sizeof stored), 0);
    PoolRange array[2] = {};
    u32 count = 0;
    ASSERT_EQ(PoolFillRangeArray(set, array, 2, &count), 0);
    ASSERT_EQ(count, 1u);
    // The bytes written equal the bytes read, so a load and a fill keep the stored form.
    EXPECT_EQ(std::memcmp(array, stored, 8), 0);
}

TEST_F(PoolRangeTest, ANodeThatCannotBeHadIs204) {
    // With 0 the next node allocation already fails, before a single range is linked.
    TestHeap::failAfter = 0;
    const u8 stored[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(PoolLoadRangeArray(set, stored, 8), kStoreOutOfMemory);
    // The setting is a static and outlives the test body, so it is put back here.
    TestHeap::failAfter = -1;
}

TEST(PoolCompareNames, ByBytesUpToTheKeysEnd) {
    EXPECT_EQ(PoolCompareNames("POOL", "POOL", 5), 0);
    EXPECT_LT(PoolCompareNames("POOL", "POOL1", 5), 0);
    EXPECT_LT(PoolCompareNames("POOL", "pool", 5), 0);
    // 0x81 is 129 and sorts after 'Z' at 90; compared as a signed char it would be -127 and sort
    // before it.
    EXPECT_GT(PoolCompareNames("\x81", "Z", 2), 0) << "unsigned bytes";
}

TEST(TextUpperAscii, ChangesOnlyLettersAToZ) {
    // The text is an array because it is changed in place. The z ends the \xa4 escape; a letter
    // from a to f there would be read as one more hex digit.
    char name[] = "pool1-\x81\xa4z";
    TextUpperAscii(name);
    EXPECT_STREQ(name, "POOL1-\x81\xa4Z");
}

}  // namespace
