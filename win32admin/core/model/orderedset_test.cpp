// The ordered set with malloc callbacks: random work against a reference
// model with every invariant checked after each step, the removal cases,
// byte comparison and the allocation contract.
#include "model/orderedset.h"
#include "testing/orderedset_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Heap callbacks that count live blocks; userData picks the counter.
struct Heap {
    int live = 0;
    // A countdown set to 2 lets two allocations through, then stays at 0 and refuses every later
    // one until the test resets it.
    int failAfter = -1;  // allocations left before one fails; -1 never
};
// Indexed by the userData given to SetCreate. The fixture uses slot 0 and the allocation failure
// test slot 1, so their counts don't mix.
Heap gHeaps[4];

void* TestAlloc(u32 user, u32 size) {
    Heap& h = gHeaps[user];
    if (h.failAfter == 0) return nullptr;
    if (h.failAfter > 0) --h.failAfter;
    ++h.live;
    return std::malloc(size);
}
void TestFree(u32 user, void* block) {
    --gHeaps[user].live;
    std::free(block);
}
// One block replaces another, so the live count stays as it is.
void* TestRealloc(u32 user, void* block, u32 size) { return std::realloc(block, size); }

// The key alone decides the order; id tells elements with equal keys apart and lets a test see
// that a payload is intact.
struct Item {
    int key;
    int id;
};

int CompareKey(const void* key, const void* node, u32) {
    int a = *static_cast<const int*>(key);
    int b = static_cast<const Item*>(node)->key;
    return a < b ? -1 : a > b ? 1 : 0;
}

class SetTest : public ::testing::Test {
protected:
    // The counters are global and outlive a test, so each test starts by resetting its slot,
    // before the head is allocated and counted.
    void SetUp() override {
        gHeaps[0] = Heap{};
        set = SetCreate(TestAlloc, TestFree, TestRealloc, 0);
        ASSERT_NE(set, nullptr);
    }
    // The set frees just the elements linked into it. A test that leaves a node from NewItem
    // neither linked nor freed therefore fails here with a count above 0.
    void TearDown() override {
        SetFree(set);
        EXPECT_EQ(gHeaps[0].live, 0) << "every block given back";
    }
    Item* NewItem(int key, int id) {
        auto* item = static_cast<Item*>(SetAllocNode(set, sizeof(Item)));
        item->key = key;
        item->id = id;
        return item;
    }
    // The lower bound is the first element not below the key, so the new item lands in front of
    // its equals. With 10, 20, 30 in the set, 25 goes in front of 30, while 35 finds NULL and is
    // appended.
    Item* InsertSorted(int key, int id) {
        Item* item = NewItem(key, id);
        SetInsertBefore(set, item, SetFindLowerBound(set, CompareKey, &key, sizeof key, nullptr));
        return item;
    }
    std::vector<int> Keys() {
        std::vector<int> keys;
        for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n))
            keys.push_back(static_cast<Item*>(n)->key);
        return keys;
    }
    OrderedSet* set = nullptr;
};

TEST_F(SetTest, EmptySetHasNothingToFind) {
    EXPECT_EQ(SetGetNext(set, nullptr), nullptr);
    EXPECT_EQ(SetGetPrev(set, nullptr), nullptr);
    EXPECT_EQ(SetGetAt(set, 0), nullptr);
    // Starting exact at 7 shows that the search writes 0 even when it finds no element.
    int exact = 7, key = 1;
    EXPECT_EQ(SetFindLowerBound(set, CompareKey, &key, sizeof key, &exact), nullptr);
    EXPECT_EQ(exact, 0);
    EXPECT_EQ(SetNodeHeader(set)->flags, kSetHead);
    EXPECT_EQ(SetGetParent(set), nullptr);

    Item* only = NewItem(1, 1);
    SetInsertBefore(set, only, nullptr);
    EXPECT_EQ(SetGetLeft(set), only) << "the head's left child is the root";
    EXPECT_EQ(SetGetParent(only), set);
    // All elements hang below the head's left link, so the head's left count is the size of the
    // whole set.
    EXPECT_EQ(SetNodeHeader(set)->leftCount, 1u);
    EXPECT_EQ(setcheck::Check(set).error, "");
}

