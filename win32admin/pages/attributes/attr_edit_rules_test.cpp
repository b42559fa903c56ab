// The Add and Change attribute rules as tables over one fixture dictionary
// (own, inherited, subtracted and overriding instances; single-valued,
// multi-valued, orderable, Echo and Default): each row an operation with
// the list, outcome, message and position it must give, and after every
// row the mirrored panel lines are the formatted instances. The size limit
// at exactly 35,840 bytes in each list kind.
#include "attributes/attr_edit_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/attredit_fixture.h"

namespace {

using namespace attrtest;

Dict& TheDict() { return SharedDict(); }

const char* OutcomeName(AttrEditOutcome o) {
    switch (o) {
        case kAttrEditApplied: return "applied";
        case kAttrEditUnchanged: return "unchanged";
        case kAttrEditRefused: return "refused";
        case kAttrEditFailed: return "failed";
    }
    return "?";
}

// One operation of a table: the list before, what is done, what it gives.
struct Row {
    const char* what;
    u16 kind;
    std::vector<AttributeItem> before;
    AttributeItem item;  // Add: the new instance; Change: the changed copy of `current`
    u16 current;         // Change only
    bool echo;           // Add: an Echo instance; Change: Echo wanted
    bool box;            // the Default or Echo box
    AttrEditOutcome outcome;
    u16 message;
    u16 position;
    std::vector<std::string> after;
};

struct EditRulesTest : ::testing::Test {
    EditedObject object = {};
    MirroredLines mirror;
    void SetUp() override { TestHeap::Reset(); }
    void TearDown() override {
        for (AttributeList** l : {&object.checkList, &object.returnList, &object.tunnelList})
            AttrFreeListWith(&TestHeap::kAllocator, l);
        EXPECT_EQ(TestHeap::live, 0) << "every block freed once";
    }
    AttributeList** Take(u16 kind, const std::vector<AttributeItem>& items) {
        AttributeList** list = AttrKindList(&object, kind);
        AttrFreeListWith(&TestHeap::kAllocator, list);
        *list = ListOf(items);
        mirror.Fill(*list);
        return list;
    }
    AttrEditTarget Target(u16 kind) { return {&object, kind, TheDict().attrs(), &mirror.ops}; }
    // Each row from its list before: outcome, message, position, the list
    // after, and the mirrored lines.
    template <size_t N, typename Apply>
    void RunRows(const Row (&rows)[N], Apply apply) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            AttributeList** list = Take(row.kind, row.before);
            const AttrEditResult r = apply(row, TheDict().Entry(row.item.name));
            EXPECT_STREQ(OutcomeName(r.outcome), OutcomeName(row.outcome));
            EXPECT_EQ(r.message, row.message);
            if (row.outcome == kAttrEditApplied) {
                EXPECT_EQ(r.position, row.position);
            }
            EXPECT_EQ(Describe(*list), row.after);
            EXPECT_EQ(mirror.Mismatch(*list), "");
        }
    }
};

AttributeItem Echo(AttributeItem item) { return WithFlags(item, kAttrFlagEcho); }

