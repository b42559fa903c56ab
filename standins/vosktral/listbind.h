// List views bound to the stand-in account browser: filled with named items
// of a kind, and turning the user's choices into the library's
// notifications to the bound window. Win32, GUI thread only.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vosktral {

struct Item {
    WPARAM kind;  // 0 domain, 1 host, 2 user account, 3 group account
    std::string name;
};

// FALSE when list is not a list view. Selecting an item (also with
// LVM_SETITEMSTATE, and a click on the item already selected) sends
// notifyWindow WM_USER+1, a double-click or Enter WM_USER+2, always by
// SendMessage with the item's kind and name.
bool BindList(HWND list, HWND notifyWindow);
void ReleaseList(HWND list);
bool IsBound(HWND list);

// Replaces the items; the first one becomes selected without a WM_USER+1
// and is then announced with WM_USER+3.
void FillList(HWND list, const std::vector<Item>& items);
// Selects the item called name (case-insensitive) without a notification.
void SelectByName(HWND list, const char* name);
void ClearList(HWND list);

}  // namespace vosktral