TEST_F(SetTest, LowerBoundFindsFirstNotBelowKey) {
    for (int k : {10, 20, 20, 30}) InsertSorted(k, 0);
    // A found value of -1 stands for a NULL result. Key 15 falls between 10 and 20 and yields 20
    // without an exact match; 31 lies above every element.
    struct Row { int key; int found; int exact; } rows[] = {
        {5, 10, 0}, {10, 10, 1}, {15, 20, 0}, {20, 20, 1}, {30, 30, 1}, {31, -1, 0},
    };
    for (const Row& r : rows) {
        int exact = -1;
        auto* n = static_cast<Item*>(SetFindLowerBound(set, CompareKey, &r.key, sizeof r.key, &exact));
        EXPECT_EQ(n ? n->key : -1, r.found) << r.key;
        EXPECT_EQ(exact, r.exact) << r.key;
        if (n && r.key == 20) {
            // The order is 10, 20, 20, 30, so the first 20 has index 1; a search that stopped at
            // any equal element could return index 2.
            EXPECT_EQ(SetGetIndex(set, n), 1u) << "first of the equals";
        }
    }
}

// Each new 5 goes in front of the earlier ones, so the final order is 1, c, b, a, 9 and the three
// equals sit at positions 1 to 3 in reverse order of insertion.
TEST_F(SetTest, NewElementGoesInFrontOfItsEquals) {
    Item* a = InsertSorted(5, 1);
    Item* b = InsertSorted(5, 2);
    Item* c = InsertSorted(5, 3);
    InsertSorted(1, 4);
    InsertSorted(9, 5);
    EXPECT_EQ(SetGetAt(set, 1), c);
    EXPECT_EQ(SetGetAt(set, 2), b);
    EXPECT_EQ(SetGetAt(set, 3), a);
    EXPECT_EQ(setcheck::Check(set).error, "");
}

// Random sorted inserts (many duplicates), positional inserts and removals
// against a vector model. Payload pointers must never change.
TEST_F(SetTest, RandomWorkMatchesModelWithEveryInvariant) {
    // The fixed seed repeats the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(20240611);
    std::vector<Item*> model;  // the expected in-order sequence
    int nextId = 0;
    for (int step = 0; step < 6000; ++step) {
        // From 8 to 399 elements, 0-4 insert by key, 5 inserts by position and 6-9 remove. From
        // 400 on, 0-5 all insert by position. Below 8 elements every step inserts by key, so a
        // removal never meets an empty model.
        int op = static_cast<int>(rng() % 10);
        // Grow while small, then drift around a few hundred elements.
        if (model.size() < 8 || (model.size() < 400 && op < 5)) {
            int key = static_cast<int>(rng() % 64);
            Item* item = InsertSorted(key, nextId++);
            // std::lower_bound follows the same rule as SetFindLowerBound, so both sequences place
            // a duplicate in front of its equals.
            auto at = std::lower_bound(model.begin(), model.end(), key,
                                       [](const Item* m, int k) { return m->key < k; });
            model.insert(at, item);
        } else if (op < 6) {
            // Positional insert in front of any element (or at the end),
            // with a key that keeps the sequence sorted for the next finds.
            size_t at = rng() % (model.size() + 1);
            // Taking the key of the element it goes in front of keeps the order intact. At the end
            // 64 is used, which is above every random key (0 to 63). Without this, later searches
            // by key would run on an unsorted sequence.
            int key = at < model.size() ? model[at]->key : 64;
            Item* item = NewItem(key, nextId++);
            SetInsertBefore(set, item, at < model.size() ? model[at] : nullptr);
            model.insert(model.begin() + static_cast<long>(at), item);
        } else {
            size_t at = rng() % model.size();
            Item* leaving = model[at];
            // Checks the lookup by position as well, which depends on the left counts being right
            // after all earlier rotations.
            ASSERT_EQ(SetGetAt(set, static_cast<u32>(at)), leaving);
            SetRemoveNode(set, leaving);
            SetFreeNode(set, leaving);
            model.erase(model.begin() + static_cast<long>(at));
        }
        setcheck::Walk w = setcheck::Check(set);
        ASSERT_EQ(w.error, "") << "step " << step;
        ASSERT_EQ(w.nodes.size(), model.size()) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(w.nodes[i], model[i]) << "step " << step << " index " << i;
    }
    // The extra block is the head, which is allocated through the same callback as the elements.
    EXPECT_EQ(gHeaps[0].live, static_cast<int>(model.size()) + 1);
}

