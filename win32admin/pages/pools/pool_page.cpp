// The address-pool pages (see pool_pages.h): the two descriptors, showing,
// listing, saving and leaving a pool, Remove, Del and the page procedure
// that both pages share.
#include <cstdio>

#include "model/namesetui.h"
#include "pools/pool_pages.h"
#include "pools/pool_rangetext.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

// The shared handlers below take the ids, help contexts and creator function that differ between
// the pages from this descriptor, so a new difference belongs here rather than in a test on the
// page. The store member is the address of the global pointer, not its value, because the context
// is created at the first activation and can be destroyed and created again while the page exists.
const PoolPageKind kIpPoolPageKind = {
    .ipx = false,
    .store = &gIpPoolContext,
    .createStore = PoolCreateIpContext,
    .poolListId = IDC_IP_POOL_LIST,
    .rangeListId = IDC_IP_RANGE_LIST,
    .pageHelp = kIpPoolsHelp,
    .addPoolDialog = IDD_ADD_IP_POOL,
    .addPoolHelp = kAddIpPoolHelp,
    .addRangeDialog = IDD_ADD_IP_RANGE,
    .startEditId = IDC_IP_RANGE_START,
    .countEditId = IDC_IP_RANGE_COUNT,
    .badAddressText = IDS_INVALID_IP_ADDRESS,
    .tellsRasClients = true,
};
// With tellsRasClients false, PoolPageTellRasClients returns before it looks for a container.
const PoolPageKind kIpxPoolPageKind = {
    .ipx = true,
    .store = &gIpxPoolContext,
    .createStore = PoolCreateIpxContext,
    .poolListId = IDC_IPX_POOL_LIST,
    .rangeListId = IDC_IPX_RANGE_LIST,
    .pageHelp = kIpxPoolsHelp,
    .addPoolDialog = IDD_ADD_IPX_POOL,
    .addPoolHelp = kAddIpxPoolHelp,
    .addRangeDialog = IDD_ADD_IPX_RANGE,
    .startEditId = IDC_IPX_RANGE_START,
    .countEditId = IDC_IPX_RANGE_COUNT,
    .badAddressText = IDS_INVALID_IPX_ADDRESS,
    .tellsRasClients = false,
};

// The members not named here start as false and 0. Both objects outlive their windows, so
// WM_DESTROY has to put window, modified and loaded back to these values before a page can be made
// again.
PoolPage gIpPoolPage = {.kind = &kIpPoolPageKind, .window = nullptr, .modified = 1};
PoolPage gIpxPoolPage = {.kind = &kIpxPoolPageKind, .window = nullptr, .modified = 1};

namespace {

void Enable(PoolPage* page, int id, bool enable) {
    EnableWindow(GetDlgItem(page->window, id), enable ? TRUE : FALSE);
}

// Reads the global pointer at each call instead of keeping a copy in the page, so the result
// follows creation, PageCmdReset and WM_DESTROY. It is null while no store exists.
PoolContext* Store(PoolPage* page) { return *page->kind->store; }

HINSTANCE Instance(PoolPage* page) {
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page->window, GWLP_HINSTANCE));
}

// The first activation: the store (unless another user made it), the pool
// list and the first pool. false when the store or its names failed.
bool FirstActivation(PoolPage* page) {
    const PoolPageKind& kind = *page->kind;
    if (!*kind.store) {
        *kind.store = kind.createStore();
        if (!*kind.store) {
            PoolPageShowError(page, kPoolStoreNotCreated);
            return false;
        }
    }
    OrderedSet* names = nullptr;
    const u16 status = PoolGetNameSet(Store(page), &names);
    // On this path loaded stays false but the store stays in place, so the next PageCmdActivate
    // comes back here, skips the creation and asks for the names again.
    if (status) {
        PoolPageShowError(page, status);
        return false;
    }
    // PageCmdReset leaves the window and its old names alone, so the list has to be emptied before
    // it is filled a second time.
    SendDlgItemMessageA(page->window, kind.poolListId, CB_RESETCONTENT, 0, 0);
    UiAddSetToCombo(page->window, kind.poolListId, names);
    // In an empty list nothing gets selected; PoolPageShow then finds no name and disables Ins,
    // Del and Remove.
    SendDlgItemMessageA(page->window, kind.poolListId, CB_SETCURSEL, 0, 0);
    PoolPageShow(page, 1);
    // Set even when PoolPageShow returned -1: a first pool that cannot be read does not cause the
    // names to be listed again.
    page->loaded = true;
    return true;
}

