// Bound list views of the stand-in account browser (see listbind.h). The
// list is subclassed for Enter and its parent for the list's WM_NOTIFY, so
// that every selection, however it is made, reaches the bound window.
#include "listbind.h"

#include <commctrl.h>

#include <algorithm>

namespace vosktral {

namespace {

// Keeps a table of bound list views and turns what a person does in them into messages to another
// window. BindList hooks the list and its parent: ListProc catches Enter, ParentProc catches
// selections and double-clicks, and both hand an item index to Notify, which reads the item back
// and sends its kind and name. Changes made by the code itself are bracketed by a quiet mark in
// the table, which ParentProc checks. Filling, selecting and clearing do nothing for a list that
// is not bound. The table has no lock, so the calls belong on one thread.
struct Binding {
    HWND list;
    HWND notify;
    HWND parent;
    bool quiet;  // the library itself is changing the list
};
std::vector<Binding> gBindings;

// The pointer goes into gBindings and holds only until the vector grows or loses an entry.
Binding* Find(HWND list) {
    for (Binding& b : gBindings)
        if (b.list == list) return &b;
    return nullptr;
}

// Sends one notification about item index of b's list.
void Notify(Binding* b, UINT message, int index) {
    // Selected gives -1 when nothing is selected, and a double-click beside the items also carries
    // -1; neither has an item to report.
    if (index < 0) return;
    // The name lives on this stack frame. SendMessage returns after the receiver is done, so a
    // receiver that needs the name longer must copy it.
    char name[260] = "";
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = name;
    item.cchTextMax = sizeof name;
    if (!SendMessageA(b->list, LVM_GETITEMA, 0, (LPARAM)&item)) return;
    SendMessageA(b->notify, message, (WPARAM)item.lParam, (LPARAM)name);
}

int Selected(HWND list) { return (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED); }

// The selected item under the client point of a mouse message, -1 for none.
int SelectedItemAt(HWND list, LPARAM point) {
    LVHITTESTINFO hit{};
    hit.pt.x = (short)LOWORD(point);
    hit.pt.y = (short)HIWORD(point);
    const int index = (int)SendMessageA(list, LVM_HITTEST, 0, (LPARAM)&hit);
    if (index < 0 || !(hit.flags & LVHT_ONITEM)) return -1;
    return SendMessageA(list, LVM_GETITEMSTATE, (WPARAM)index, LVIS_SELECTED) & LVIS_SELECTED ? index : -1;
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_GETDLGCODE) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        LRESULT code = DefSubclassProc(list, message, wParam, lParam);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (Binding* b = Find(list)) Notify(b, WM_USER + 2, Selected(list));
        return 0;
    }
    if (message == WM_LBUTTONDOWN) {
        // A click on the item already selected changes no state, so the
        // list view reports nothing: it is a choice all the same.
        const int clicked = SelectedItemAt(list, lParam);
        const LRESULT result = DefSubclassProc(list, message, wParam, lParam);
        Binding* b = Find(list);
        if (b && !b->quiet && clicked >= 0 && clicked == Selected(list)) Notify(b, WM_USER + 1, clicked);
        return result;
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

LRESULT CALLBACK ParentProc(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    LRESULT result = DefSubclassProc(parent, message, wParam, lParam);
    if (message != WM_NOTIFY) return result;
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    // The subclass id is the list's handle, so two lists under one parent have separate entries,
    // and each entry passes over the other list's notifications.
    HWND list = reinterpret_cast<HWND>(id);
    if (header->hwndFrom != list) return result;
    Binding* b = Find(list);
    if (!b || b->quiet) return result;
    if (header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // What counts is the step from unselected to selected. Moving from item 0 to item 2
        // changes both, but item 0 loses the state, so one message goes out, for item 2.
        if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
            !(change->uOldState & LVIS_SELECTED))
            Notify(b, WM_USER + 1, change->iItem);
    } else if (header->code == NM_DBLCLK) {
        Notify(b, WM_USER + 2, reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
    }
    return result;
}

bool IsListView(HWND window) {
    char name[32];
    return window && GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, WC_LISTVIEWA) == 0;
}

// A report view without columns would show nothing: give it one.
void EnsureColumn(HWND list) {
    if ((GetWindowLongA(list, GWL_STYLE) & LVS_TYPEMASK) != LVS_REPORT) return;
    HWND header = (HWND)SendMessageA(list, LVM_GETHEADER, 0, 0);
    if (header && SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) > 0) return;
    RECT r;
    GetClientRect(list, &r);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    // With a client width of 192 and a scroll bar of 17 the column gets 175; a client width of 50
    // would leave 33 and is raised to 40.
    column.cx = std::max<int>(r.right - GetSystemMetrics(SM_CXVSCROLL), 40);
    column.pszText = const_cast<char*>("Name");
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
}