TEST_F(EditRulesTest, AddTable) {
    const u16 Rl = kAttrListReturn, Cl = kAttrListCheck, Tl = kAttrListTunnel;
    const Row rows[] = {
        {"single-valued over own", Rl, {I("Session-Timeout", "600")}, I("Session-Timeout", "300"), 0, false, false,
         kAttrEditRefused, 1108, 0, {"Session-Timeout=600"}},
        {"single-valued over inherited: replaced in place, overriding", Rl,
         {I("Class", "50"), Inherited(I("Session-Timeout", "600"))}, I("Session-Timeout", "300"), 0, false, false,
         kAttrEditApplied, 0, 1, {"Class=0x50", "Session-Timeout=300 s200"}},
        {"single-valued over subtracted", Rl, {Subtracted(I("Session-Timeout", "600"))}, I("Session-Timeout", "300"),
         0, false, false, kAttrEditApplied, 0, 0, {"Session-Timeout=300 s200"}},
        {"single-valued tunnel attribute over own", Tl, {I("Tunnel-Type", "3")}, I("Tunnel-Type", "1"), 0, false,
         false, kAttrEditRefused, 1108, 0, {"Tunnel-Type=3"}},
        {"equal to an inherited multi-valued instance: it becomes own, nothing added", Rl,
         {Inherited(I("Filter-Id", "a")), Inherited(I("Filter-Id", "b"))}, I("Filter-Id", "b"), 0, false, false,
         kAttrEditApplied, 0, 1, {"Filter-Id=a s100", "Filter-Id=b s200"}},
        {"equal to a subtracted instance: in effect again, overriding", Rl, {Subtracted(I("Filter-Id", "a"))},
         I("Filter-Id", "a"), 0, false, false, kAttrEditApplied, 0, 0, {"Filter-Id=a s200"}},
        {"equal to an own instance: it stays as it is", Rl, {I("Filter-Id", "a")}, I("Filter-Id", "a"), 0, false,
         false, kAttrEditApplied, 0, 0, {"Filter-Id=a"}},
        {"equal in the return list loses Echo", Rl, {Echo(I("Filter-Id", "a"))}, I("Filter-Id", "a"), 0, false, false,
         kAttrEditApplied, 0, 0, {"Filter-Id=a"}},
        {"second value of a non-orderable attribute goes in value order", Rl,
         {I("Filter-Id", "b"), I("Filter-Id", "d"), I("Session-Timeout", "1")}, I("Filter-Id", "c"), 0, false, false,
         kAttrEditApplied, 0, 1, {"Filter-Id=b", "Filter-Id=c", "Filter-Id=d", "Session-Timeout=1"}},
        {"a new name goes between the groups", Rl, {I("Class", "50"), I("Session-Timeout", "1")},
         I("Filter-Id", "x"), 0, false, false, kAttrEditApplied, 0, 1,
         {"Class=0x50", "Filter-Id=x", "Session-Timeout=1"}},
        {"orderable with only inherited instances: they all leave", Rl,
         {I("Filter-Id", "f"), Inherited(I("Reply-Message", "x")), Inherited(I("Reply-Message", "y")),
          I("Session-Timeout", "1")},
         I("Reply-Message", "z"), 0, false, false, kAttrEditApplied, 0, 1,
         {"Filter-Id=f", "Reply-Message=z s200", "Session-Timeout=1"}},
        {"orderable after an own overriding group: appended, overriding", Rl,
         {Overriding(I("Reply-Message", "x")), Overriding(I("Reply-Message", "y"))}, I("Reply-Message", "a"), 0,
         false, false, kAttrEditApplied, 0, 2, {"Reply-Message=x s200", "Reply-Message=y s200", "Reply-Message=a s200"}},
        {"orderable own group: appended after it, not by value", Rl,
         {I("Reply-Message", "x"), I("Reply-Message", "y")}, I("Reply-Message", "a"), 0, false, false,
         kAttrEditApplied, 0, 2, {"Reply-Message=x", "Reply-Message=y", "Reply-Message=a"}},
        {"orderable: inherited after the overriding stop stay", Rl,
         {Inherited(I("Reply-Message", "w")), Overriding(I("Reply-Message", "x")), Inherited(I("Reply-Message", "y"))},
         I("Reply-Message", "z"), 0, false, false, kAttrEditApplied, 0, 2,
         {"Reply-Message=x s200", "Reply-Message=y s100", "Reply-Message=z s200"}},
        {"Echo over an own single-valued instance: replaced without 1108", Rl, {I("Callback-Number", "555")},
         I("Callback-Number", "777"), 0, true, true, kAttrEditApplied, 0, 0, {"Callback-Number= f9"}},
        {"Echo over an inherited instance overrides it", Rl, {Inherited(I("Callback-Number", "555"))},
         I("Callback-Number", "555"), 0, true, true, kAttrEditApplied, 0, 0, {"Callback-Number= s200 f9"}},
        {"Echo without an instance joins the list", Rl, {I("Class", "50")}, I("Callback-Number", "1"), 0, true, true,
         kAttrEditApplied, 0, 0, {"Callback-Number= f9", "Class=0x50"}},
        {"Default on a multi-valued check attribute: the new one alone has it", Cl,
         {WithFlags(I("Filter-Id", "a"), kAttrFlagDefault), WithFlags(I("Filter-Id", "b"), kAttrFlagDefault)},
         I("Filter-Id", "c"), 0, false, true, kAttrEditApplied, 0, 2, {"Filter-Id=a", "Filter-Id=b", "Filter-Id=c f5"}},
        {"Default unchecked: no mark", Cl, {}, I("Callback-Number", "1"), 0, false, false, kAttrEditApplied, 0, 0,
         {"Callback-Number=1"}},
        {"Default over an inherited single-valued check instance", Cl, {Inherited(I("Callback-Number", "1"))},
         I("Callback-Number", "2"), 0, false, true, kAttrEditApplied, 0, 0, {"Callback-Number=2 s200 f5"}},
        {"Default follows the box on an equal instance", Cl, {I("Filter-Id", "a"), I("Filter-Id", "b")},
         I("Filter-Id", "b"), 0, false, true, kAttrEditApplied, 0, 1, {"Filter-Id=a", "Filter-Id=b f5"}},
        {"multi-valued tunnel attribute by value", Tl, {I("Tunnel-Preference", "5")}, I("Tunnel-Preference", "2"), 0,
         false, false, kAttrEditApplied, 0, 0, {"Tunnel-Preference=2", "Tunnel-Preference=5"}},
    };
    RunRows(rows, [&](const Row& row, const DictAttr& attr) {
        return AttrApplyAdd(Target(row.kind), attr, row.item, row.echo, row.box);
    });
}