void DestroyStore(PoolPage* page) {
    PoolDestroyContext(Store(page));
    *page->kind->store = nullptr;
}

// Deletes the pool the store holds as current, not the one named by the list text. The list is
// then edited in place, without reading the names again.
void RemovePool(PoolPage* page) {
    char name[kPoolTextSize];
    u16 length = sizeof name;
    u16 status = PoolGetName(Store(page), name, &length);
    if (status) {
        PoolPageShowError(page, status);
        if (status != kStoreTextCut) return;
    }
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_DELETE_POOL), name);
    if (!UiConfirmWarning(page->window, gText))
        return;
    // The store goes first: if it refuses, the list still matches the server and the page is
    // unchanged.
    status = PoolDelete(Store(page), name);
    if (status) {
        PoolPageShowError(page, status);
        return;
    }
    const int list = page->kind->poolListId;
    const LRESULT index = SendDlgItemMessageA(page->window, list, CB_GETCURSEL, 0, 0);
    SendDlgItemMessageA(page->window, list, CB_DELETESTRING, index, 0);
    const LRESULT count = SendDlgItemMessageA(page->window, list, CB_GETCOUNT, 0, 0);
    // The deleted entry was the selected one, so a selection must be made again. Its index now
    // belongs to the entry that followed it, if there was one. With DIALUP and EMPTY listed,
    // removing DIALUP keeps index 0, now EMPTY; removing EMPTY leaves index 1 with a count of 1,
    // so index 0 is selected.
    SendDlgItemMessageA(page->window, list, CB_SETCURSEL, index >= 0 && index < count ? index : 0, 0);
    PoolPageShow(page, 1);
    PoolPageTellRasClients(page);
}

void DeleteRange(PoolPage* page) {
    const int list = page->kind->rangeListId;
    char text[kPoolRangeTextSize];
    // Del stays enabled once the range list has had the focus, so it can be pressed with no line
    // selected. That case ends here without a message.
    if (UiGetListText(page->window, list, text, sizeof text) >= kUiNoText || text[0] == '\0') return;
    PoolRange range = {0, 0};
    PoolParseRangeText(text, page->kind->ipx, &range);
    const u16 status = PoolRemoveRange(Store(page), &range);
    if (status) {
        PoolPageShowError(page, status);
        return;
    }
    UiDeleteListText(page->window, list, nullptr);
    // Only the pool being edited in the store has lost the range; the flag offers Save to write
    // that and Reset to bring the range back.
    PoolPageSetModified(page, 1);
}

// Passes reload 0 because the store already holds the restored copy. A reload would go through
// PoolSelect and read from the server.
void ResetPool(PoolPage* page) {
    const u16 status = PoolReset(Store(page));
    if (status)
        PoolPageShowError(page, status);
    else
        PoolPageShow(page, 0);
}

// Insert and Delete press Ins and Del while those are enabled; the key
// still goes on to the focused control (the page answers 0).
void PressForKey(PoolPage* page, WPARAM key) {
    const int id = key == VK_INSERT ? IDC_RANGE_INSERT : key == VK_DELETE ? IDC_RANGE_DELETE : 0;
    if (id == 0) return;
    HWND button = GetDlgItem(page->window, id);
    // Posted rather than sent, so the key message is finished before the command runs; for Ins
    // that command opens a modal dialog.
    if (IsWindowEnabled(button)) PostMessageA(page->window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
}

BOOL OnCommand(PoolPage* page, WPARAM wParam) {
    const PoolPageKind& kind = *page->kind;
    // The page commands are compared as whole wParam values, before wParam is split into a control
    // id and a notification code.
    switch (wParam) {
    case PageCmdActivate:
        // After a failed first activation the help context is left as it was.
        if (page->loaded || FirstActivation(page)) HelpSetContext(kind.pageHelp);
        return TRUE;
    case PageCmdQueryLeave:
        // The TRUE returned by a dialog procedure only says that the message was handled, so the
        // answer itself travels in DWLP_MSGRESULT: 0 lets the page go, 1 keeps it.
        SetWindowLongPtrA(page->window, DWLP_MSGRESULT, PoolPageCanLeave(page) ? 0 : 1);
        return TRUE;
    case PageCmdReset:
        DestroyStore(page);
        page->loaded = false;
        return TRUE;
    case CmdHelp:
        HelpShowContext(kind.pageHelp);
        return TRUE;
    }
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kind.poolListId) {
        // By the time CBN_SELCHANGE arrives the box already shows the new pool while the store
        // still holds the old one. The question therefore takes its name from the store, and
        // PoolPageShow afterwards takes the new name from the box.
        if (code == CBN_SELCHANGE && PoolPageCanLeave(page)) PoolPageShow(page, 1);
        return TRUE;
    }
    if (id == kind.rangeListId) {
        // Nothing disables Del when the list loses the focus, since clicking Del takes the focus
        // away itself. PoolPageShow disables it again for the next pool.
        if (code == LBN_SETFOCUS) Enable(page, IDC_RANGE_DELETE, true);
        return TRUE;
    }
    switch (id) {
    case IDC_POOL_DESCRIPTION:
        if (code == EN_CHANGE) PoolPageSetModified(page, 1);
        return TRUE;
    case IDC_ADD_POOL:
        // The pool on show is asked about first: Add makes another pool current.
        if (PoolPageCanLeave(page))
            UiDialogBox(Instance(page), kind.addPoolDialog, page->window, AddPoolDlgProc, (LPARAM)page);
        return TRUE;
    case IDC_REMOVE_POOL:
        RemovePool(page);
        return TRUE;
    case IDC_SAVE_POOL:
        PoolPageSave(page);
        return TRUE;
    case IDC_RESET_POOL:
        ResetPool(page);
        return TRUE;
    case IDC_RANGE_INSERT:
        UiDialogBox(Instance(page), kind.addRangeDialog, page->window, AddRangeDlgProc, (LPARAM)page);
        return TRUE;
    case IDC_RANGE_DELETE:
        DeleteRange(page);
        return TRUE;
    }
    return FALSE;
}

