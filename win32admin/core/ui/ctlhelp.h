// Control helpers shared by the pages and dialogs: owner-drawn bitmap
// buttons, combo and list boxes by text, the owner-drawn combo item that
// shows OEM-coded names, and a superclass that keeps the cursor during a
// drag. All take a dialog and a control id unless stated; GUI thread only.
//
// Results: u16 indices, 0xFFFF for none, 0xFFFE for nothing selected or a
// text that does not fit the caller's buffer (which is then left empty: a
// text is never cut). Exact-text searches ignore case.
#pragma once
#include <windows.h>

#include "base/types.h"

constexpr u16 kUiNone = 0xFFFF;
constexpr u16 kUiNoText = 0xFFFE;

// ---- Bitmap buttons ----

// 1 when *bitmap is set already or could be loaded from instance under the
// button's window text (at most 64 characters, "UPARROW" or "DNARROW"); 0
// when it cannot be loaded (*bitmap stays NULL).
int UiLoadButtonBitmap(HINSTANCE instance, HWND button, HBITMAP* bitmap);

// Paints an owner-drawn button with bitmap centred, in one of three looks:
// pressed, focused or normal. Nothing for a NULL bitmap.
void UiDrawBitmapButton(const DRAWITEMSTRUCT* item, HBITMAP bitmap);

// ---- Combo boxes ----

// Without buffer: the selection index (0xFFFF none). With buffer: emptied
// first (when size is not 0); 0xFFFE when nothing is selected or the text
// needs size bytes or more; else the text and the index.
u16 UiGetComboText(HWND dialog, int id, char* buffer, u16 size);
// Selects the item whose whole text equals text ignoring case (searched
// from after item 255, wrapping) and returns its index; NULL or not found
// clears the selection and gives 0xFFFF.
u16 UiSelectComboText(HWND dialog, int id, const char* text);
// CB_ADDSTRING's result.
int UiAddComboText(HWND dialog, int id, const char* text);
// Empties the box, then adds the texts of a double-NUL list in order until
// an add fails. The number of texts added.
u16 UiFillComboFromList(HWND dialog, int id, const char* list);
// WM_DRAWITEM of an owner-drawn combo box whose items are OEM-coded names:
// black on white in the ANSI code page, then selection and focus.
void UiDrawComboItem(HWND dialog, const DRAWITEMSTRUCT* item);

// ---- List boxes ----

// As UiGetComboText, for a list box.
u16 UiGetListText(HWND dialog, int id, char* buffer, u16 size);
// Index of the item whose whole text equals text ignoring case (searched
// from after item 255, wrapping), or 0xFFFF.
u16 UiFindListText(HWND dialog, int id, const char* text);
// LB_ADDSTRING's result.
int UiAddListText(HWND dialog, int id, const char* text);
// Adds text unless UiFindListText finds it: the new index, or 0xFFFF.
u16 UiAddListTextUnique(HWND dialog, int id, const char* text);
// Deletes the item found for text, or the selected item when text is NULL,
// then selects the item at the old selection index when it is below the
// new count, else the last item (unsigned 16-bit comparison: with nothing
// selected that is the last). The new count, or 0xFFFF when nothing was
// deleted.
u16 UiDeleteListText(HWND dialog, int id, const char* text);
// The texts of the selected items of a multiple-selection list box in
// index order, as a double-NUL list on the global heap of at most 32,768
// bytes (the first text that does not fit ends it); *count (may be NULL)
// the texts copied. NULL when memory runs out or the box has no multiple
// selection. The caller frees it with GlobalBlockFree.
char* UiGetListSelectionList(HWND dialog, int id, u16* count);
// Selects (TRUE) or clears every item of a multiple-selection list box.
void UiSelectAllListItems(HWND dialog, int id, BOOL select);
// TRUE when UiFindListText finds text and that item is selected.
BOOL UiIsListTextSelected(HWND dialog, int id, const char* text);

// ---- Busy superclass ----

// While set, windows of the busy superclass ignore WM_SETCURSOR. Owned by
// the superclass's user, which sets it during a drag.
extern BOOL gUiBusyFlag;

// Registers newClass for instance as a copy of baseClass (CS_GLOBALCLASS
// removed) whose procedure is UiBusyClassProc. Nothing when newClass is
// registered already, baseClass is unknown, or another busy superclass
// exists (their windows would share one base procedure).
void UiRegisterBusyClass(HINSTANCE instance, const char* baseClass, const char* newClass);
LRESULT CALLBACK UiBusyClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
