// Loading and saving attribute lists without the server: stored bytes
// walked within what was received, instances checked against a small
// dictionary and filed by their flags, and the save's passes compared byte
// for byte with what was loaded.
#include "model/attrlistio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/attrproperty.h"
#include "model/storestatus.h"
#include "testing/testheap.h"

namespace {

using Bytes = std::vector<u8>;

// "01 00 ..." as bytes.
Bytes Hex(const char* text) {
    Bytes out;
    unsigned v = 0;
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') continue;
        // Two digits make a byte: "2c" is 2 * 16 + 12 = 44. Setting bit 0x20 turns an upper-case
        // letter into lower case, so both cases are read. Spaces may stand anywhere, which lets
        // the tests group headers and values.
        v = v * 16 + unsigned(*p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10);
        if (++n == 2) out.push_back(u8(v)), v = 0, n = 0;
    }
    return out;
}

int TestInsert(const AttributeItem* item, u16 index, AttributeList** list) {
    // AttrLoadProperty accepts only 1 as success, so a refused index and a lack of memory both
    // become 0.
    return AttrInsertItemWith(&TestHeap::kAllocator, item, index, list) == kAttrListDone ? 1 : 0;
}

// The dictionary of these tests: Class return-only with no named values,
// Service-Type in both lists with named values, NAS-Port-Type check-only,
// Tunnel-Type in the tunnel list, Filter-Id return-only text.
struct Dictionary {
    DictAttrTable* attrs;
    DictValueTable* values;
    // The array sizes, the counts and the sizes passed to calloc must agree: five attributes and
    // three named values. A new entry means changing all of them.
    Dictionary() {
        const DictAttr a[] = {{"Class", 25, 10, kDictReturnList | kDictReturnListMulti, 0},
                              {"Filter-Id", 11, 0, kDictReturnList | kDictReturnListMulti, 0},
                              {"NAS-Port-Type", 61, 1, kDictCheckList, 0},
                              {"Service-Type", 6, 1, kDictCheckList | kDictReturnList, 0},
                              {"Tunnel-Type", 64, 1, kDictTunnelList, 0}};
        const DictValue v[] = {
            {"Service-Type", "Login", 1, 0}, {"Service-Type", "Framed", 2, 0}, {"Tunnel-Type", "L2TP", 3, 0}};
        attrs = static_cast<DictAttrTable*>(std::calloc(1, DictAttrTableSize(5)));
        values = static_cast<DictValueTable*>(std::calloc(1, DictValueTableSize(3)));
        attrs->count = 5;
        values->count = 3;
        std::memcpy(attrs->entries, a, sizeof a);
        std::memcpy(values->entries, v, sizeof v);
        // Needs both tables filled. Service-Type and Tunnel-Type have named values here;
        // NAS-Port-Type has none, so its values are not checked against names.
        DictMarkValuedAttrs(attrs, values);
    }
    ~Dictionary() {
        std::free(attrs);
        std::free(values);
    }
};

struct Written {
    std::string name;
    Bytes value;
};

struct Writer {
    std::vector<Written> writes;
    int failAt = -1;  // the write (from 0) that fails with status 3
    // Has the signature of AttrPropertyWriter; self is the context that Save passes on.
    static u16 Write(void* self, const char* name, const u8* value, u16 size) {
        auto* w = static_cast<Writer*>(self);
        // The failing write is not recorded, and failAt is reset so that a second save with the
        // same writer goes through.
        if (int(w->writes.size()) == w->failAt) {
            w->failAt = -1;
            return 3;
        }
        // The bytes are copied because the save reuses its buffer for the next property.
        w->writes.push_back({name, Bytes(value, value + size)});
        return 0;
    }
};