// Builds a tree by inserting keys in order, removes one, and checks the
// removal case it was built for, the order, and that no survivor moved.
TEST_F(SetTest, RemovalCasesKeepSurvivorsInPlace) {
    // The cases differ in where the successor, the next element in order, sits below the removed
    // node and whether it has a right child that must take its place.
    enum Case { kLeaf, kOnlyChild, kSuccessorIsRightChild, kSuccessorRightChildMoves,
                kDeepSuccessor, kDeepSuccessorWithRightChild };
    struct Row {
        const char* name;
        std::vector<int> keys;
        int remove;
        Case kind;
    } rows[] = {
        {"leaf", {20, 10, 30}, 10, kLeaf},
        {"only child", {20, 10, 30, 40}, 30, kOnlyChild},
        {"successor is the right child", {20, 10, 30}, 20, kSuccessorIsRightChild},
        {"right child of the adjacent successor moves up", {20, 10, 30, 40}, 20,
         kSuccessorRightChildMoves},
        {"deep successor", {40, 20, 60, 10, 30, 50, 80}, 40, kDeepSuccessor},
        {"deep successor with a right child", {40, 20, 60, 10, 30, 50, 80, 55}, 40,
         kDeepSuccessorWithRightChild},
        {"removal that rotates", {40, 20, 60, 10, 30, 50, 80, 5, 15, 25, 35, 70, 1}, 70, kLeaf},
    };
    // All rows share the fixture's set, so each one has to leave it empty for the next.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Item*> items;
        Item* n = nullptr;
        for (int k : r.keys) {
            items.push_back(InsertSorted(k, k));
            if (k == r.remove) n = items.back();
        }
        ASSERT_EQ(setcheck::Check(set).error, "");
        // The tree has the shape the row is meant to exercise.
        auto* left = static_cast<Item*>(SetGetLeft(n));
        auto* right = static_cast<Item*>(SetGetRight(n));
        switch (r.kind) {
        case kLeaf: ASSERT_TRUE(!left && !right); break;
        case kOnlyChild: ASSERT_TRUE(!left != !right); break;
        case kSuccessorIsRightChild:
            ASSERT_TRUE(left && right && !SetGetLeft(right) && !SetGetRight(right));
            break;
        case kSuccessorRightChildMoves:
            ASSERT_TRUE(left && right && !SetGetLeft(right) && SetGetRight(right));
            break;
        case kDeepSuccessor:
        case kDeepSuccessorWithRightChild: {
            ASSERT_TRUE(left && right && SetGetLeft(right));
            // The leftmost node of the right subtree is the successor. For the row with 55, the
            // walk goes from 60 to 50, whose right child is 55.
            void* s = right;
            while (SetGetLeft(s)) s = SetGetLeft(s);
            ASSERT_EQ(SetGetRight(s) != nullptr, r.kind == kDeepSuccessorWithRightChild);
            break;
        }
        }
        // In the rotating row, removing 70 leaves the root 40 with a right subtree of height 2
        // against 4 on the left, so the tree has to rotate.
        SetRemoveNode(set, n);
        SetFreeNode(set, n);
        setcheck::Walk w = setcheck::Check(set);
        ASSERT_EQ(w.error, "");
        std::vector<Item*> expected;
        // The removed item is already freed here; its pointer is only compared, never followed.
        for (Item* it : items)
            if (it != n) expected.push_back(it);
        // The items were collected in insertion order, while the walk returns them in key order.
        std::sort(expected.begin(), expected.end(),
                  [](const Item* a, const Item* b) { return a->key < b->key; });
        ASSERT_EQ(w.nodes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(w.nodes[i], expected[i]) << "survivor pointer at " << i;
            // Key and id were both stored as the same number, so a payload that was partly
            // overwritten shows up as a difference.
            EXPECT_EQ(expected[i]->key, expected[i]->id) << "payload intact";
        }
        // Asks for the first element anew each time, because a removed and freed node can't be
        // used to step to the next one.
        while (void* first = SetGetNext(set, nullptr)) {
            SetRemoveNode(set, first);
            SetFreeNode(set, first);
        }
    }
}

TEST(SetCompareBytes, OrdersByUnsignedBytes) {
    struct Row {
        const char* key;
        const char* element;
        int expected;
    } rows[] = {
        {"AB", "ABC", -1},          // a name before every longer name it begins
        {"ABC", "ABD", -1},
        {"ABD", "ABC", 1},
        {"ABC", "ABC", 0},
        {"Z", "\x80", -1},          // bytes 0x80-0xFF after ASCII letters
        {"\xFF", "z", 1},
        {"abc", "ABC", 1},          // by bytes: case matters
        {"", "", 0},
        {"", "A", -1},
    };
    for (const Row& r : rows) {
        // The terminating NUL takes part in the comparison. For "AB" against "ABC" the length is
        // 3, and the third byte compares 0 with 'C', giving -1; with length 2 the two would be
        // equal.
        u32 length = static_cast<u32>(std::strlen(r.key)) + 1;
        EXPECT_EQ(SetCompareBytes(r.key, r.element, length), r.expected) << r.key << " / " << r.element;
    }
    // Only length bytes take part.
    EXPECT_EQ(SetCompareBytes("ABX", "ABY", 2), 0);
}