INT_PTR PoolPageProc(PoolPage* page, HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        page->window = window;
        page->modified = 1;
        PoolPageSetModified(page, 0);
        SendDlgItemMessageA(window, IDC_POOL_DESCRIPTION, EM_LIMITTEXT, kPoolTextSize, 0);
        // FALSE tells the dialog manager not to set the focus to a default control.
        return FALSE;
    case WM_KEYDOWN:
        PressForKey(page, wParam);
        return FALSE;
    case WM_COMMAND:
        return OnCommand(page, wParam);
    case PoolPageRefresh:
        PoolPageFillRanges(page);
        return TRUE;
    case WM_DESTROY:
        DestroyStore(page);
        // A page made again later starts over.
        page->window = nullptr;
        page->modified = 1;
        page->loaded = false;
        return FALSE;
    }
    return FALSE;
}

}  // namespace

void PoolPageShowError(PoolPage* page, u16 status) {
    page->lastStatus = status;
    UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_PROCESSING_POOL, status);
}

void PoolPageSetModified(PoolPage* page, int modified) {
    modified = modified ? 1 : 0;
    // Each typed character brings another EN_CHANGE; this stops all but the first from touching
    // the buttons.
    if (page->modified == modified) return;
    page->modified = modified;
    if (!modified) {
        // The focus has to move before the buttons are disabled, because a disabled window that
        // keeps the focus leaves the keyboard without a target.
        HWND focus = GetFocus();
        if (focus && (focus == GetDlgItem(page->window, IDC_SAVE_POOL) || focus == GetDlgItem(page->window, IDC_RESET_POOL)))
            SetFocus(GetDlgItem(page->window, page->kind->poolListId));
    }
    Enable(page, IDC_SAVE_POOL, modified);
    Enable(page, IDC_RESET_POOL, modified);
}

int PoolPageShow(PoolPage* page, int reload) {
    HWND window = page->window;
    page->lastStatus = 0;
    SetDlgItemTextA(window, IDC_POOL_DESCRIPTION, "");
    SendDlgItemMessageA(window, page->kind->rangeListId, LB_RESETCONTENT, 0, 0);
    char name[kPoolTextSize];
    if (UiGetComboText(window, page->kind->poolListId, name, sizeof name) >= kUiNoText) {
        Enable(page, IDC_RANGE_INSERT, false);
        Enable(page, IDC_RANGE_DELETE, false);
        Enable(page, IDC_REMOVE_POOL, false);
        // Blanking the description above can itself raise EN_CHANGE, and without a pool there is
        // nothing to save.
        PoolPageSetModified(page, 0);
        return 0;
    }
    Enable(page, IDC_RANGE_INSERT, true);
    Enable(page, IDC_REMOVE_POOL, true);
    Enable(page, IDC_RANGE_DELETE, false);
    // With reload 0 the page shows what the store already holds, and the selected name only serves
    // to prove that there is a pool.
    u16 status = reload ? PoolSelect(Store(page), name) : 0;
    char description[kPoolTextSize];
    u16 length = sizeof description;
    if (status == 0) status = PoolGetDescription(Store(page), description, &length);
    if (status) {
        Enable(page, IDC_RANGE_INSERT, false);
        Enable(page, IDC_RANGE_DELETE, false);
        PoolPageShowError(page, status);
        PoolPageSetModified(page, 0);
        return -1;
    }
    SetDlgItemTextA(window, IDC_POOL_DESCRIPTION, description);
    const int listed = PoolPageFillRanges(page);
    // Last: the description's change notification has set the flag.
    PoolPageSetModified(page, 0);
    return listed;
}

