// The Add New Attribute (112) and Change Attribute Value (129) dialogs and
// what they share: their creation value (the panel and its kind), the
// placement, the list operations that keep the panel's lines in step, the
// Echo look and the indicators. For the panels' and dialogs' own files.
#pragma once
#include <windows.h>

#include "attributes/attr_edit_rules.h"
#include "attributes/attr_panels.h"
#include "model/dict.h"

// Both take a pointer to the opening panel's AttrPanelRef.
INT_PTR CALLBACK AddAttributeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ChangeAttributeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Keeps the creation value, moves the dialog to the main window's top-left
// corner + (9, 9), limits edit 1033 to 252 characters, sets the help
// context and returns the previous one; gives 1077 its text by kind
// ("Default", "Echo") or hides it (tunnel list).
u16 AttrDlgBegin(HWND dialog, LPARAM param, u16 helpContext);
const AttrPanelRef* AttrDlgRef(HWND dialog);

// The bound list of the panel's kind (NULL without a bound object).
AttributeList** AttrDlgList(const AttrPanelRef& ref);
// List operations on the bound lists that insert, remove and redraw the
// panel's lines at the same indices.
AttrEditOps AttrDlgLineOps(const AttrPanelRef& ref);

// Indicators 1078 Multi-Valued and 1079 Orderable for attr in kind.
void AttrDlgSetIndicators(HWND dialog, const DictAttr& attr, u16 kind);
// The look of a checked Echo box: edit 1033 shows the Echo text, disabled;
// prompt and value list hidden; pool check and combo disabled.
void AttrDlgShowEcho(HWND dialog);
// An unchecked Echo box: edit enabled, prompt shown, pool check enabled.
void AttrDlgHideEcho(HWND dialog);

// The commands of the entry that both dialogs handle alike (1033, 1146,
// 1147, 7034, Cancel, CmdHelp); apply is the dialog's Add or OK, which a
// double click in the value list runs too. While quiet the dialog is
// filling its entry itself: the edit's and combo's notifications are no
// typing. False for any other command.
bool AttrDlgEntryCommand(HWND dialog, int id, int code, bool quiet, void (*apply)(HWND dialog));

// Box 1077 clicked in the return list: checked, the Echo look and Add or OK
// enabled; unchecked, the entry set up anew for attrName, Add or OK enabled
// as that setup says (never, without setupEnables), the pool check enabled.
void AttrDlgEchoClicked(HWND dialog, const char* attrName, bool setupEnables);

// Box 1146 clicked: checked, the edit is emptied and disabled and the pool
// combo enabled; unchecked, the edit is enabled and the combo cleared and
// disabled. Either way the dialog's Add or OK is enabled.
void AttrDlgPoolClicked(HWND dialog);

// An applied change: the panel's line at the position shows the instance
// and is selected (the whole list redrawn when other lines' marks
// changed), the panel's buttons follow, the page is marked modified; in
// the check list box 1077 is unchecked.
void AttrDlgShowInstance(HWND dialog, const AttrPanelRef& ref, const AttrEditResult& result);

// The entry's own edit or list, whichever is shown, gets the focus.
void AttrDlgFocusEntry(HWND dialog);
