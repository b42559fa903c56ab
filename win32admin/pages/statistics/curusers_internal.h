// Shared between the Current Users window's two files: the window's
// commands (curusers_window.cpp) and its handling of the grid's
// notifications (curusers_grid.cpp).
#pragma once
#include <windows.h>

#include "statistics/curusers.h"

// A grid (IDC_SESSION_GRID) or header (IDC_SESSION_HEADER) notification.
void CurUsersOnGridNotify(HWND dialog);
void CurUsersOnHeaderNotify(HWND dialog);

// Ends a column drag, if one is on: the previous cursor comes back and the
// drag cursor is destroyed.
void CurUsersEndDrag();

// Delete is enabled exactly while a row is selected; a Delete losing its
// enabled state hands the focus to Refresh first.
void CurUsersUpdateDelete(HWND dialog);