int PoolPageFillRanges(PoolPage* page) {
    const int list = page->kind->rangeListId;
    // Cleared here as well as in PoolPageShow, because PoolPageRefresh comes straight to this
    // function with the old lines still listed.
    SendDlgItemMessageA(page->window, list, LB_RESETCONTENT, 0, 0);
    OrderedSet* ranges = nullptr;
    const u16 status = PoolGetRangeSet(Store(page), &ranges);
    if (status) {
        Enable(page, IDC_RANGE_INSERT, false);
        Enable(page, IDC_RANGE_DELETE, false);
        PoolPageShowError(page, status);
        return -1;
    }
    for (void* node = SetGetNext(ranges, nullptr); node; node = SetGetNext(ranges, node)) {
        const PoolRange& range = *static_cast<PoolRange*>(node);
        // An IP range cannot begin at the broadcast address.
        if (!page->kind->ipx && range.first == 0xFFFFFFFF) {
            // Lines added before this range stay in the list and later ones are not reached. On
            // the IPX page the same value is an ordinary network number and is listed.
            PoolPageShowError(page, kStoreMissingArgument);
            return -1;
        }
        char text[kPoolRangeTextSize];
        PoolFormatRangeText(range, page->kind->ipx, text, sizeof text);
        UiAddListText(page->window, list, text);
    }
    return 0;
}

int PoolPageSave(PoolPage* page) {
    char description[kPoolTextSize];  // at most 255 characters
    GetDlgItemTextA(page->window, IDC_POOL_DESCRIPTION, description, sizeof description);
    // Only the description is copied from the window. The ranges need no copying, as the list is
    // itself filled from the store's set.
    u16 status = PoolSetDescription(Store(page), description);
    if (status == 0) status = PoolSave(Store(page));
    if (status) {
        PoolPageShowError(page, status);
        return -1;
    }
    // Reached only after success, so a failed save keeps the edits marked and the leave question
    // will come again.
    PoolPageSetModified(page, 0);
    return 0;
}

int PoolPageCanLeave(PoolPage* page) {
    if (!page->modified) return 1;
    char name[kPoolTextSize];
    u16 length = sizeof name;
    u16 status = PoolGetName(Store(page), name, &length);
    if (status) {
        PoolPageShowError(page, status);
        if (status != kStoreTextCut) return 1;
    }
    switch (UiAskSaveSettings(page->window, ResLoadString(IDS_SAVE_POOL), name)) {
    case IDYES:
        return PoolPageSave(page) == 0 ? 1 : 0;
    case IDNO:
        // The page is filled again although it is being left, because its window can live on and
        // would otherwise keep showing the dropped edits.
        status = PoolReset(Store(page));
        if (status)
            PoolPageShowError(page, status);
        else
            PoolPageShow(page, 0);
        return 1;
    default:
        // Stay on the pool with its edits: the list shows it again.
        UiSelectComboText(page->window, page->kind->poolListId, name);
        return 0;
    }
}

void PoolPageTellRasClients(PoolPage* page) {
    if (!page->kind->tellsRasClients) return;
    HWND container = GetParent(page->window);
    if (!SubdlgIsContainer(container)) return;
    // The subtraction turns the page button's id into the page number that the container expects.
    HWND ras = SubdlgGetPage(container, IDC_PAGE_RAS_CLIENTS - IDC_PAGE_BUTTON_BASE);
    // Sent, not posted, so the RAS Clients page has handled the reset before the add or remove
    // command goes on.
    if (ras && ras != page->window) SendMessageA(ras, WM_COMMAND, PageCmdReset, 0);
}

// A dialog procedure has no parameter for a page object, so each page has its own entry point
// bound to one global. This allows one window of each kind at a time.
INT_PTR CALLBACK IpPoolsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PoolPageProc(&gIpPoolPage, window, message, wParam, lParam);
}

INT_PTR CALLBACK IpxPoolsPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PoolPageProc(&gIpxPoolPage, window, message, wParam, lParam);
}
