// Wait cursor: one level, no nesting count.
#include "ui/waitcursor.h"

#include <windows.h>

namespace {
HCURSOR gSavedCursor;
// Kept beside gSavedCursor because the replaced cursor may itself be NULL.
bool gWaitCursorShown;
}  // namespace

void UiBeginWaitCursor() {
    if (gWaitCursorShown) return;
    gSavedCursor = SetCursor(LoadCursorA(nullptr, (LPCSTR)IDC_WAIT));
    gWaitCursorShown = true;
}

void UiEndWaitCursor() {
    if (!gWaitCursorShown) return;
    SetCursor(gSavedCursor);
    gSavedCursor = nullptr;
    gWaitCursorShown = false;
}