TEST_F(EditRulesTest, DefaultMarksOfOtherLinesAreReported) {
    AttributeList** list = Take(kAttrListCheck, {WithFlags(I("Filter-Id", "a"), kAttrFlagDefault)});
    AttrEditResult r = AttrApplyAdd(Target(kAttrListCheck), TheDict().Entry("Filter-Id"), I("Filter-Id", "b"), false, true);
    EXPECT_TRUE(r.marksChanged) << "line 0 lost its *";
    r = AttrApplyAdd(Target(kAttrListCheck), TheDict().Entry("Filter-Id"), I("Filter-Id", "c"), false, false);
    EXPECT_FALSE(r.marksChanged);
    EXPECT_EQ(Describe(*list), (std::vector<std::string>{"Filter-Id=a", "Filter-Id=b f5", "Filter-Id=c"}));
}

TEST_F(EditRulesTest, ChangeTable) {
    const u16 Rl = kAttrListReturn, Cl = kAttrListCheck, Tl = kAttrListTunnel;
    const Row rows[] = {
        {"own single-valued, untouched", Rl, {I("Session-Timeout", "600")}, I("Session-Timeout", "600"), 0, false,
         false, kAttrEditUnchanged, 0, 0, {"Session-Timeout=600"}},
        {"own single-valued, new value", Rl, {I("Session-Timeout", "600")}, I("Session-Timeout", "300"), 0, false,
         false, kAttrEditApplied, 0, 0, {"Session-Timeout=300"}},
        {"inherited single-valued, untouched: the user's own, overriding", Rl,
         {Inherited(I("Session-Timeout", "600"))}, Inherited(I("Session-Timeout", "600")), 0, false, false,
         kAttrEditApplied, 0, 0, {"Session-Timeout=600 s200"}},
        {"inherited single-valued, new value", Rl, {Inherited(I("Session-Timeout", "600"))},
         Inherited(I("Session-Timeout", "300")), 0, false, false, kAttrEditApplied, 0, 0, {"Session-Timeout=300 s200"}},
        {"inherited single-valued check attribute, untouched", Cl, {Inherited(I("Callback-Number", "1"))},
         Inherited(I("Callback-Number", "1")), 0, false, false, kAttrEditApplied, 0, 0, {"Callback-Number=1 s200"}},
        {"Echo wanted on an own instance keeps its value", Rl, {I("Callback-Number", "555")},
         I("Callback-Number", "555"), 0, true, true, kAttrEditApplied, 0, 0, {"Callback-Number=555 f9"}},
        {"Echo wanted on an inherited instance overrides it", Rl, {Inherited(I("Callback-Number", "555"))},
         Inherited(I("Callback-Number", "555")), 0, true, true, kAttrEditApplied, 0, 0, {"Callback-Number=555 s200 f9"}},
        {"Echo kept: nothing to do", Rl, {Echo(I("Callback-Number", "555"))}, Echo(I("Callback-Number", "555")), 0,
         true, true, kAttrEditUnchanged, 0, 0, {"Callback-Number=555 f9"}},
        {"Echo given up for a new value", Rl, {Echo(I("Callback-Number", "555"))}, Echo(I("Callback-Number", "777")), 0,
         false, false, kAttrEditApplied, 0, 0, {"Callback-Number=777"}},
        {"own multi-valued: the new value goes in value order", Rl,
         {I("Filter-Id", "a"), I("Filter-Id", "c"), I("Session-Timeout", "1")}, I("Filter-Id", "d"), 0, false, false,
         kAttrEditApplied, 0, 1, {"Filter-Id=c", "Filter-Id=d", "Session-Timeout=1"}},
        {"equal to another own instance: 1126, nothing changes", Rl, {I("Filter-Id", "a"), I("Filter-Id", "c")},
         I("Filter-Id", "c"), 0, false, false, kAttrEditRefused, 1126, 0, {"Filter-Id=a", "Filter-Id=c"}},
        {"own multi-valued, untouched", Rl, {I("Filter-Id", "a"), I("Filter-Id", "c")}, I("Filter-Id", "c"), 1, false,
         false, kAttrEditUnchanged, 0, 0, {"Filter-Id=a", "Filter-Id=c"}},
        {"inherited multi-valued: subtracted, and the new value added", Rl,
         {Inherited(I("Filter-Id", "a")), Inherited(I("Filter-Id", "c"))}, Inherited(I("Filter-Id", "b")), 0, false,
         false, kAttrEditApplied, 0, 1, {"Filter-Id=a f2", "Filter-Id=b", "Filter-Id=c s100"}},
        {"overriding multi-valued: the profile's value comes back beside the new one", Rl,
         {Overriding(I("Filter-Id", "c"))}, Overriding(I("Filter-Id", "a")), 0, false, false, kAttrEditApplied, 0, 0,
         {"Filter-Id=a", "Filter-Id=c s100"}},
        {"equal to an inherited instance: it becomes own, cur leaves", Rl,
         {I("Filter-Id", "a"), Inherited(I("Filter-Id", "c"))}, I("Filter-Id", "c"), 0, false, false,
         kAttrEditApplied, 0, 0, {"Filter-Id=c s200"}},
        {"equal to a subtracted instance while cur is inherited: cur is subtracted", Rl,
         {Inherited(I("Filter-Id", "a")), Subtracted(I("Filter-Id", "c"))}, Inherited(I("Filter-Id", "c")), 0, false,
         false, kAttrEditApplied, 0, 1, {"Filter-Id=a f2", "Filter-Id=c"}},
        {"orderable, all inherited: they leave, the new value overrides", Rl,
         {Inherited(I("Reply-Message", "x")), Inherited(I("Reply-Message", "y")), I("Session-Timeout", "1")},
         Inherited(I("Reply-Message", "z")), 1, false, false, kAttrEditApplied, 0, 0,
         {"Reply-Message=z s200", "Session-Timeout=1"}},
        {"orderable own: replaced in place", Rl, {I("Reply-Message", "x"), I("Reply-Message", "y")},
         I("Reply-Message", "z"), 0, false, false, kAttrEditApplied, 0, 0, {"Reply-Message=z", "Reply-Message=y"}},
        {"orderable duplicate: refused before the inherited member leaves", Rl,
         {Inherited(I("Reply-Message", "x")), I("Reply-Message", "y"), I("Reply-Message", "w")},
         I("Reply-Message", "y"), 2, false, false, kAttrEditRefused, 1126, 0,
         {"Reply-Message=x s100", "Reply-Message=y", "Reply-Message=w"}},
        {"orderable untouched after inherited members: they leave, and that is a change", Rl,
         {Inherited(I("Reply-Message", "x")), I("Reply-Message", "y")}, I("Reply-Message", "y"), 1, false, false,
         kAttrEditApplied, 0, 0, {"Reply-Message=y"}},
        {"orderable untouched", Rl, {I("Reply-Message", "x"), I("Reply-Message", "y")}, I("Reply-Message", "y"), 1,
         false, false, kAttrEditUnchanged, 0, 0, {"Reply-Message=x", "Reply-Message=y"}},
        {"orderable overriding group: replaced in place, still overriding", Rl,
         {Overriding(I("Reply-Message", "x")), Overriding(I("Reply-Message", "y"))}, Overriding(I("Reply-Message", "z")),
         1, false, false, kAttrEditApplied, 0, 1, {"Reply-Message=x s200", "Reply-Message=z s200"}},
        {"Default moves to the changed instance", Cl, {WithFlags(I("Filter-Id", "a"), kAttrFlagDefault), I("Filter-Id", "b")},
         I("Filter-Id", "b"), 1, false, true, kAttrEditApplied, 0, 1, {"Filter-Id=a", "Filter-Id=b f5"}},
        {"Default kept, value kept: nothing to do", Cl, {WithFlags(I("Filter-Id", "a"), kAttrFlagDefault)},
         WithFlags(I("Filter-Id", "a"), kAttrFlagDefault), 0, false, true, kAttrEditUnchanged, 0, 0, {"Filter-Id=a f5"}},
        {"single-valued tunnel attribute", Tl, {I("Tunnel-Type", "3")}, I("Tunnel-Type", "1"), 0, false, false,
         kAttrEditApplied, 0, 0, {"Tunnel-Type=1"}},
        {"multi-valued tunnel attribute by value", Tl, {I("Tunnel-Preference", "1"), I("Tunnel-Preference", "5")},
         I("Tunnel-Preference", "9"), 0, false, false, kAttrEditApplied, 0, 1,
         {"Tunnel-Preference=5", "Tunnel-Preference=9"}},
    };
    RunRows(rows, [&](const Row& row, const DictAttr& attr) {
        return AttrApplyChange(Target(row.kind), attr, row.current, row.item, row.echo, row.box);
    });
}

