// Attribute lists: the insertion index as one table, lookups, and the
// operations that replace the block, with a counting heap (no leak, no
// double free, nothing changed on failure).
#include "model/attrlist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/attrvalue.h"
#include "testing/testheap.h"

namespace {

// Lists are built on a heap that counts live blocks, so each test checks both the resulting items
// and the number of blocks left. Item and TextItem make the elements, ListOf chains them into a
// list and Contents turns a list back into comparable text. The fixture resets the heap before
// each test and frees its own list afterwards, so any other list a test makes must be freed by
// that test before it ends.
const BlockAllocator* Heap() { return &TestHeap::kAllocator; }

// The same type goes into the dictionary field and the stored header, and the number fills the
// first four data bytes. Copying one byte less than the field leaves the terminator from the
// zeroed item in place.
AttributeItem Item(const char* name, u32 type = kAttrInteger, u32 number = 0) {
    AttributeItem item = {};
    std::strncpy(item.name, name, sizeof item.name - 1);
    item.type = type;
    item.header.type = static_cast<u16>(type);
    item.header.length = 4;
    std::memcpy(item.data, &number, 4);
    return item;
}

AttributeItem TextItem(const char* name, const char* text) {
    AttributeItem item = Item(name, kAttrText);
    // The stored length counts the terminator: "beta" is 5 bytes.
    item.header.length = static_cast<u16>(std::strlen(text) + 1);
    std::memset(item.data, 0, 4);
    std::memcpy(item.data, text, item.header.length);
    return item;
}

// A list made by appending the items in order.
AttributeList* ListOf(const std::vector<AttributeItem>& items) {
    // Appending at the current count bypasses AttrGetInsertIndex, so a test can build lists that
    // are out of order, such as Class, Other, Class.
    AttributeList* list = nullptr;
    for (const AttributeItem& item : items)
        EXPECT_EQ(AttrInsertItemWith(Heap(), &item, AttrListCount(list), &list), kAttrListDone);
    return list;
}

// "name=number" of every item.
std::vector<std::string> Contents(const AttributeList* list) {
    std::vector<std::string> out;
    for (u32 i = 0; i < AttrListCount(list); ++i) {
        u32 n = 0;
        // The value sits in a byte array, so it is copied out rather than read through a cast
        // pointer. It shows the first four bytes whatever the item's type is.
        std::memcpy(&n, list->items[i].data, 4);
        out.push_back(std::string(list->items[i].name) + "=" + std::to_string(n));
    }
    return out;
}

struct AttrListTest : ::testing::Test {
    void SetUp() override { TestHeap::Reset(); }
    void TearDown() override {
        // Freeing here covers tests that leave through a failed ASSERT. A list already set to NULL
        // by the test is accepted.
        AttrFreeListWith(Heap(), &list);
        EXPECT_EQ(TestHeap::live, 0) << "every block freed once";
    }
    AttributeList* list = nullptr;
};

TEST_F(AttrListTest, TheBlockIsACountAReservedWordAndTheItems) {
    // 32 + 32 for the names, three words of 4, 2 for dictFlags, 6 for the header and 256 of data
    // make 340 with no padding.
    EXPECT_EQ(sizeof(AttributeItem), 340u);
    EXPECT_EQ(offsetof(AttributeList, items), 4u);
    // The struct already contains one item, so AttrListBlockSize takes that one off before adding
    // count items; three items need 1024 bytes.
    EXPECT_EQ(AttrListBlockSize(3), 4u + 3u * 340u);
    list = ListOf({Item("A"), Item("B")});
    EXPECT_EQ(list->count, 2);
    EXPECT_EQ(list->reserved, 0);
    EXPECT_EQ(TestHeap::live, 1) << "each insertion replaced the block";
}

TEST_F(AttrListTest, TheInsertIndexGroupsByExactNameAndOrdersGroupsIgnoringCase) {
    // Each row gives the list as it stands, the item to place and the index expected. The rows
    // without byValue show that values play no part then.
    struct Case {
        const char* what;
        std::vector<AttributeItem> list;  // empty: a NULL list
        AttributeItem item;
        int byValue;
        u16 expected;
    };
    const Case cases[] = {
        {"a NULL list", {}, Item("Class"), 0, 0},
        {"a new name between two groups", {Item("Class"), Item("Service-Type")}, Item("Filter-Id"), 0, 1},
        {"a new name before every group", {Item("Class"), Item("Service-Type")}, Item("Acct"), 0, 0},
        {"a new name after every group", {Item("Class"), Item("Service-Type")}, Item("Zeta"), 0, 2},
        {"another case goes after the group it equals",
         {Item("Class"), Item("Service-Type"), Item("Service-Type")},
         Item("service-type"),
         0,
         3},
        {"another case before a later group",
         {Item("Class"), Item("Service-Type"), Item("Zeta")},
         Item("service-type"),
         0,
         2},
        {"after its own group without byValue",
         {Item("Class", 1, 5), Item("Class", 1, 1), Item("Idle")},
         Item("Class", 1, 3),
         0,
         2},
        {"by value before the first greater",
         {Item("Class", 1, 1), Item("Class", 1, 5), Item("Idle")},
         Item("Class", 1, 3),
         1,
         1},
        {"by value after equals", {Item("Class", 1, 3), Item("Class", 1, 5)}, Item("Class", 1, 3), 1, 1},
        {"by value at a group that ends the list: the count",
         {Item("A"), Item("Class", 1, 1), Item("Class", 1, 2)},
         Item("Class", 1, 9),
         1,
         3},
        {"the group is the one at the first item of the name",
         {Item("Class", 1, 1), Item("Other"), Item("Class", 1, 0)},
         Item("Class", 1, 5),
         0,
         1},
        {"texts by value ignore case",
         {TextItem("Reply", "alpha"), TextItem("Reply", "Gamma")},
         TextItem("Reply", "beta"),
         1,
         1},
    };
    for (const Case& c : cases) {
        // ListOf would also return NULL for an empty vector; the NULL case is spelled out here.
        // The list is local, so it is freed in each round rather than by the fixture.
        AttributeList* l = c.list.empty() ? nullptr : ListOf(c.list);
        EXPECT_EQ(AttrGetInsertIndex(&c.item, l, c.byValue), c.expected) << c.what;
        AttrFreeListWith(Heap(), &l);
    }
}

TEST_F(AttrListTest, FindIsExactAndFindEqualStaysInTheGroup) {
    // Two no-value items with different lengths and bytes: they must still compare equal, since
    // the type of the item in the list decides and that type has no value to compare.
    AttributeItem none = Item("Nothing", kAttrNoValue);
    none.header.length = 0;
    AttributeItem otherNone = none;
    otherNone.header.length = 3;
    std::memcpy(otherNone.data, "xyz", 3);
    // The numbers 1 and 2 appear under Class and 2 again under Zeta, so a lookup that ignored
    // names would give a wrong index below.
    list = ListOf({Item("Class", 1, 1), Item("Class", 1, 2), none, Item("Zeta", 1, 2)});
    EXPECT_EQ(AttrFindItem("Class", list), 0);
    EXPECT_EQ(AttrFindItem("class", list), -1) << "case-sensitive";
    EXPECT_EQ(AttrFindItem("Zeta", list), 3);
    EXPECT_EQ(AttrFindItem("Class", nullptr), -1);

    AttributeItem two = Item("Class", 1, 2);
    EXPECT_EQ(AttrFindEqualItem(&two, list), 1);
    AttributeItem three = Item("Class", 1, 3);
    EXPECT_EQ(AttrFindEqualItem(&three, list), -1);
    EXPECT_EQ(AttrFindEqualItem(&otherNone, list), 2) << "a no-value instance equals any of its name";
    // Class holds a 1 at index 0, but Zeta holds only a 2, so there is no match.
    AttributeItem zeta = Item("Zeta", 1, 1);
    EXPECT_EQ(AttrFindEqualItem(&zeta, list), -1);
    EXPECT_EQ(AttrFindEqualItem(&two, nullptr), -1);
}

TEST_F(AttrListTest, FindEqualComparesByTheTypeOfTheListedItem) {
    // A number, then a no-value instance, of one name.
    AttributeItem none = Item("Mixed", kAttrNoValue);
    none.header.length = 0;
    list = ListOf({Item("Mixed", kAttrInteger, 7), none});
    AttributeItem nine = Item("Mixed", kAttrInteger, 9);
    EXPECT_EQ(AttrFindEqualItem(&nine, list), 1) << "the listed no-value instance equals any value";
    AttributeItem searchedNone = none;
    EXPECT_EQ(AttrFindEqualItem(&searchedNone, list), 1) << "the listed number 7 is compared as a number with 0";
}

TEST_F(AttrListTest, InsertionAcceptsIndicesUpToTheCountOnly) {
    const AttributeItem a = Item("A", 1, 1), b = Item("B", 1, 2), c = Item("C", 1, 3);
    EXPECT_EQ(AttrInsertItemWith(Heap(), &a, 1, &list), kAttrListRefused) << "NULL list, index 1";
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(TestHeap::live, 0);
    // B goes in first, A in front of it and C at the end, which covers an empty list, index 0 and
    // index == count.
    ASSERT_EQ(AttrInsertItemWith(Heap(), &b, 0, &list), kAttrListDone);
    ASSERT_EQ(AttrInsertItemWith(Heap(), &a, 0, &list), kAttrListDone);
    ASSERT_EQ(AttrInsertItemWith(Heap(), &c, 2, &list), kAttrListDone);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"A=1", "B=2", "C=3"}));
    AttributeList* before = list;
    // With three items the highest accepted index is 3.
    EXPECT_EQ(AttrInsertItemWith(Heap(), &c, 4, &list), kAttrListRefused) << "above the count of a list";
    EXPECT_EQ(list, before);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"A=1", "B=2", "C=3"}));
    EXPECT_EQ(TestHeap::live, 1);
}

