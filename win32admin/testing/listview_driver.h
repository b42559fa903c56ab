// Test helper: a list view of the program's dialogs read and worked as a
// person does: its item texts, a selection that notifies the list's parent
// as a click does, clicks and double clicks by mouse messages. Win32 only.
#pragma once
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace listviewtest {

inline std::string ItemText(HWND list, int index) {
    char text[300] = "";
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!SendMessageA(list, LVM_GETITEMA, 0, (LPARAM)&item)) return "(no item)";
    return text;
}

inline std::vector<std::string> Items(HWND list) {
    std::vector<std::string> out;
    const int count = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) out.push_back(ItemText(list, i));
    return out;
}

// The index of the item reading text, -1 for none.
inline int IndexOf(HWND list, const std::string& text) {
    const std::vector<std::string> items = Items(list);
    auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : int(it - items.begin());
}

// Selects item index as a click does (the list notifies its parent); an
// item selected already changes nothing and so tells nothing.
inline void Select(HWND list, int index) {
    ASSERT_GE(index, 0);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, index, (LPARAM)&state);
}

inline void Select(HWND list, const std::string& text) {
    const int index = IndexOf(list, text);
    ASSERT_GE(index, 0) << text;
    Select(list, index);
}

// The client point in the middle of item index's icon and label.
inline LPARAM ItemMiddle(HWND list, int index) {
    RECT r{LVIR_SELECTBOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, index, (LPARAM)&r);
    return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The index of the selected item, -1 for none.
inline int Selected(HWND list) { return (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); }

// A click (clicks 1) or a double click (2) on item index, by mouse
// messages; a click also on an item selected already.
inline void Press(HWND list, int index, int clicks) {
    ASSERT_GE(index, 0);
    const LPARAM at = ItemMiddle(list, index);
    for (int i = 0; i < clicks; ++i) {
        SendMessageA(list, i == 0 ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
    }
}

inline void Press(HWND list, const std::string& text, int clicks) {
    const int index = IndexOf(list, text);
    ASSERT_GE(index, 0) << text;
    Press(list, index, clicks);
}

inline void Click(HWND list, int index) { Press(list, index, 1); }
inline void Click(HWND list, const std::string& text) { Press(list, text, 1); }
inline void DoubleClick(HWND list, int index) { Press(list, index, 2); }
inline void DoubleClick(HWND list, const std::string& text) { Press(list, text, 2); }

}  // namespace listviewtest
