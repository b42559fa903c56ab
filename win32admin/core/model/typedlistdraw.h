// Drawing and measuring the owner-drawn typed-name list boxes (see
// typedlist.h), and the one way an item of types 0-3 is added. Win32 only.
#pragma once
#include <windows.h>

#include "ui/dlgservices.h"

// WM_DRAWITEM: ODA_DRAWENTIRE paints the item (TypedListPaintItem),
// ODA_SELECT inverts its rectangle, ODA_FOCUS draws the focus rectangle;
// other actions do nothing.
void TypedListDrawItem(HWND dialog, const DRAWITEMSTRUCT* drawItem);

// Paints one item: the name converted from OEM to ANSI at the rectangle's
// left edge (at least 2), and after a TAB in the second-to-last position
// the letter's caption " (%s)" in a column at the right as wide as the
// widest drawn caption of its kind (pools or the others) in the list's
// font; inverted when selected, with the focus rectangle when focused. A
// text shorter than 2 characters draws nothing. The text is read whole
// (its length asked first), however long.
void TypedListPaintItem(HWND dialog, const DRAWITEMSTRUCT* drawItem);

// WM_MEASUREITEM of the typed-name lists: the list font's height plus its
// external leading. The same measure as UiMeasureItem, which it is.
inline void TypedListMeasureItem(HWND list, MEASUREITEMSTRUCT* measureItem) { UiMeasureItem(list, measureItem); }

// Appends "\tA", "\tB", "\tC" or "\tD" for type 0-3 to name and adds it to
// list box listId with item data 0. The new index, or LB_ERR (also for
// another type).
int TypedListAddItem(HWND dialog, int listId, const char* name, int type);
