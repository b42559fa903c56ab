// The attribute panel's rules as tables: the button states of a selection,
// the order of Edit's refusals, Del's toggle and removal decision, the
// swap, and the single-valued rule (pairs marked or the inherited one
// dropped, in either order, in all three lists).
#include "attributes/attr_panel_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/attredit_fixture.h"

namespace {

using namespace attrtest;

// Checks the panel rules on hand-built instances, against the shared test dictionary where a rule
// needs one. The builders I, Inherited, Subtracted, Overriding, WithState and WithFlags compose
// single instances, ListOf puts them into a list of the fixture's object, and Describe turns
// results into text in which s introduces the state and f the flags, both in hex. Lists live on
// TestHeap, which TearDown uses to free them and to check that no block is left over. Most cases
// are table rows, so a new rule usually means a new row.
Dict& TheDict() { return SharedDict(); }

struct PanelRulesTest : ::testing::Test {
    // The heap's counters are static and shared by the tests, so each test starts by resetting
    // them.
    void SetUp() override { TestHeap::Reset(); }
    void TearDown() override {
        // All three lists are freed whatever the test filled, so a test need not clean up the
        // lists it leaves in object; those it did not use are still null.
        for (AttributeList** l : {&object.checkList, &object.returnList, &object.tunnelList})
            AttrFreeListWith(&TestHeap::kAllocator, l);
        EXPECT_EQ(TestHeap::live, 0) << "every block freed once";
    }
    // Value-initialised, so the three list pointers start out null.
    EditedObject object = {};
};

// Packs the four flags into one string, so that a failure shows the whole button row at once. Down
// is N because D already stands for Del.
std::string Buttons(const AttrPanelButtons& b) {
    std::string s;
    s += b.edit ? "E" : "-";
    s += b.del ? "D" : "-";
    s += b.up ? "U" : "-";
    s += b.down ? "N" : "-";
    return s;
}

TEST_F(PanelRulesTest, ButtonStatesTable) {
    // Built as a Filter-Id and then renamed, so the dictionary lookup fails while the state
    // carries no validation bit. That is why row 10 still expects Edit to be on: the button goes
    // by the state, and the lookup matters only for the arrows.
    AttributeItem unknown = I("Filter-Id", "u");
    std::snprintf(unknown.name, sizeof unknown.name, "Zz-Unknown");
    object.returnList = ListOf({
        I("Filter-Id", "f1"),                                                           // 0 not orderable
        I("Filter-Id", "f2"),                                                           // 1
        Inherited(I("Framed-Route", "r1")),                                             // 2 orderable, inherited
        WithState(I("Framed-Route", "r2"), kAttrStateInherited | kAttrStateOverrides),  // 3
        Subtracted(I("Framed-Route", "r3")),                                            // 4
        WithState(I("Framed-Route", "r4"), kAttrStateNotNamedValue),                   // 5 own, a validation error
        I("Reply-Message", "a1"),                                                       // 6 A1
        I("Reply-Message", "a2"),                                                       // 7 A2
        I("Session-Timeout", "1"),                                                      // 8 B1
        Overriding(I("Session-Timeout", "2")),                                          // 9
        unknown,                                                                        // 10 not in the dictionary
    });
    // The list has indexes 0 to 10, so 11 is the first one past the end. Row 5 can move up because
    // the subtracted instance above it has the same name, though it is not an own one, and cannot
    // move down because a Reply-Message follows.
    struct Case {
        i32 selected;
        const char* states;  // Edit, Del, Up, dowN
    } cases[] = {
        {-1, "----"}, {11, "----"},             // nothing selected
        {0, "ED--"},  {1, "ED--"},              // not orderable: no arrows
        {2, "ED--"},  {3, "ED--"},              // inherited orderable: never arrows
        {4, "-D--"},                            // subtracted: no Edit, no arrows
        {5, "-DU-"},                            // an error: no Edit; own, so it moves in its group
        {6, "ED-N"},  {7, "EDU-"},              // A1 down only, A2 up only
        {8, "ED--"},  {9, "ED--"},              // B1 and its overriding twin: not orderable
        {10, "ED--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Buttons(AttrPanelButtonStates(object.returnList, c.selected, TheDict().attrs())), c.states)
            << c.selected;
    // A null list counts as empty, so even index 0 is past its end.
    EXPECT_EQ(Buttons(AttrPanelButtonStates(nullptr, 0, TheDict().attrs())), "----") << "an empty list";
}

TEST_F(PanelRulesTest, ArrowsStayInsideTheNameGroup) {
    // Three orderable instances between two other names cover the first, middle and last place of
    // a group. The outer two lines also sit at the ends of the list, where a neighbour must not be
    // looked up at index -1 or 5.
    object.returnList = ListOf({I("Framed-Route", "r"), I("Reply-Message", "a1"), I("Reply-Message", "a2"),
                                I("Reply-Message", "a3"), I("Session-Timeout", "1")});
    const char* expected[] = {"ED--", "ED-N", "EDUN", "EDU-", "ED--"};
    for (i32 i = 0; i < 5; ++i)
        EXPECT_EQ(Buttons(AttrPanelButtonStates(object.returnList, i, TheDict().attrs())), expected[i]) << i;
}

TEST_F(PanelRulesTest, EditRefusalsComeInTheirOrder) {
    // The first rows, except the one with a single bit, set two bits that are next to each other
    // in the order. Together these pairs chain all seven bits, so swapping two neighbours in the
    // table of refusals makes a row fail.
    struct Case {
        u32 state;
        bool subtracted;
        const char* name;
        u16 message;
    } cases[] = {
        {kAttrStateNotNamedValue | kAttrStateLostSubtraction, false, "Session-Timeout", 1118},
        {kAttrStateLostSubtraction | kAttrStateUnknownVendor, false, "Session-Timeout", 1119},
        {kAttrStateUnknownVendor, false, "Session-Timeout", 7532},
        {kAttrStateRepeated | kAttrStateNotNamedValue, false, "Session-Timeout", 1117},
        {kAttrStateWrongList | kAttrStateRepeated, false, "Session-Timeout", 1116},
        {kAttrStateTypeDiffers | kAttrStateWrongList, false, "Session-Timeout", 1115},
        {kAttrStateNotInDictionary | kAttrStateTypeDiffers, false, "Session-Timeout", 1114},
        {kAttrStateInherited | kAttrStateOverrides, false, "Session-Timeout", 0},
        {kAttrStateOverrides, false, "Session-Timeout", 0},
        {0, true, "Session-Timeout", 1005},
        {kAttrStateRepeated, true, "Session-Timeout", 1117},  // the error comes first
        {0, false, "Constant", 1016},
        {0, true, "Constant", 1005},
        {0, false, "Session-Timeout", 0},
    };
    for (const Case& c : cases) {
        AttributeItem item = I(c.name, "1");
        item.state = c.state;
        // Subtraction is applied after the state is set; the row with the repeated bit and
        // subtraction expects 1117, so it also relies on that bit surviving here.
        if (c.subtracted) item = Subtracted(item);
        EXPECT_EQ(AttrPanelEditRefusal(item), c.message) << std::hex << c.state << " " << c.name;
    }
}

TEST_F(PanelRulesTest, DeleteTogglesInheritedAndSubtractedAndBack) {
    // Starts with both marks, state 0x300, so that the toggle has an override mark to drop.
    AttributeItem item = Overriding(Inherited(I("Session-Timeout", "600")));
    ASSERT_TRUE(AttrPanelDeleteToggles(item));
    AttrToggleSubtraction(&item);
    EXPECT_EQ(Describe(item), "Session-Timeout=600 f2") << "subtracted: no 0x100, 0x01 off, 0x02 on, 0x200 gone";
    ASSERT_TRUE(AttrPanelDeleteToggles(item));
    AttrToggleSubtraction(&item);
    // The state is 0x100 and not 0x300: toggling twice brings back the inheritance but not the
    // override mark.
    EXPECT_EQ(Describe(item), "Session-Timeout=600 s100") << "restored";

    // Flags other than 0x01 and 0x02 survive both ways.
    item = WithFlags(Inherited(I("Filter-Id", "a")), kAttrFlagDefault | kAttrFlagCheckList);
    AttrToggleSubtraction(&item);
    // The whole flags word is compared, so this also proves that the in-effect bit went off, not
    // only that the subtract bit came on.
    EXPECT_EQ(item.header.flags, kAttrFlagSubtract | kAttrFlagDefault | kAttrFlagCheckList);
    AttrToggleSubtraction(&item);
    EXPECT_EQ(item.header.flags, kAttrFlagInEffect | kAttrFlagDefault | kAttrFlagCheckList);

    EXPECT_FALSE(AttrPanelDeleteToggles(I("Session-Timeout", "1"))) << "own: removed";
    // The override mark belongs to own instances too, so it must not by itself make Del toggle.
    EXPECT_FALSE(AttrPanelDeleteToggles(Overriding(I("Session-Timeout", "1")))) << "own overriding: removed";
    // A validation bit outranks inheritance: the instance would toggle without it.
    EXPECT_FALSE(AttrPanelDeleteToggles(WithState(Inherited(I("Session-Timeout", "1")), kAttrStateNotNamedValue)))
        << "a validation error: removed";
    EXPECT_FALSE(AttrPanelDeleteToggles(WithState(Subtracted(I("Session-Timeout", "1")), kAttrStateLostSubtraction)))
        << "a subtraction whose profile value is gone: removed";
}

TEST_F(PanelRulesTest, SwapMovesWholeInstances) {
    // Only the second instance gets the echo flag, so the check below sees whether flags travel
    // with the value or stay at their index.
    object.returnList = ListOf({I("Reply-Message", "a"), WithFlags(I("Reply-Message", "b"), kAttrFlagEcho)});
    EXPECT_TRUE(AttrSwapItems(object.returnList, 0, 1));
    EXPECT_EQ(Describe(object.returnList), (std::vector<std::string>{"Reply-Message=b f9", "Reply-Message=a"}));
    // Index 2 equals the count and is the first invalid one; the null list below has no valid
    // index at all.
    EXPECT_FALSE(AttrSwapItems(object.returnList, 1, 2));
    EXPECT_FALSE(AttrSwapItems(nullptr, 0, 0));
}

TEST_F(PanelRulesTest, SingleValuedRuleTable) {
    // Expected states are sums: s108 is inherited 0x100 plus repeated 0x08. In the row own,
    // inherited, own, the middle one is removed at j 1, the third slides to 1 and is compared with
    // the first without j moving, and both end as s8. In the subtracted row the inherited partner
    // leaves, because exactly one of the two counts as inherited.
    struct Case {
        const char* what;
        std::vector<AttributeItem> before;
        std::vector<std::string> after;
    } cases[] = {
        {"own, own: both marked", {I("Session-Timeout", "1"), I("Session-Timeout", "2")},
         {"Session-Timeout=1 s8", "Session-Timeout=2 s8"}},
        {"inherited, own: the inherited one leaves", {Inherited(I("Session-Timeout", "1")), I("Session-Timeout", "2")},
         {"Session-Timeout=2"}},
        {"own, inherited: the inherited one leaves", {I("Session-Timeout", "1"), Inherited(I("Session-Timeout", "2"))},
         {"Session-Timeout=1"}},
        {"inherited, inherited: both marked",
         {Inherited(I("Session-Timeout", "1")), Inherited(I("Session-Timeout", "2"))},
         {"Session-Timeout=1 s108", "Session-Timeout=2 s108"}},
        {"own, inherited, own: the inherited one leaves, the own pair is marked",
         {I("Session-Timeout", "1"), Inherited(I("Session-Timeout", "2")), I("Session-Timeout", "3")},
         {"Session-Timeout=1 s8", "Session-Timeout=3 s8"}},
        {"inherited, own, own: the inherited one leaves first",
         {Inherited(I("Session-Timeout", "1")), I("Session-Timeout", "2"), I("Session-Timeout", "3")},
         {"Session-Timeout=2 s8", "Session-Timeout=3 s8"}},
        {"multi-valued: untouched", {I("Filter-Id", "a"), Inherited(I("Filter-Id", "b"))},
         {"Filter-Id=a", "Filter-Id=b s100"}},
        {"old marks are cleared", {WithState(I("Session-Timeout", "1"), kAttrStateRepeated), I("Class", "50")},
         {"Session-Timeout=1", "Class=0x50"}},
        {"a subtracted instance counts as not inherited",
         {Subtracted(I("Session-Timeout", "1")), Inherited(I("Session-Timeout", "2"))}, {"Session-Timeout=1 f2"}},
        {"other names in between are no partners", {I("Filter-Id", "a"), I("Session-Timeout", "1")},
         {"Filter-Id=a", "Session-Timeout=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share the fixture's object, so the previous row's list has to be freed before
        // the pointer is overwritten; otherwise TearDown would count its blocks as still live.
        AttrFreeListWith(&TestHeap::kAllocator, &object.returnList);
        object.returnList = ListOf(c.before);
        AttrCheckSingleValuedWith(&object, TheDict().attrs(), HeapRemove);
        // The full list is compared, so order, number of instances, states and flags are all
        // checked together.
        EXPECT_EQ(Describe(object.returnList), c.after);
    }
}

TEST_F(PanelRulesTest, SingleValuedRuleUsesEachListsOwnMultiValuedBit) {
    // Filter-Id is multi-valued in the check and return lists; Callback-Number
    // single-valued in both; Tunnel-Type single-valued in the tunnel list,
    // Tunnel-Preference multi-valued there.
    object.checkList = ListOf({I("Callback-Number", "1"), I("Callback-Number", "2"), I("Filter-Id", "a"),
                               I("Filter-Id", "b")});
    // Here the own instance comes first and the inherited one later, so the one at j is removed
    // and the survivor gets no mark.
    object.returnList = ListOf({I("Callback-Number", "1"), Inherited(I("Callback-Number", "2"))});
    // Both pairs consist of own instances, so the different outcome comes from the dictionary
    // alone: the preferences stay unmarked and the types get 0x08.
    object.tunnelList = ListOf({I("Tunnel-Preference", "1"), I("Tunnel-Preference", "2"), I("Tunnel-Type", "1"),
                                I("Tunnel-Type", "3")});
    AttrCheckSingleValuedWith(&object, TheDict().attrs(), HeapRemove);
    EXPECT_EQ(Describe(object.checkList), (std::vector<std::string>{"Callback-Number=1 s8", "Callback-Number=2 s8",
                                                                     "Filter-Id=a", "Filter-Id=b"}));
    EXPECT_EQ(Describe(object.returnList), (std::vector<std::string>{"Callback-Number=1"}));
    EXPECT_EQ(Describe(object.tunnelList), (std::vector<std::string>{"Tunnel-Preference=1", "Tunnel-Preference=2",
                                                                      "Tunnel-Type=1 s8", "Tunnel-Type=3 s8"}));
}

TEST_F(PanelRulesTest, SingleValuedRuleKeepsThePairWhenARemovalFails) {
    // The list must be built before failures are switched on, since building it needs the heap as
    // well.
    object.returnList = ListOf({Inherited(I("Session-Timeout", "1")), I("Session-Timeout", "2")});
    // Makes the heap refuse the allocation HeapRemove needs, so the removal reports failure. The
    // rule then has to step past the pair; if it retried the same one, this test would not finish.
    TestHeap::failAfter = 0;
    AttrCheckSingleValuedWith(&object, TheDict().attrs(), HeapRemove);
    TestHeap::failAfter = -1;
    // Neither instance carries s8: a pair of one inherited and one own instance is not marked as
    // repeated, even when the removal fails.
    EXPECT_EQ(Describe(object.returnList), (std::vector<std::string>{"Session-Timeout=1 s100", "Session-Timeout=2"}));
}

// Covers both kinds of nothing: an object whose lists are null, where the rule stops at each list,
// and a null object, where it returns before looking up a list.
TEST_F(PanelRulesTest, SingleValuedRuleOnAnEmptyObjectDoesNothing) {
    AttrCheckSingleValuedWith(&object, TheDict().attrs(), HeapRemove);
    EXPECT_EQ(object.checkList, nullptr);
    AttrCheckSingleValuedWith(nullptr, TheDict().attrs(), HeapRemove);
}

}  // namespace
