// Name sets and the fixture dialog's boxes: a combo box and a list box
// filled from a set, and a multiple selection read back as a set.
#include "model/namesetui.h"

#include <cstring>

#include "model/nameset.h"
#include "testing/ctlhelp_fixture.h"

namespace {

using S = std::vector<std::string>;

// Runs the box helpers against real controls of the fixture dialog. SetOf builds a set from
// literals and Names reads one back as strings, so each test compares plain lists. Every set that
// a test builds or receives is freed by that test.
OrderedSet* SetOf(std::initializer_list<const char*> names) {
    OrderedSet* set = SetCreateGlobal();
    for (const char* n : names) NameSetInsert(set, n, u32(std::strlen(n)));
    return set;
}

S Names(OrderedSet* set) {
    S out;
    for (void* n = SetGetNext(set, nullptr); n; n = SetGetNext(set, n)) out.push_back(static_cast<char*>(n));
    return out;
}

TEST_F(CtlDialog, ASetFillsAComboAndAListInOrder) {
    OrderedSet* set = SetOf({"beta", "Alpha", "alpha"});
    EXPECT_EQ(UiAddSetToCombo(dialog, IDC_CTL_COMBO, set), 0);
    // Byte order puts the capital A before the small one, whatever order the names were inserted
    // in.
    EXPECT_EQ(ListTexts(IDC_CTL_COMBO, true), (S{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(UiAddSetToCombo(dialog, IDC_CTL_LIST, set, true), 0);
    EXPECT_EQ(ListTexts(IDC_CTL_LIST), (S{"Alpha", "alpha", "beta"}));
    SetFree(set);
    EXPECT_EQ(UiAddSetToCombo(dialog, IDC_CTL_COMBO, nullptr), 0);
    EXPECT_EQ(ListTexts(IDC_CTL_COMBO, true).size(), 3u) << "a NULL set changes nothing";
}

TEST_F(CtlDialog, TheSelectedTextsComeBackAsASortedSet) {
    FillList(IDC_CTL_MULTI, {"b", "A", "c", "skip", "A"});
    // Index 3, the "skip" item, stays unselected, while both "A" items are taken to show that
    // equal texts are kept.
    for (int i : {0, 1, 2, 4}) Send(IDC_CTL_MULTI, LB_SETSEL, TRUE, i);
    OrderedSet* set = nullptr;
    ASSERT_EQ(UiGetListSelectionSet(dialog, IDC_CTL_MULTI, &set), 0);
    EXPECT_EQ(Names(set), (S{"A", "A", "b", "c"}));
    SetFree(set);

    // An index of -1 applies LB_SETSEL to all items, so this clears the selection.
    Send(IDC_CTL_MULTI, LB_SETSEL, FALSE, -1);
    ASSERT_EQ(UiGetListSelectionSet(dialog, IDC_CTL_MULTI, &set), 0);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(Names(set).empty()) << "nothing selected: an empty set";
    SetFree(set);

    FillList(IDC_CTL_LIST, {"x"});
    Send(IDC_CTL_LIST, LB_SETCURSEL, 0);
    // A non-null start value shows that the failing call itself sets the pointer to NULL.
    set = reinterpret_cast<OrderedSet*>(1);
    EXPECT_EQ(UiGetListSelectionSet(dialog, IDC_CTL_LIST, &set), 0xFFFF) << "a single-selection list";
    EXPECT_EQ(set, nullptr);
}

}  // namespace
