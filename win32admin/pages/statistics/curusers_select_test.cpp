// The Current Users window's selection as a table of notification
// sequences on six rows: the first row notification, toggle, extend and
// plain rows, clicks on and off the anchor, space, the Delete key and a
// column drag in progress.
#include "statistics/curusers_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum Kind { Row, Click, Key, DragOn };

struct Event {
    Kind kind;
    int row;
    int value;  // modifiers or key
    bool deleteEnabled = false;
};

struct Case {
    const char* what;
    std::vector<Event> events;
    const char* flags;  // after the last event
    u32 anchor;
    u32 lastActions;
};

constexpr int T = kSelToggle, X = kSelExtend;
constexpr u32 kShown = kSelRepaint | kSelUpdateDelete;

std::string Flags(const CurUsersSelection& s) {
    std::string out;
    for (u32 i = 0; i < s.count; ++i) out.push_back(s.flags[i] ? '1' : '0');
    return out;
}

TEST(CurUsersSelection, NotificationSequences) {
    const Event init{Row, 0, 0};  // the grid's report of its initial row
    const Case cases[] = {
        {"the first row notification only clears the flag", {init}, "000000", 0, 0},
        {"a plain row selects it alone", {init, {Row, 2, 0}, {Row, 4, 0}}, "000010", 4, kShown},
        {"toggle adds a row", {init, {Row, 2, 0}, {Row, 4, T}}, "001010", 4, kShown},
        {"toggle takes a row off", {init, {Row, 2, 0}, {Row, 4, T}, {Row, 2, T}}, "000010", 2, kShown},
        {"extend forward: after the anchor up to the row", {init, {Row, 1, 0}, {Row, 4, X}}, "011110", 4, kShown},
        {"extend backward: from the row up to the anchor", {init, {Row, 4, 0}, {Row, 1, X}}, "011110", 1, kShown},
        {"extend forward leaves an unselected anchor", {init, {Row, 1, 0}, {Row, 3, T}, {Row, 3, T}, {Row, 5, X}},
         "010011", 5, kShown},
        {"a click on the anchor selects it alone", {init, {Row, 1, 0}, {Row, 3, T}, {Click, 3, 0}}, "000100", 3,
         kShown},
        {"a click off the anchor counts for nothing", {init, {Row, 1, 0}, {Click, 3, 0}}, "010000", 1, 0},
        {"a toggle click on the anchor", {init, {Row, 1, 0}, {Click, 1, T}}, "000000", 1, kShown},
        {"an extend click on the anchor changes nothing", {init, {Row, 1, 0}, {Click, 1, X}}, "010000", 1, kShown},
        {"the first click after opening, on row 0", {init, {Click, 0, 0}}, "100000", 0, kShown},
        {"space selects when nothing is", {init, {Key, 3, kSelKeySpace}}, "000100", 3, kShown},
        {"space does nothing with a selection", {init, {Row, 1, 0}, {Key, 3, kSelKeySpace}}, "010000", 1, 0},
        {"Delete while the button is enabled", {init, {Row, 1, 0}, {Key, 1, kSelKeyDelete, true}}, "010000", 1,
         kSelPostDelete},
        {"Delete while the button is disabled", {init, {Key, 1, kSelKeyDelete, false}}, "000000", 0, 0},
        {"other keys", {init, {Row, 1, 0}, {Key, 1, 'a', true}}, "010000", 1, 0},
        {"a drag stops rows, clicks and keys",
         {init, {Row, 1, 0}, {DragOn, 0, 0}, {Row, 3, 0}, {Click, 1, 0}, {Key, 1, kSelKeySpace}},
         "010000", 1, 0},
        {"rows outside the records", {init, {Row, 2, 0}, {Row, 6, 0}, {Row, -1, 0}, {Click, 6, 0}}, "001000", 2, 0},
    };
    for (const Case& c : cases) {
        u8 flags[6] = {};
        CurUsersSelection s{};
        s.flags = flags;
        s.count = 6;
        s.firstPending = true;
        u32 actions = 0;
        for (const Event& e : c.events) {
            switch (e.kind) {
            case Row: actions = CurUsersOnRow(&s, e.row, e.value); break;
            case Click: actions = CurUsersOnClick(&s, e.row, e.value); break;
            case Key: actions = CurUsersOnKey(&s, e.row, e.value, e.deleteEnabled); break;
            case DragOn: s.dragging = true; break;
            }
        }
        EXPECT_EQ(Flags(s), c.flags) << c.what;
        EXPECT_EQ(s.anchor, c.anchor) << c.what;
        EXPECT_EQ(actions, c.lastActions) << c.what;
        u32 selected = 0;
        for (u8 f : flags) selected += f;
        EXPECT_EQ(s.selected, selected) << c.what << ": the count follows the flags";
        EXPECT_FALSE(s.firstPending) << c.what;
    }
}

TEST(CurUsersSelection, WithoutRecordsEveryNotificationIsIgnored) {
    CurUsersSelection s{};
    s.firstPending = true;
    EXPECT_EQ(CurUsersOnRow(&s, 0, 0), 0u);
    EXPECT_EQ(CurUsersOnClick(&s, 0, 0), 0u);
    EXPECT_EQ(CurUsersOnKey(&s, 0, kSelKeySpace, false), 0u);
    EXPECT_TRUE(s.firstPending) << "the flag is cleared only by a notification for a record";
}

TEST(CurUsersSelection, AnExtendNeverWritesPastTheFlags) {
    u8 flags[7] = {};
    CurUsersSelection s{};
    s.flags = flags;
    s.count = 6;
    s.anchor = 40;  // as an anchor left from a longer list would be
    EXPECT_EQ(CurUsersOnRow(&s, 2, X), kShown);
    EXPECT_EQ(Flags(s), "001111");
    EXPECT_EQ(flags[6], 0) << "the byte past the table";
    EXPECT_EQ(s.selected, 4u);
}

}  // namespace
