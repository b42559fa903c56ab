// The attribute panels: one modeless child dialog per list kind (check list
// 127, return list 128, tunnel list 8038) that shows one list of the bound
// EditedObject and lets the administrator add, change, delete and reorder
// its instances. The Users, Profiles and Tunnels pages host them; see
// docs/admin-program.md, "Attribute panels", for how a page binds them.
#pragma once
#include <windows.h>

#include "attributes/attr_kinds.h"
#include "base/types.h"
#include "model/attrlist.h"
#include "model/attrvalue.h"

// Announcements a panel sends to its page (the parent of its container) at
// WM_INITDIALOG: wParam is the panel window, lParam 0.
constexpr UINT AttrPanelAnnounceCheck = WM_USER + 3;
constexpr UINT AttrPanelAnnounceReturn = WM_USER + 4;
constexpr UINT AttrPanelAnnounceTunnel = WM_USER + 5;
// Sent (wParam 0, lParam 0) to the Users page, page 3 of the main window's
// container, after a panel removed an instance: the page merges the
// profile's instances again.
constexpr UINT AttrPanelRemovedInstance = WM_USER + 6;

// Help contexts of the dialogs.
constexpr u16 kAddAttributeCheckHelp = 1017;
constexpr u16 kAddAttributeReturnHelp = 1037;
constexpr u16 kAddAttributeTunnelHelp = 1048;
constexpr u16 kChangeAttributeHelp = 1018;
constexpr u16 kAttributeDialogHelpTopic = 1003;  // shown by CmdHelp in either dialog

// The dialog procedures a page gives SubdlgAddPage with the templates
// IDD_CHECK_LIST_PANEL, IDD_RETURN_LIST_PANEL and IDD_TUNNEL_LIST_PANEL.
// Commands a page forwards (Enter 7011, Insert 7004, Delete 1003) act as
// the panel's buttons.
INT_PTR CALLBACK CheckListPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ReturnListPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TunnelListPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// The longest panel line: a name, four blanks, a TAB, the value's text and
// the NUL.
constexpr u32 kAttrPanelLineSize = sizeof(AttributeItem::name) + 5 + kAttrValueTextSize;

// Enables Edit, Del and the arrows for the line selected in the panel's
// list (AttrPanelButtonStates over the bound list of kind). When a button
// that had the focus is disabled the focus moves: to Ins when the list is
// empty and it was on Del or Edit, otherwise to the list.
void PanelUpdateButtons(HWND panel, u16 kind);

// Empties the panel's list and adds one line per instance of list (the
// instance's AttrFormatItem line), then selects line 0.
void PanelRefillList(HWND panel, const AttributeList* list);

// The single-valued rule over the three lists of object against the master
// dictionary (AttrCheckSingleValuedWith with AttrRemoveItem): editors call
// it after loading an object and merging a profile; callers refill their
// panels afterwards.
void AttrCheckSingleValued(EditedObject* object);

// What the panel's Ins and Edit give the Add and Change dialogs as their
// creation value: the panel window whole, and its kind.
struct AttrPanelRef {
    HWND panel;
    u16 kind;
};

// Edit of the selected instance: the refusal box of AttrPanelEditRefusal
// (owned by owner), or the Change Attribute Value dialog owned by the
// panel. Nothing when the bound list is empty or nothing is selected.
void PanelEditItem(HWND owner, HWND panel, u16 kind);
// Del of the selected instance (see AttrPanelDeleteToggles).
void PanelDeleteItem(HWND panel, u16 kind);
// Moves the selected instance step (-1 or +1) lines.
void PanelMoveItem(HWND panel, u16 kind, int step);