struct AttrListIoTest : ::testing::Test {
    void SetUp() override {
        TestHeap::Reset();
        // All three lists start as NULL, the form of an empty list. The profile class sends 0x20
        // instances to the return list; the tunnel test changes the class before it loads.
        std::memset(&object, 0, sizeof object);
        std::strcpy(object.className, "++a-Profile");
        std::strcpy(object.objectName, "DIAL");
    }
    void TearDown() override {
        // Every list is released first, so any block still live belongs to a list that was
        // replaced without being freed.
        for (AttributeList** l : {&object.checkList, &object.returnList, &object.tunnelList})
            AttrFreeListWith(&TestHeap::kAllocator, l);
        EXPECT_EQ(TestHeap::live, 0);
    }
    // Loads one property from exactly its bytes (a block of that size, so
    // nothing past it can be read unnoticed by a sanitizer).
    u16 Load(const char* name, const Bytes& value) {
        std::vector<u8> exact(value);
        // The made hook is left out, which the loader allows.
        const AttrLoadHooks hooks = {TestInsert, nullptr, nullptr};
        return AttrLoadProperty(&object, name, exact.data(), u32(exact.size()), dict.attrs, dict.values, &hooks);
    }
    u16 Save(Writer* writer) {
        std::vector<u8> buffer(kAttrPropertyMax);
        return AttrWriteLists(&object, buffer.data(), Writer::Write, writer);
    }
    // "name/state/flags" of a list's items.
    static std::vector<std::string> Items(const AttributeList* list) {
        std::vector<std::string> out;
        for (u32 i = 0; i < AttrListCount(list); ++i) {
            const AttributeItem& it = list->items[i];
            char b[96];
            // State and flags are printed in hex: "Class/4/11" is an item with state 0x04 and
            // stored flags 0x11.
            std::snprintf(b, sizeof b, "%s/%x/%x", it.name, unsigned(it.state), unsigned(it.header.flags));
            out.push_back(b);
        }
        return out;
    }
    bool NoMarks() const {
        // All three lists are searched because gathering for one list also marks items in the
        // later ones.
        for (const AttributeList* l : {object.checkList, object.returnList, object.tunnelList})
            for (u32 i = 0; i < AttrListCount(l); ++i)
                if (l->items[i].state & kAttrStateWritten) return false;
        return true;
    }
    Dictionary dict;
    EditedObject object;
};

// Two check instances and one return instance of Class, two Filter-Ids and
// a Service-Type, as the server holds them.
const char kClass[] = "03 00 00 00  0a 00 02 00 11 00 01 02  0a 00 01 00 11 00 03  0a 00 01 00 21 00 04";
// A count of 2, then per instance type, length and flags as 16-bit words, low byte first, and the
// data: "abc" with its terminator is 4 bytes, "z" is 2. That makes 4 + 10 + 8 = 22 bytes.
const char kFilterId[] = "02 00 00 00  00 00 04 00 21 00 61 62 63 00  00 00 02 00 21 00 7a 00";
// One instance of type 1 with 4 data bytes holding 2, which the dictionary names Framed.
const char kServiceType[] = "01 00 00 00  01 00 04 00 21 00 02 00 00 00";

// The stored order already has check instances before return ones and names in ascending order, so
// the save can reproduce the input exactly.
TEST_F(AttrListIoTest, AProfileRoundTripsByteForByte) {
    ASSERT_EQ(Load("Class", Hex(kClass)), 0);
    ASSERT_EQ(Load("Filter-Id", Hex(kFilterId)), 0);
    ASSERT_EQ(Load("Service-Type", Hex(kServiceType)), 0);
    EXPECT_EQ(Items(object.checkList), (std::vector<std::string>{"Class/4/11", "Class/4/11"}))
        << "Class is not allowed in the check list: 0x04, kept in its list";
    EXPECT_EQ(Items(object.returnList),
              (std::vector<std::string>{"Class/0/21", "Filter-Id/0/21", "Filter-Id/0/21", "Service-Type/0/21"}));
    EXPECT_EQ(object.tunnelList, nullptr);
    EXPECT_STREQ(object.returnList->items[3].valueName, "Framed");
    EXPECT_EQ(object.returnList->items[3].number, 6u);
    EXPECT_EQ(object.checkList->items[1].header.length, 1);
    // The second check instance is still the second in its list, which shows that loading keeps
    // the stored order within a name.
    EXPECT_EQ(object.checkList->items[1].data[0], 3);

    Writer writer;
    ASSERT_EQ(Save(&writer), 0);
    ASSERT_EQ(writer.writes.size(), 3u);
    EXPECT_EQ(writer.writes[0].name, "Class");
    // The check pass starts Class and also takes its return instance, so the return pass finds
    // that item marked and does not write Class again.
    EXPECT_EQ(writer.writes[0].value, Hex(kClass)) << "one property, count 3, check instances first";
    EXPECT_EQ(writer.writes[1].name, "Filter-Id");
    EXPECT_EQ(writer.writes[1].value, Hex(kFilterId));
    EXPECT_EQ(writer.writes[2].name, "Service-Type");
    EXPECT_EQ(writer.writes[2].value, Hex(kServiceType));
    EXPECT_TRUE(NoMarks());
}