TEST_F(AttrListTest, AFailedAllocationLeavesTheListAsItWas) {
    list = ListOf({Item("A", 1, 1), Item("B", 1, 2)});
    AttributeList* before = list;
    // From here allocations fail until failAfter is set back to -1; insertion, removal and copy
    // are each tried in that state.
    TestHeap::failAfter = 0;
    const AttributeItem c = Item("C", 1, 3);
    EXPECT_EQ(AttrInsertItemWith(Heap(), &c, 1, &list), kAttrListNoMemory);
    // The list has two items, so removal needs a smaller block and can fail; with one item it
    // would only free.
    EXPECT_EQ(AttrRemoveItemWith(Heap(), 0, &list), kAttrListNoMemory);
    bool failed = false;
    EXPECT_EQ(AttrCopyListWith(Heap(), list, &failed), nullptr);
    EXPECT_TRUE(failed);
    TestHeap::failAfter = -1;
    EXPECT_EQ(list, before);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"A=1", "B=2"}));
    EXPECT_EQ(TestHeap::live, 1);
}

TEST_F(AttrListTest, RemovingTheLastItemLeavesANullList) {
    list = ListOf({Item("A", 1, 1), Item("B", 1, 2), Item("C", 1, 3)});
    EXPECT_EQ(AttrRemoveItemWith(Heap(), 3, &list), kAttrListRefused) << "past the end";
    // Taking the middle item exercises both copies, the part before the index and the part after
    // it.
    ASSERT_EQ(AttrRemoveItemWith(Heap(), 1, &list), kAttrListDone);
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"A=1", "C=3"}));
    ASSERT_EQ(AttrRemoveItemWith(Heap(), 0, &list), kAttrListDone);
    // C is now the only item, so this call takes the path that frees the block without making
    // another.
    ASSERT_EQ(AttrRemoveItemWith(Heap(), 0, &list), kAttrListDone);
    EXPECT_EQ(list, nullptr) << "never a block of count 0";
    EXPECT_EQ(TestHeap::live, 0);
    EXPECT_EQ(AttrRemoveItemWith(Heap(), 0, &list), kAttrListRefused);
}

TEST_F(AttrListTest, CopiesAreTheirOwnBlocksAndFreeClearsThePointer) {
    list = ListOf({Item("A", 1, 1), Item("B", 1, 2)});
    // Starts as true so that the check below proves a successful copy clears it.
    bool failed = true;
    AttributeList* copy = AttrCopyListWith(Heap(), list, &failed);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(failed);
    EXPECT_NE(copy, list);
    // The whole block is compared, header words included; this works because a new block is zeroed
    // before it is filled.
    EXPECT_EQ(std::memcmp(copy, list, AttrListBlockSize(2)), 0);
    EXPECT_EQ(TestHeap::live, 2);
    AttrFreeListWith(Heap(), &copy);
    EXPECT_EQ(copy, nullptr);
    AttrFreeListWith(Heap(), &copy);  // a NULL list is left alone
    EXPECT_EQ(TestHeap::live, 1);
    EXPECT_EQ(AttrCopyListWith(Heap(), nullptr, &failed), nullptr);
    EXPECT_FALSE(failed) << "a NULL list copies as NULL without a failure";
    EXPECT_EQ(TestHeap::live, 1);
}

}  // namespace