// While the library itself changes a list its notifications are kept back.
// The binding is looked up again afterwards: a window that handles the
// list's messages may bind or release lists meanwhile.
void SetQuiet(HWND list, bool quiet) {
    if (Binding* b = Find(list)) b->quiet = quiet;
}

void SelectQuietly(HWND list, int index) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // The mark is a flag, not a count: it is off when this function ends, so FillList finishes its
    // own quiet stretch before calling here.
    SetQuiet(list, true);
    SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)index, (LPARAM)&state);
    SendMessageA(list, LVM_ENSUREVISIBLE, (WPARAM)index, FALSE);
    SetQuiet(list, false);
}

}  // namespace

bool BindList(HWND list, HWND notifyWindow) {
    if (!IsListView(list)) return false;
    // Binding a list again just changes the receiver; the hooks and the table entry stay single.
    if (Binding* b = Find(list)) {
        b->notify = notifyWindow;
        return true;
    }
    HWND parent = GetParent(list);
    if (!SetWindowSubclass(list, ListProc, 1, 0)) return false;
    if (!SetWindowSubclass(parent, ParentProc, (UINT_PTR)list, 0)) {
        RemoveWindowSubclass(list, ListProc, 1);
        return false;
    }
    EnsureColumn(list);
    gBindings.push_back(Binding{list, notifyWindow, parent, false});
    return true;
}

void ReleaseList(HWND list) {
    auto it = std::find_if(gBindings.begin(), gBindings.end(), [&](const Binding& b) { return b.list == list; });
    if (it == gBindings.end()) return;
    RemoveWindowSubclass(list, ListProc, 1);
    // Uses the parent stored at binding time, so the hook comes off the right window even if the
    // list has been moved to another parent.
    RemoveWindowSubclass(it->parent, ParentProc, (UINT_PTR)list);
    gBindings.erase(it);
}

bool IsBound(HWND list) { return Find(list) != nullptr; }

void FillList(HWND list, const std::vector<Item>& items) {
    if (!IsBound(list)) return;
    SetQuiet(list, true);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const Item& it : items) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index++;
        item.pszText = const_cast<char*>(it.name.c_str());
        item.lParam = (LPARAM)it.kind;
        SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    }
    SetQuiet(list, false);
    // An empty fill leaves nothing selected and sends nothing, so the receiver is not told of it.
    if (items.empty()) return;
    SelectQuietly(list, 0);
    if (Binding* b = Find(list)) Notify(b, WM_USER + 3, 0);
}

void SelectByName(HWND list, const char* name) {
    if (!IsBound(list) || !name) return;
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = name;
    // Starting from -1 includes item 0 in the search. A result of -1 means no match and leaves the
    // selection as it was.
    int index = (int)SendMessageA(list, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&find);
    if (index >= 0) SelectQuietly(list, index);
}

void ClearList(HWND list) {
    if (!IsBound(list)) return;
    SetQuiet(list, true);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    SetQuiet(list, false);
}

}  // namespace vosktral
