// The wait cursor: one level, the replaced cursor comes back.
#include "ui/waitcursor.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {
// The thread's cursor as SetCursor reports it (GetCursor under Wine can
// answer for the input state rather than for this thread).
HCURSOR CurrentCursor() {
    HCURSOR current = SetCursor(nullptr);
    SetCursor(current);
    return current;
}
}  // namespace

TEST(WaitCursor, BeginTwiceEndOnce) {
    HCURSOR arrow = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    HCURSOR wait = LoadCursorA(nullptr, (LPCSTR)IDC_WAIT);
    UiEndWaitCursor();  // one left on by an earlier test, as the main loop would
    SetCursor(arrow);
    UiBeginWaitCursor();
    EXPECT_EQ(CurrentCursor(), wait);
    UiBeginWaitCursor();
    EXPECT_EQ(CurrentCursor(), wait);
    UiEndWaitCursor();
    EXPECT_EQ(CurrentCursor(), arrow);
    UiEndWaitCursor();
    EXPECT_EQ(CurrentCursor(), arrow);
}

TEST(WaitCursor, ComesBackFromNoCursor) {
    UiEndWaitCursor();
    SetCursor(nullptr);
    UiBeginWaitCursor();
    UiBeginWaitCursor();
    UiEndWaitCursor();
    EXPECT_EQ(CurrentCursor(), nullptr);
}