TEST_F(AttrListIoTest, InstancesAreFiledByTheirStoredFlags) {
    // 0x01 only: dropped; 0x31: the check list (0x10 first).
    ASSERT_EQ(Load("Service-Type", Hex("03 00 00 00  01 00 04 00 01 00 01 00 00 00  01 00 04 00 31 00 01 00 00 00"
                                       "  01 00 04 00 21 00 09 00 00 00")),
              0);
    EXPECT_EQ(Items(object.checkList), (std::vector<std::string>{"Service-Type/0/31"}));
    EXPECT_EQ(Items(object.returnList), (std::vector<std::string>{"Service-Type/10/21"}))
        << "9 is none of the named values";
    ASSERT_EQ(Load("NAS-Port-Type", Hex("01 00 00 00  01 00 04 00 21 00 00 00 00 00")), 0);
    // NAS-Port-Type was loaded later but sorts before Service-Type, so it is inserted in front.
    EXPECT_EQ(Items(object.returnList), (std::vector<std::string>{"NAS-Port-Type/4/21", "Service-Type/10/21"}));

    Writer writer;
    ASSERT_EQ(Save(&writer), 0);
    ASSERT_EQ(writer.writes.size(), 2u);
    // Service-Type comes first although it is second in the return list: it also has a check item,
    // and the check pass runs before the return pass.
    EXPECT_EQ(writer.writes[0].name, "Service-Type");
    EXPECT_EQ(writer.writes[0].value, Hex("02 00 00 00  01 00 04 00 31 00 01 00 00 00  01 00 04 00 21 00 09 00 00 00"))
        << "the 0x01-only instance is gone";
    EXPECT_EQ(writer.writes[1].name, "NAS-Port-Type");
    EXPECT_EQ(writer.writes[1].value, Hex("01 00 00 00  01 00 04 00 21 00 00 00 00 00"))
        << "a wrong-list instance is saved back into its list";
}

TEST_F(AttrListIoTest, ATunnelsReturnFlagMeansItsTunnelList) {
    // Must be set before loading, since the class name decides where a 0x20 instance goes.
    std::strcpy(object.className, "++p-Tunnel");
    // Stored with the 0x20 instance first; the save puts the check instance in front, so this
    // value does not come back in its original order.
    ASSERT_EQ(Load("Tunnel-Type", Hex("02 00 00 00  01 00 04 00 21 00 03 00 00 00  01 00 04 00 11 00 03 00 00 00")), 0);
    EXPECT_EQ(Items(object.tunnelList), (std::vector<std::string>{"Tunnel-Type/0/21"}));
    EXPECT_EQ(Items(object.checkList), (std::vector<std::string>{"Tunnel-Type/4/11"}));
    EXPECT_EQ(object.returnList, nullptr);
    EXPECT_STREQ(object.tunnelList->items[0].valueName, "L2TP");
    Writer writer;
    ASSERT_EQ(Save(&writer), 0);
    ASSERT_EQ(writer.writes.size(), 1u);
    EXPECT_EQ(writer.writes[0].value, Hex("02 00 00 00  01 00 04 00 11 00 03 00 00 00  01 00 04 00 21 00 03 00 00 00"))
        << "check instances first, then the tunnel list's";
}