// A failed block leaves the list and the lines as they were.
TEST_F(EditRulesTest, AFailedInsertionChangesNothing) {
    struct Case {
        const char* what;
        bool change;
        std::vector<AttributeItem> before;
        AttributeItem item;
        u16 current;
    } cases[] = {
        {"add by value", false, {I("Filter-Id", "a")}, I("Filter-Id", "b"), 0},
        {"add orderable over inherited", false, {Inherited(I("Reply-Message", "x"))}, I("Reply-Message", "z"), 0},
        {"change inherited multi-valued", true, {Inherited(I("Filter-Id", "a"))}, Inherited(I("Filter-Id", "b")), 0},
        {"change overriding multi-valued", true, {Overriding(I("Filter-Id", "a"))}, Overriding(I("Filter-Id", "b")), 0},
        {"change orderable over inherited", true, {Inherited(I("Reply-Message", "x"))}, Inherited(I("Reply-Message", "z")), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttributeList** list = Take(kAttrListReturn, c.before);
        const std::vector<std::string> before = Describe(*list);
        const DictAttr& attr = TheDict().Entry(c.item.name);
        TestHeap::failAfter = 0;
        const AttrEditResult r = c.change ? AttrApplyChange(Target(kAttrListReturn), attr, c.current, c.item, false, false)
                                          : AttrApplyAdd(Target(kAttrListReturn), attr, c.item, false, false);
        TestHeap::failAfter = -1;
        EXPECT_STREQ(OutcomeName(r.outcome), "failed");
        EXPECT_EQ(Describe(*list), before);
        EXPECT_EQ(mirror.Mismatch(*list), "");
    }
}

// n instances of name whose stored property is exactly total bytes long.
std::vector<AttributeItem> FillTo(const char* name, u32 total) {
    // 4 header bytes, then instances of 118 data bytes (124 with their
    // header): 289 of them make 35,840.
    std::vector<AttributeItem> items;
    u32 used = 4;
    for (int i = 0; used + 124 <= total; ++i, used += 124) {
        AttributeItem item = I(name, name[0] == 'T' ? std::to_string(1000 + i) : "v" + std::to_string(1000 + i));
        item.header.length = 118;
        items.push_back(item);
    }
    EXPECT_EQ(used, total);
    return items;
}

TEST_F(EditRulesTest, PropertySizeCountsEveryListAndTheNewInstance) {
    object.checkList = ListOf({I("Filter-Id", "a")});    // 6 + 2
    object.returnList = ListOf({I("Filter-Id", "b"), I("Session-Timeout", "1")});  // 6 + 2 (the other name is not counted)
    // 4 + 8 + 8 + (n + 6) <= 35,840
    EXPECT_TRUE(AttrCheckPropertySize(&object, "Filter-Id", 35840 - 4 - 16 - 6));
    EXPECT_FALSE(AttrCheckPropertySize(&object, "Filter-Id", 35840 - 4 - 16 - 6 + 1));
    EXPECT_TRUE(AttrCheckPropertySize(&object, "Session-Timeout", 35840 - 4 - 10 - 6));
    EXPECT_FALSE(AttrCheckPropertySize(&object, "Session-Timeout", 35840 - 4 - 10 - 6 + 1));
}

TEST_F(EditRulesTest, AFullAttributeRefusesOneMoreValueInEachList) {
    struct Case {
        u16 kind;
        const char* name;
    } cases[] = {{kAttrListCheck, "Filter-Id"}, {kAttrListReturn, "Filter-Id"}, {kAttrListTunnel, "Tunnel-Preference"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        AttributeList** list = Take(c.kind, FillTo(c.name, kAttrPropertyLimit));
        const u32 count = AttrListCount(*list);
        const DictAttr& attr = TheDict().Entry(c.name);
        AttrEditResult r = AttrApplyAdd(Target(c.kind), attr, I(c.name, "1"), false, false);
        EXPECT_STREQ(OutcomeName(r.outcome), "refused");
        EXPECT_EQ(r.message, 1127);
        AttributeItem changed = (*list)->items[0];
        changed.header.length = 2;
        changed.data[0] = '9', changed.data[1] = 0;
        r = AttrApplyChange(Target(c.kind), attr, 0, changed, false, false);
        EXPECT_EQ(r.message, 1127) << "cur's old value counts too";
        EXPECT_EQ(AttrListCount(*list), count);
        EXPECT_EQ(mirror.Mismatch(*list), "");

        // One instance fewer: the new value fits exactly.
        ASSERT_EQ(HeapRemove(0, list), 1);
        mirror.Fill(*list);
        AttributeItem fits = I(c.name, "7");
        fits.header.length = 118;
        r = AttrApplyAdd(Target(c.kind), attr, fits, false, false);
        EXPECT_STREQ(OutcomeName(r.outcome), "applied");
        EXPECT_EQ(AttrListCount(*list), count);
        AttrFreeListWith(&TestHeap::kAllocator, list);
    }
}

TEST(EditRules, ANewInstanceComesFromItsDictionaryEntry) {
    DictAttr attr = {};
    std::snprintf(attr.name, sizeof attr.name, "Vendor-Thing");
    attr.number = 26;
    attr.type = 0x10013;  // only the low 16 bits are the stored type
    attr.flags = kDictReturnList | kDictReturnListMulti;
    const AttributeItem item = AttrNewInstance(attr);
    EXPECT_STREQ(item.name, "Vendor-Thing");
    EXPECT_EQ(item.number, 26u);
    EXPECT_EQ(item.type, 0x10013u);
    EXPECT_EQ(item.dictFlags, kDictReturnList | kDictReturnListMulti);
    EXPECT_EQ(item.header.type, 0x13);
    EXPECT_EQ(item.header.flags, kAttrFlagInEffect);
    EXPECT_EQ(item.header.length, 0);
    EXPECT_EQ(item.state, 0u);
    EXPECT_STREQ(item.valueName, "");
}

}  // namespace
