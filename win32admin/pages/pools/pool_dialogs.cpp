// The two modal dialogs of the address-pool pages: Add pool (153 / 8031)
// and Add range (8023 / 8032), each given its page's PoolPage.
#include <cstdio>
#include <cstring>

#include "base/convert.h"
#include "common/field_text.h"
#include "model/attrvalue.h"
#include "pools/pool_pages.h"
#include "pools/pool_rangetext.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resolve.h"
#include "ui/resstrings.h"
#include "ui/typedname.h"

namespace {

// The help context before each dialog; one modal dialog is open at a time.
u16 gPreviousHelp;

// Null until WM_INITDIALOG has stored the pointer.
PoolPage* PageOf(HWND dialog) { return reinterpret_cast<PoolPage*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

// Keeps the page for later messages and remembers the help context it replaces, which each dialog
// puts back in WM_DESTROY, however it was closed.
void BeginDialog(HWND dialog, LPARAM param, u16 helpContext) {
    SetWindowLongPtrA(dialog, DWLP_USER, param);
    gPreviousHelp = HelpSetContext(helpContext);
}


// ---- Add pool ----

void AddPool(HWND dialog, PoolPage* page) {
    char name[kPoolNewNameLength + 1];
    char shown[sizeof name];
    // name goes to the store and the combo box, shown into the message. On failure the dialog
    // stays open.
    if (!UiGetTypedName(dialog, IDC_NEW_POOL_NAME, name, shown, sizeof name)) return;

    HWND window = page->window;
    const int list = page->kind->poolListId;
    const LRESULT before = SendDlgItemMessageA(window, list, CB_GETCURSEL, 0, 0);
    // A pool of this name exists already. The search has selected it, so after the message the
    // page shows that pool and the dialog closes as if with OK, with nothing created.
    if (UiSelectComboText(window, list, name) != kUiNone) {
        std::snprintf(gText, sizeof gText, ResLoadString(IDS_POOL_EXISTS), shown);
        UiShowErrorText(dialog, gText);
        PoolPageShow(page, 1);
        EndDialog(dialog, IDOK);
        return;
    }
    // The search cleared the selection; a failed create leaves it as it was.
    SendDlgItemMessageA(window, list, CB_SETCURSEL, before, 0);
    // The store comes first: the name enters the combo box only once the pool exists. After an
    // error the dialog stays open for another try.
    const u16 status = PoolCreate(*page->kind->store, name);
    if (status) {
        PoolPageShowError(page, status);
        return;
    }
    const int index = UiAddComboText(window, list, name);
    // CB_SETCURSEL does not notify the parent, so the page has to be told to show the new pool.
    SendDlgItemMessageA(window, list, CB_SETCURSEL, index, 0);
    PoolPageShow(page, 1);
    PoolPageTellRasClients(page);
    EndDialog(dialog, IDOK);
}

// ---- Add range ----

// IP: a host name typed since the last resolution is replaced by its address.
void ResolveStart(HWND dialog, PoolPage* page) {
    if (page->kind->ipx || !page->addressEdited) return;
    page->addressEdited = false;
    UiResolveAddressEdit(dialog, page->kind->startEditId);
    // The replaced text notified a change; it was not typed.
    page->addressEdited = false;
}

bool ParseStart(const PoolPageKind& kind, const char* text, u32* first) {
    // The two parsers report success in opposite ways: AttrParseHexNumber with 0, ParseDottedQuad
    // with a value other than 0.
    if (kind.ipx) return AttrParseHexNumber(first, text) == 0;
    // A range cannot begin at the broadcast address: it could be neither
    // listed nor deleted.
    return ParseDottedQuad(text, first) != 0 && *first != 0xFFFFFFFF;
}

void AddRange(HWND dialog, PoolPage* page) {
    const PoolPageKind& kind = *page->kind;
    // Must come before the text is read, since it may replace a host name in the edit by its
    // address.
    ResolveStart(dialog, page);
    char start[128], count[32];
    GetDlgItemTextA(dialog, kind.startEditId, start, sizeof start);
    GetDlgItemTextA(dialog, kind.countEditId, count, sizeof count);
    if (start[0] == '\0' || count[0] == '\0') return;
    PoolRange range = {0, 0};
    if (!ParseStart(kind, start, &range.first)) {
        UiShowErrorBox(dialog, kind.badAddressText);
        return;
    }
    // The order matters: the count has to be parsed and found not to be 0 before PoolRangeWraps
    // looks at the range.
    if (!ParseTypedCount(count, &range.count) || range.count == 0 || PoolRangeWraps(range)) {
        UiShowErrorBox(dialog, IDS_INVALID_ADDRESS_COUNT);
        return;
    }
    const u16 status = PoolAddRange(*kind.store, &range);
    if (status) {
        PoolPageShowError(page, status);
        return;
    }
    // The dialog is not closed, so several ranges can be added one after the other; the page
    // refreshes its list after each.
    PoolPageSetModified(page, 1);
    SendMessageA(page->window, PoolPageRefresh, 0, 0);
}

// Beside the range list: 9 pixels right of its right edge, level with its top.
void PlaceBesideRangeList(HWND dialog, PoolPage* page) {
    // GetWindowRect gives screen coordinates, which is what SetWindowPos expects for a popup
    // window. If the list's place cannot be found, the dialog stays where it is.
    RECT list;
    if (!GetWindowRect(GetDlgItem(page->window, page->kind->rangeListId), &list)) return;
    SetWindowPos(dialog, nullptr, list.right + 9, list.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

INT_PTR CALLBACK AddPoolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        PoolPage* page = reinterpret_cast<PoolPage*>(lParam);
        BeginDialog(dialog, lParam, page->kind->addPoolHelp);
        SendDlgItemMessageA(dialog, IDC_NEW_POOL_NAME, EM_LIMITTEXT, kPoolNewNameLength, 0);
        // Starts disabled because the edit is empty; the EN_CHANGE case below enables it once
        // there is text.
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        return TRUE;
    }
    case WM_DESTROY:
        HelpSetContext(gPreviousHelp);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_NEW_POOL_NAME:
            if (HIWORD(wParam) == EN_CHANGE)
                UiEnableWhenText(dialog, IDC_NEW_POOL_NAME, IDOK);
            return TRUE;
        case IDOK:
            AddPool(dialog, PageOf(dialog));
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

INT_PTR CALLBACK AddRangeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        PoolPage* page = reinterpret_cast<PoolPage*>(lParam);
        PlaceBesideRangeList(dialog, page);
        BeginDialog(dialog, lParam, kAddRangeHelp);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        // The limits are one less than the buffers of 128 and 32 in AddRange, so typed text always
        // fits with its NUL.
        SendDlgItemMessageA(dialog, page->kind->startEditId, EM_LIMITTEXT, 127, 0);
        SendDlgItemMessageA(dialog, page->kind->countEditId, EM_LIMITTEXT, 31, 0);
        // The flag belongs to the page and outlives the dialog, so a value left from an earlier
        // one is cleared.
        page->addressEdited = false;
        return TRUE;
    }
    case WM_DESTROY:
        HelpSetContext(gPreviousHelp);
        return FALSE;
    case DM_GETDEFID:
        // Enter: resolve first; the dialog manager still finds the default button.
        if (PoolPage* page = PageOf(dialog)) ResolveStart(dialog, page);
        return FALSE;
    case WM_COMMAND: {
        PoolPage* page = PageOf(dialog);
        // Edits can send notifications before WM_INITDIALOG has stored the page.
        if (!page) return FALSE;
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == page->kind->startEditId || id == page->kind->countEditId) {
            if (code == EN_CHANGE) {
                // This also fires when ResolveStart replaces the text, which is why that function
                // clears the flag a second time.
                if (id == page->kind->startEditId) page->addressEdited = true;
                const bool both = UiHasText(dialog, page->kind->startEditId) && UiHasText(dialog, page->kind->countEditId);
                EnableWindow(GetDlgItem(dialog, IDOK), both ? TRUE : FALSE);
            } else if (code == EN_SETFOCUS && id == page->kind->countEditId) {
                // Moving on to the count means the address is complete, so the user sees a host
                // name resolved before pressing OK.
                ResolveStart(dialog, page);
            }
            return TRUE;
        }
        if (id == IDOK) {
            AddRange(dialog, page);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}