TEST_F(SetTest, NamesSortByTheirBytes) {
    const char* names[] = {"ABD", "AB", "\xE4pfel", "ABC", "Zed", "AB", "abc"};
    for (const char* name : names) {
        u32 size = static_cast<u32>(std::strlen(name)) + 1;
        void* node = SetAllocNode(set, size);
        std::memcpy(node, name, size);
        // The node's own payload serves as the key, so it must be filled before the search. The
        // size includes the NUL, which puts both copies of "AB" before "ABC".
        SetInsertBefore(set, node, SetFindLowerBound(set, SetCompareBytes, node, size, nullptr));
    }
    std::vector<std::string> got;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n))
        got.push_back(static_cast<const char*>(n));
    EXPECT_EQ(got, (std::vector<std::string>{"AB", "AB", "ABC", "ABD", "Zed", "abc", "\xE4pfel"}));
}

TEST(SetMemory, FailedAllocationsChangeNothing) {
    gHeaps[1] = Heap{};
    // The very first allocation, the head, fails, so creation has to return NULL and leave no
    // block behind.
    gHeaps[1].failAfter = 0;
    EXPECT_EQ(SetCreate(TestAlloc, TestFree, TestRealloc, 1), nullptr);
    EXPECT_EQ(gHeaps[1].live, 0);

    gHeaps[1].failAfter = 2;  // head and one node, then failure
    OrderedSet* set = SetCreate(TestAlloc, TestFree, TestRealloc, 1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->userData, 1u);
    void* a = SetAllocNode(set, 4);
    ASSERT_NE(a, nullptr);
    SetInsertBefore(set, a, nullptr);
    EXPECT_EQ(SetAllocNode(set, 4), nullptr);
    EXPECT_EQ(SetAllocNode(set, 0xFFFFFFF0u), nullptr) << "size with header would wrap";
    // The refused allocations must leave the tree as it was, with a as its one element.
    EXPECT_EQ(setcheck::Check(set).nodes.size(), 1u);
    SetDestroy(set);
    EXPECT_EQ(gHeaps[1].live, 0);
    SetDestroy(nullptr);
}

TEST_F(SetTest, ReallocatedAndRelinkedNodesStayInTheTree) {
    for (int k = 0; k < 20; ++k) InsertSorted(k, k);
    // An unlinked node can grow and keeps its payload.
    Item* loose = NewItem(99, 99);
    auto* grown = static_cast<Item*>(SetReallocNode(set, loose, 4096));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->key, 99);
    // Once linked, the grown node belongs to the set and is freed with it in TearDown. It is
    // appended, and its key 99 keeps the order sorted.
    SetInsertBefore(set, grown, nullptr);

    // A linked node whose block was copied elsewhere is hooked in again.
    auto* old = static_cast<Item*>(SetGetAt(set, 7));
    void* copy = SetAllocNode(set, sizeof(Item));
    // Starts at the header, so the copy takes over the links, left count and flags along with the
    // payload.
    std::memcpy(SetNodeHeader(copy), SetNodeHeader(old), sizeof(OrderedSetNode) + sizeof(Item));
    // Until this call the parent and children still point at the old block; freeing that block
    // first would leave them dangling.
    SetRelinkNode(set, copy);
    // Clears the copied-out links so that the old block looks like an unlinked node, which is what
    // SetFreeNode expects.
    std::memset(SetNodeHeader(old), 0, sizeof(OrderedSetNode));
    SetFreeNode(set, old);
    EXPECT_EQ(SetGetAt(set, 7), copy);
    setcheck::Walk w = setcheck::Check(set);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(Keys(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                        18, 19, 99}));
}

TEST_F(SetTest, SequentialInsertsStayBalanced) {
    // Sorted input is the worst case for a tree without rebalancing, which would become a chain
    // 1000 nodes deep. In the second loop -0 equals the 0 already there, so that key occurs twice.
    for (int k = 0; k < 1000; ++k) InsertSorted(k, k);       // always at the end
    for (int k = 0; k < 1000; ++k) InsertSorted(-k, k);      // always at the front
    setcheck::Walk w = setcheck::Check(set);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.nodes.size(), 2000u);
    // Height of an AVL tree of 2000 nodes is at most 1.44 log2(2001) < 16.
    int height = 0;
    // Starts at the root, the head's left child, and steps into the higher subtree each time. When
    // both are equally high either will do, so the number of steps is the height of the tree.
    for (void* n = SetGetLeft(set); n; n = SetGetBalance(n) < 0 ? SetGetLeft(n) : SetGetRight(n))
        ++height;
    EXPECT_LE(height, 16);
}

}  // namespace