TEST_F(AttrListIoTest, ValidationMarksWhatTheDictionaryDoesNotAllow) {
    // Each row loads one property with a single instance and names the state, number and type that
    // validation must leave in the item.
    struct Case {
        const char* what;
        const char* name;
        const char* value;
        u32 state;
        u32 number;
        u32 type;
    };
    // State 0x06 in the wrong-list row is 0x04 and 0x02 together: the list check does not stop the
    // type check. A type that differs does stop the value check, so the 0x78 in those rows never
    // adds 0x10.
    const Case cases[] = {
        {"unknown name: its stored type", "Vendor-X", "01 00 00 00  0d 00 04 00 21 00 01 02 03 04", 0x01, 0, 13},
        {"list allowed, named value", "Service-Type", "01 00 00 00  01 00 04 00 11 00 01 00 00 00", 0, 6, 1},
        {"not a named value", "Service-Type", "01 00 00 00  01 00 04 00 21 00 07 00 00 00", 0x10, 6, 1},
        {"Echo: no value of its own", "Service-Type", "01 00 00 00  01 00 00 00 29 00", 0, 6, 1},
        {"type differs: no value check", "Service-Type", "01 00 00 00  00 00 02 00 21 00 78 00", 0x02, 6, 1},
        {"wrong list and type", "NAS-Port-Type", "01 00 00 00  00 00 02 00 21 00 78 00", 0x06, 61, 1},
        {"tunnel attribute in a return list", "Tunnel-Type", "01 00 00 00  01 00 04 00 21 00 03 00 00 00", 0, 64, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Load(c.name, Hex(c.value)), 0) << c.what;
        // Every row has one instance, so just one of the two lists is filled, and either may be
        // the one.
        AttributeList* list = object.checkList ? object.checkList : object.returnList;
        ASSERT_EQ(AttrListCount(list), 1u) << c.what;
        EXPECT_EQ(list->items[0].state, c.state) << c.what;
        EXPECT_EQ(list->items[0].number, c.number) << c.what;
        EXPECT_EQ(list->items[0].type, c.type) << c.what;
        // Both lists are emptied so that the next row again finds its item at index 0.
        AttrFreeListWith(&TestHeap::kAllocator, &object.checkList);
        AttrFreeListWith(&TestHeap::kAllocator, &object.returnList);
    }
    // Without a dictionary every instance is unknown.
    std::vector<u8> v = Hex(kServiceType);
    const AttrLoadHooks hooks = {TestInsert, nullptr, nullptr};
    // State 1 alone: with the name not found, neither the list nor the value is checked, and the
    // item is still filed by its flags.
    ASSERT_EQ(AttrLoadProperty(&object, "Service-Type", v.data(), u32(v.size()), nullptr, nullptr, &hooks), 0);
    EXPECT_EQ(Items(object.returnList), (std::vector<std::string>{"Service-Type/1/21"}));
}

TEST_F(AttrListIoTest, TheWalkNeverPassesTheBytesReceived) {
    // Each row declares more than it contains or contains nothing usable. The load still returns
    // 0; only the number of items tells how far the walk came.
    struct Case {
        const char* what;
        const char* value;
        u32 items;
    };
    // The walk stops at the first instance that does not fit. In the row with a length past the
    // bytes, the second header claims 9 data bytes where 2 are left, so only the first instance
    // becomes an item.
    const Case cases[] = {
        {"fewer than 4 bytes", "01 00 00", 0},
        {"count 0", "00 00 00 00  01 00 04 00 21 00 01 00 00 00", 0},
        {"a count past the instances", "05 00 00 00  01 00 04 00 21 00 01 00 00 00", 1},
        {"a length past the bytes", "02 00 00 00  01 00 04 00 21 00 01 00 00 00  01 00 09 00 21 00 01 02", 1},
        {"a header cut short", "02 00 00 00  01 00 04 00 21 00 01 00 00 00  01 00 04", 1},
        {"a length of 0xFFFF", "01 00 00 00  01 00 ff ff 21 00 01", 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Load("Service-Type", Hex(c.value)), 0) << c.what;
        EXPECT_EQ(AttrListCount(object.returnList), c.items) << c.what;
        AttrFreeListWith(&TestHeap::kAllocator, &object.returnList);
    }
}

