// Ordered sets on the Win32 global heap: every block is a locked movable
// global block found again through GlobalHandle, and string lists become
// sorted sets.
#include "model/orderedset.h"
#include "testing/orderedset_check.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Branches instead of subtracting, because an unsigned difference wraps: 0 minus 3000000000 would
// come out as 1294967296 and sort the smaller key last.
int CompareU32(const void* key, const void* node, u32) {
    u32 a = *static_cast<const u32*>(key), b = *static_cast<const u32*>(node);
    return a < b ? -1 : a > b ? 1 : 0;
}

// A block the set holds: movable, locked once.
void ExpectLockedGlobal(void* payload) {
    HGLOBAL handle = GlobalHandle(SetNodeHeader(payload));
    ASSERT_NE(handle, nullptr);
    // The low bits of GlobalFlags hold the lock count. It must be exactly 1, since GlobalSetFree
    // and GlobalSetRealloc each unlock once.
    EXPECT_EQ(GlobalFlags(handle) & GMEM_LOCKCOUNT, 1u);
    // GlobalSize may report more than was asked for, so only a lower bound can be checked.
    EXPECT_GE(GlobalSize(handle), sizeof(OrderedSetNode));
}

TEST(SetGlobal, BlocksComeFromTheGlobalHeap) {
    OrderedSet* set = SetCreateGlobal();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->userData, 0u);
    ExpectLockedGlobal(set);

    std::vector<u32*> nodes;
    // 7919 shares no factor with 500, so the products modulo 500 visit every value from 0 to 499
    // once, in scattered order: 0, 419, 338 and so on.
    for (u32 k = 0; k < 500; ++k) {
        auto* node = static_cast<u32*>(SetAllocNode(set, sizeof(u32)));
        ASSERT_NE(node, nullptr);
        *node = (k * 7919) % 500;
        SetInsertBefore(set, node, SetFindLowerBound(set, CompareU32, node, 4, nullptr));
        nodes.push_back(node);
    }
    ExpectLockedGlobal(nodes[0]);
    // Even k gives even values, so the 250 survivors are the odd numbers and the strict ordering
    // check below can hold.
    for (size_t i = 0; i < nodes.size(); i += 2) {
        SetRemoveNode(set, nodes[i]);
        SetFreeNode(set, nodes[i]);
    }
    setcheck::Walk w = setcheck::Check(set);
    ASSERT_EQ(w.error, "");
    ASSERT_EQ(w.nodes.size(), 250u);
    for (size_t i = 1; i < w.nodes.size(); ++i)
        ASSERT_LT(*static_cast<u32*>(w.nodes[i - 1]), *static_cast<u32*>(w.nodes[i]));

    // An unlinked node grows through GlobalReAlloc and keeps its payload.
    auto* loose = static_cast<char*>(SetAllocNode(set, 8));
    std::strcpy(loose, "moving");
    // The block may move, so loose must not be used after this succeeds.
    auto* grown = static_cast<char*>(SetReallocNode(set, loose, 64 * 1024));
    ASSERT_NE(grown, nullptr);
    EXPECT_STREQ(grown, "moving");
    ExpectLockedGlobal(grown);
    EXPECT_GE(GlobalSize(GlobalHandle(SetNodeHeader(grown))), 64u * 1024);
    SetFreeNode(set, grown);
    SetFree(set);
}

TEST(SetGlobal, MultiStringBecomesSortedSetWithDuplicates) {
    // The compiler adds one more NUL after the last written one, which gives the list its double
    // terminator.
    static const char list[] = "Tunnel-B\0Alpha\0Tunnel-A\0Alpha\0\xC4rger\0alpha\0";
    OrderedSet* set = SetFromMultiString(list);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(setcheck::Check(set).error, "");
    std::vector<std::string> got;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) {
        got.push_back(static_cast<const char*>(n));
        ExpectLockedGlobal(n);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Alpha", "Alpha", "Tunnel-A", "Tunnel-B", "alpha", "\xC4rger"}));
    SetFree(set);

    EXPECT_EQ(SetFromMultiString(nullptr), nullptr);
    // Two NULs make a list whose first string is empty, so the loop ends at once and the result is
    // an empty set, not NULL.
    OrderedSet* empty = SetFromMultiString("\0");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SetGetNext(empty, nullptr), nullptr);
    SetFree(empty);
}

}  // namespace
