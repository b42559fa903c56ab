// The Access page (see access.h): the list of administrator accounts with
// its image list, Remove, the buttons that open the browse dialogs, and the
// page procedure.
#include <cstring>

#include "access/access.h"
#include "access/access_rules.h"
#include "base/globalblock.h"
#include "resource.h"
#include "server/accesswalk.h"
#include "server/services.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/subdlg.h"
#include "ui/waitcursor.h"
#include "wire/connection.h"

AccessPage gAccessPage = {.window = nullptr, .list = nullptr, .selection = -1, .loaded = false, .images = nullptr};

namespace {

// Capability bits that decide the browse buttons.
constexpr u32 kCapsDomainClasses = 0x1;
constexpr u32 kCapsNoLocalAdmin = 0x10;

void Enable(AccessPage* page, int id, bool enable) {
    EnableWindow(GetDlgItem(page->window, id), enable ? TRUE : FALSE);
}

u16 ListBatch(void*, u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
    return SrvListAccessRights(type, level, buffer, length, after, more);
}

struct AddContext {
    HWND list;
    u16 type;
};

bool InsertName(void* context, const char* name, bool) {
    const AddContext& add = *static_cast<AddContext*>(context);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = (int)SendMessageA(add.list, LVM_GETITEMCOUNT, 0, 0);
    item.pszText = const_cast<char*>(name);
    item.iImage = add.type;
    SendMessageA(add.list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    return true;
}

// The accounts of one type at level into list (image index = type). When
// the batch buffer cannot be had nothing is added.
void AccessAddNames(HWND list, u16 type, u16 level) {
    char* buffer = static_cast<char*>(GlobalBlockAlloc(kAccessWalkBufferSize));
    if (!buffer) return;
    AddContext add{list, type};
    AccessWalkNames(ListBatch, nullptr, type, level, buffer, InsertName, &add);
    GlobalBlockFree(buffer);
}

void UpdateSelection(AccessPage* page) {
    page->selection = AccessGetSelection(page->list);
    Enable(page, IDC_ACCESS_REMOVE, page->selection >= 0);
}

void SelectIndex(HWND list, int index) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, (WPARAM)index, (LPARAM)&state);
}

// Takes the selected account's rights away at once (no question), lists
// again and selects the item now at the same index. A listed name too long
// to read whole is left alone: a cut name would be another account's.
void RemoveSelected(AccessPage* page) {
    const int index = page->selection;
    if (index < 0) return;
    char name[kAccessGrantNameSize + 1] = "";
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = name;
    item.cchTextMax = sizeof name;
    if (!SendMessageA(page->list, LVM_GETITEMA, 0, (LPARAM)&item)) return;
    if (std::strlen(name) >= kAccessGrantNameSize || !name[0]) return;
    if (item.iImage != kAccessTypeUser && item.iImage != kAccessTypeGroup) return;
    SrvSetAccessRights(name, u16(item.iImage), 0);
    AccessRefreshList(page);
    if (index < (int)SendMessageA(page->list, LVM_GETITEMCOUNT, 0, 0)) SelectIndex(page->list, index);
    UpdateSelection(page);
}

// At every activation: the list on the first one, the browse buttons by
// the server's capabilities, the help context.
void Activate(AccessPage* page) {
    if (!page->loaded) {
        AccessRefreshList(page);
        Enable(page, IDC_ACCESS_REMOVE, false);
        page->loaded = true;
    }
    Enable(page, IDC_ACCESS_ADD_REMOTE, (gServerCaps & kCapsDomainClasses) != 0);
    Enable(page, IDC_ACCESS_ADD_LOCAL, (gServerCaps & kCapsNoLocalAdmin) == 0);
    HelpSetContext(kAccessHelp);
}

BOOL OnCommand(AccessPage* page, WPARAM wParam) {
    switch (wParam) {
    case PageCmdActivate:
        Activate(page);
        return TRUE;
    case PageCmdReset:
        page->loaded = false;
        return TRUE;
    case CmdHelp:
        HelpShowContext(kAccessHelp);
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    case IDC_ACCESS_REMOVE:
        RemoveSelected(page);
        return TRUE;
    case IDC_ACCESS_ADD_LOCAL:
        RunAddLocalAdminDialog(page->window);
        return TRUE;
    case IDC_ACCESS_ADD_REMOTE:
        RunAddRemoteAdminDialog(page->window);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int AccessGetSelection(HWND list) {
    return (int)SendMessageA(list, LVM_GETNEXTITEM, (WPARAM)-1, MAKELPARAM(LVNI_SELECTED, 0));
}

void AccessRefreshList(AccessPage* page) {
    UiBeginWaitCursor();
    SendMessageA(page->list, LVM_DELETEALLITEMS, 0, 0);
    AccessAddNames(page->list, kAccessTypeUser, kAccessFullRights);
    AccessAddNames(page->list, kAccessTypeGroup, kAccessFullRights);
    UpdateSelection(page);
    UiEndWaitCursor();
}

HIMAGELIST AccessCreateImageList(HINSTANCE instance) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    HIMAGELIST images = ImageList_Create(size, size, ILC_MASK | ILC_COLOR24, 2, 2);
    if (!images) {
        UiShowErrorBox(nullptr, IDS_IMAGE_LIST_NOT_CREATED);
        return nullptr;
    }
    static const int kIcons[] = {IDI_ACCESS_USER, IDI_ACCESS_GROUP};
    for (const int id : kIcons) {
        HICON icon = (HICON)LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR);
        const int added = icon ? ImageList_AddIcon(images, icon) : -1;
        if (icon) DestroyIcon(icon);
        if (added < 0) {
            UiShowErrorBox(nullptr, icon ? IDS_IMAGE_LIST_NOT_ADDED : IDS_IMAGE_LIST_NO_ICON);
            ImageList_Destroy(images);
            return nullptr;
        }
    }
    return images;
}

INT_PTR CALLBACK AccessPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AccessPage* page = &gAccessPage;
    switch (message) {
    case WM_INITDIALOG:
        page->window = window;
        page->list = GetDlgItem(window, IDC_ACCESS_LIST);
        page->selection = -1;
        page->loaded = false;
        InitCommonControls();
        page->images = AccessCreateImageList((HINSTANCE)GetWindowLongPtrA(window, GWLP_HINSTANCE));
        SendMessageA(page->list, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)page->images);
        return FALSE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->idFrom == IDC_ACCESS_LIST) UpdateSelection(page);
        return FALSE;
    case WM_COMMAND:
        return OnCommand(page, wParam);
    case AccessPageRefresh:
        AccessRefreshList(page);
        return TRUE;
    case WM_DESTROY:
        // The list shares the image list, so it is the page's to destroy.
        if (page->images) ImageList_Destroy(page->images);
        *page = AccessPage{.window = nullptr, .list = nullptr, .selection = -1, .loaded = false, .images = nullptr};
        return FALSE;
    }
    return FALSE;
}