TEST_F(AttrListIoTest, DataBeyondWhatAnItemHoldsIsNeitherReadNorWrittenPastIt) {
    // The length bytes 2c 01 are 0x012C, which is 300.
    Bytes value = Hex("01 00 00 00  0a 00 2c 01 21 00");  // 300 data bytes
    // The value at each offset below 256 is the offset itself, so byte 253 would read as 253 if it
    // had been copied; the zero expected below shows that it was not.
    for (int i = 0; i < 300; ++i) value.push_back(u8(i));
    ASSERT_EQ(Load("Class", value), 0);
    ASSERT_EQ(AttrListCount(object.returnList), 1u);
    const AttributeItem& item = object.returnList->items[0];
    EXPECT_EQ(item.header.length, 300) << "the header keeps the stored length";
    EXPECT_EQ(item.data[252], u8(252));
    EXPECT_EQ(item.data[253], 0) << "only 253 bytes are held";

    Writer writer;
    ASSERT_EQ(Save(&writer), 0);
    ASSERT_EQ(writer.writes.size(), 1u);
    // The save writes fd, which is 253, in place of the stored 300, so the header matches the data
    // that follows it.
    Bytes expected = Hex("01 00 00 00  0a 00 fd 00 21 00");
    // The first 10 bytes skipped are the 4 in front of the instances and the 6 of the instance
    // header.
    expected.insert(expected.end(), value.begin() + 10, value.begin() + 10 + 253);
    EXPECT_EQ(writer.writes[0].value, expected) << "the length written is the bytes written";
}

TEST_F(AttrListIoTest, InheritedItemsAreMarkedButNeverWritten) {
    ASSERT_EQ(Load("Class", Hex(kClass)), 0);
    AttributeItem inherited = object.returnList->items[0];
    inherited.state = kAttrStateInherited;
    // A data byte that occurs nowhere in kClass, so the comparison below would fail if this item
    // were written.
    inherited.data[0] = 0x55;
    // Placed in front of the own Class item, so the save meets the inherited one first and must
    // pass over it without starting a property.
    ASSERT_EQ(TestInsert(&inherited, 0, &object.returnList), 1);
    // An inherited item whose name has no own item in any list: nothing starts its property, so
    // none is written.
    AttributeItem alone = inherited;
    std::strcpy(alone.name, "Idle-Timeout");
    ASSERT_EQ(TestInsert(&alone, 2, &object.returnList), 1);
    Writer writer;
    ASSERT_EQ(Save(&writer), 0);
    ASSERT_EQ(writer.writes.size(), 1u) << "no property of only inherited instances";
    EXPECT_EQ(writer.writes[0].value, Hex(kClass));
    EXPECT_TRUE(NoMarks());
    // The mark set while Class was gathered is gone, and the inherited bit has survived the
    // clearing.
    EXPECT_EQ(object.returnList->items[0].state, kAttrStateInherited);
}

TEST_F(AttrListIoTest, AFailedWriteClearsTheMarksSoTheNextSaveWritesEverything) {
    ASSERT_EQ(Load("Class", Hex(kClass)), 0);
    ASSERT_EQ(Load("Filter-Id", Hex(kFilterId)), 0);
    ASSERT_EQ(Load("Service-Type", Hex(kServiceType)), 0);
    Writer writer;
    // Class is write 0 and succeeds, Filter-Id is write 1 and fails, and Service-Type is then not
    // tried.
    writer.failAt = 1;
    EXPECT_EQ(Save(&writer), 3);
    EXPECT_EQ(writer.writes.size(), 1u);
    EXPECT_TRUE(NoMarks());
    writer.writes.clear();
    ASSERT_EQ(Save(&writer), 0);
    // Class is among the three again although the first save had already written it: a retry
    // starts from the beginning.
    ASSERT_EQ(writer.writes.size(), 3u);
    EXPECT_EQ(writer.writes[0].value, Hex(kClass));
}

