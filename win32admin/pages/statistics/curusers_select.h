// The selection of the Current Users window's rows, driven by the grid's
// row, click and key notifications: one flag byte per row, the number of
// selected rows, the anchor row, the first notification the window lets
// pass and the column drag that stops it all. Portable.
#pragma once
#include "base/types.h"

struct CurUsersSelection {
    u8* flags;          // count bytes, 1 = selected; NULL while count is 0
    u32 count;          // rows that hold a record
    u32 selected;       // rows selected
    u32 anchor;         // set by row notifications and the space bar
    bool firstPending;  // set at opening; the first row notification only clears it
    bool dragging;      // a column header is being dragged
};

// What the window does after a notification (bits).
constexpr u32 kSelRepaint = 0x1;       // invalidate the grid
constexpr u32 kSelUpdateDelete = 0x2;  // Delete enabled exactly while a row is selected
constexpr u32 kSelPostDelete = 0x4;    // post the Delete command to the window

// Key values of key notifications that the window acts on.
constexpr i32 kSelKeyDelete = -46;
constexpr i32 kSelKeySpace = 32;

// Modifier bits of row and click notifications.
constexpr i32 kSelToggle = 0x1;
constexpr i32 kSelExtend = 0x2;

// The grid's current row is now row. Ignored while dragging, without rows,
// or for a row outside 0 .. count-1; the first one after opening only
// clears firstPending. Toggle flips the row, extend selects from the anchor
// to the row, neither selects the row alone; the anchor becomes the row.
u32 CurUsersOnRow(CurUsersSelection* s, i32 row, i32 modifiers);

// A click on the current row: counts only on the anchor row. Toggle flips
// it, extend does nothing, neither selects it alone. The anchor stays.
u32 CurUsersOnClick(CurUsersSelection* s, i32 row, i32 modifiers);

// A key on row: Delete asks for the Delete command while it is enabled;
// space selects the row (and makes it the anchor) only when nothing is
// selected.
u32 CurUsersOnKey(CurUsersSelection* s, i32 row, i32 key, bool deleteEnabled);

// Clears every flag.
void CurUsersClearSelection(CurUsersSelection* s);

bool CurUsersIsSelected(const CurUsersSelection* s, i32 row);