TEST_F(AttrListIoTest, AnInstanceThatDoesNotFitItsPropertyFailsTheSave) {
    // 138 instances of 6 + 253 bytes fit into 35,840 bytes, the 139th not.
    AttributeItem big = {};
    std::strcpy(big.name, "Class");
    // 253 data bytes is the most an item holds, so each instance takes its full 259 bytes.
    big.header = {10, 253, 0x21};
    AttributeItem small = big;
    // Sorts and stands before Class, so its property is written before the one that overflows.
    std::strcpy(small.name, "A-First");
    small.header.length = 1;
    ASSERT_EQ(TestInsert(&small, 0, &object.returnList), 1);
    for (int i = 0; i < 138; ++i) ASSERT_EQ(TestInsert(&big, u16(1 + i), &object.returnList), 1);
    Writer writer;
    ASSERT_EQ(Save(&writer), 0);
    ASSERT_EQ(writer.writes.size(), 2u);
    // 4 + 138 * 259 = 35,746 bytes. One more instance would make 36,005, past the 35,840 that a
    // property may have.
    EXPECT_EQ(writer.writes[1].value.size(), 4u + 138u * 259u);

    ASSERT_EQ(TestInsert(&big, 1, &object.returnList), 1);
    writer.writes.clear();
    // The item that does not fit is found while gathering, before the writer is called for Class;
    // A-First has been written by then and stays written.
    EXPECT_EQ(Save(&writer), kStoreOutOfMemory);
    ASSERT_EQ(writer.writes.size(), 1u) << "nothing of the property that does not fit";
    EXPECT_EQ(writer.writes[0].name, "A-First");
    // The failure comes when all 139 Class items have been marked, so this also covers clearing
    // after an incomplete property.
    EXPECT_TRUE(NoMarks());
}

TEST_F(AttrListIoTest, AFailedInsertionSkipsTheRestOfThePropertyAndIsReturned) {
    ASSERT_EQ(Load("Filter-Id", Hex(kFilterId)), 0);
    // The list made by the first load is still there when allocations begin to fail, so the test
    // can show that it is left intact.
    TestHeap::failAfter = 0;
    // The first Class instance goes to the check list and fails there; the return instance behind
    // it is not tried, so Class appears in neither list.
    EXPECT_EQ(Load("Class", Hex(kClass)), 0x65);
    TestHeap::failAfter = -1;
    EXPECT_EQ(object.checkList, nullptr);
    EXPECT_EQ(Items(object.returnList), (std::vector<std::string>{"Filter-Id/0/21", "Filter-Id/0/21"}));
}

TEST_F(AttrListIoTest, TheMadeHookSeesEveryInstanceAndNamesAreCut) {
    struct Seen {
        std::vector<std::string> names;
        // The hook gets the item through its context pointer and copies the name, because the item
        // is a local of the loader's loop.
        static void Made(void* self, const AttributeItem* item) {
            static_cast<Seen*>(self)->names.push_back(item->name);
        }
    } seen;
    // The first four bytes are two 16-bit words, the count 2 and then 7. The first instance has
    // flags 0x01 and belongs to no list; the second has 0x21.
    std::vector<u8> v = Hex("02 00 07 00  01 00 04 00 01 00 01 00 00 00  01 00 04 00 21 00 01 00 00 00");
    const AttrLoadHooks hooks = {TestInsert, Seen::Made, &seen};
    // 40 characters against a 32-byte name field: 31 are kept, followed by the terminator.
    const std::string longName(40, 'N');
    ASSERT_EQ(AttrLoadProperty(&object, longName.c_str(), v.data(), u32(v.size()), dict.attrs, dict.values, &hooks), 0);
    EXPECT_EQ(seen.names, (std::vector<std::string>(2, std::string(31, 'N')))) << "dropped ones are made too";
    ASSERT_EQ(AttrListCount(object.returnList), 1u);
    EXPECT_EQ(object.returnList->items[0].dictFlags, 7) << "w1 of the stored value";
}

}  // namespace
