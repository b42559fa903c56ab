// The selection dialog's pages and the behaviour export and import share
// (see transfersel.h).
#include "shared/transfersel.h"

#include "model/typedlistdraw.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dialoghelp.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

const TransferSelPageInfo TransferSelPages[kTransferSelPageCount] = {
    {.tabText = IDS_SEL_TAB_CLIENTS, .dialog = IDD_SEL_CLIENTS, .list = IDC_SEL_CLIENT_LIST,
     .all = IDC_SEL_CLIENT_ALL, .none = IDC_SEL_CLIENT_NONE},
    {.tabText = IDS_SEL_TAB_USERS, .dialog = IDD_SEL_USERS, .list = IDC_SEL_USER_LIST, .all = IDC_SEL_USER_ALL,
     .none = IDC_SEL_USER_NONE},
    {.tabText = IDS_SEL_TAB_PROFILES, .dialog = IDD_SEL_PROFILES, .list = IDC_SEL_PROFILE_LIST,
     .all = IDC_SEL_PROFILE_ALL, .none = IDC_SEL_PROFILE_NONE},
    {.tabText = IDS_SEL_TAB_PROXIES, .dialog = IDD_SEL_PROXIES, .list = IDC_SEL_PROXY_LIST, .all = IDC_SEL_PROXY_ALL,
     .none = IDC_SEL_PROXY_NONE},
    {.tabText = IDS_SEL_TAB_TUNNELS, .dialog = IDD_SEL_TUNNELS, .list = IDC_SEL_TUNNEL_LIST,
     .all = IDC_SEL_TUNNEL_ALL, .none = IDC_SEL_TUNNEL_NONE},
    {.tabText = IDS_SEL_TAB_POOLS, .dialog = IDD_SEL_POOLS, .list = IDC_SEL_POOL_LIST, .all = IDC_SEL_POOL_ALL,
     .none = IDC_SEL_POOL_NONE},
    {.tabText = IDS_SEL_TAB_OTHER_DATA, .dialog = IDD_SEL_OTHER_DATA, .list = IDC_SEL_OTHER_LIST,
     .all = IDC_SEL_OTHER_ALL, .none = IDC_SEL_OTHER_NONE},
};

HWND gTransferSelContainer;
HWND gTransferSelPageWindows[kTransferSelPageCount + 1];

namespace {

// The tab strip's notification code, in the high word of lParam.
constexpr WORD kTabChanged = 1;

// Select All goes over the lists in this order.
constexpr u16 kSelectAllOrder[kTransferSelPageCount] = {kSelPageUsers,   kSelPageProfiles,  kSelPageClients,
                                                        kSelPageProxies, kSelPageTunnels,   kSelPageOtherData,
                                                        kSelPagePools};

// One procedure per page; they differ only in the page they are.
template <u16 PageIndex>
INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const TransferSelPageInfo& info = TransferSelPages[PageIndex - 1];
    switch (message) {
        case WM_INITDIALOG: gTransferSelPageWindows[PageIndex] = page; return TRUE;
        case WM_DRAWITEM: TypedListDrawItem(page, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            UiMeasureItem(GetDlgItem(page, int(measure->CtlID)), measure);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == PageCmdActivate) return TRUE;  // nothing to load
            if (LOWORD(wParam) == info.all && HIWORD(wParam) == BN_CLICKED) {
                UiSelectAllListItems(page, info.list, TRUE);
                return TRUE;
            }
            if (LOWORD(wParam) == info.none && HIWORD(wParam) == BN_CLICKED) {
                UiSelectAllListItems(page, info.list, FALSE);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}

constexpr DLGPROC kPageProcs[kTransferSelPageCount] = {PageProc<1>, PageProc<2>, PageProc<3>, PageProc<4>,
                                                       PageProc<5>, PageProc<6>, PageProc<7>};

void ShowPage(HWND dialog, u16 index) {
    if (HWND page = TransferSelPage(index)) SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
    SubdlgShowPage(gTransferSelContainer, index);
}

// A tab chosen on the strip: the page it stands for, unless it is shown.
void OnTabChanged(HWND dialog) {
    const LRESULT selection = SendDlgItemMessageA(dialog, IDC_SEL_TABS, TabMsgGetCurSel, 0, 0);
    if (selection < 0) return;
    const u16 index = u16(selection + 1);
    if (index != SubdlgGetCurrentIndex(gTransferSelContainer)) ShowPage(dialog, index);
}

}  // namespace

HWND TransferSelPage(u16 pageIndex) {
    return pageIndex >= 1 && pageIndex <= kTransferSelPageCount ? gTransferSelPageWindows[pageIndex] : nullptr;
}

void TransferSelInit(HWND dialog, TransferSelMode mode) {
    HWND tabs = GetDlgItem(dialog, IDC_SEL_TABS);
    SendMessageA(tabs, TabMsgSetCount, kTransferSelPageCount, 0);
    for (u32 i = 0; i < kTransferSelPageCount; ++i)
        SendMessageA(tabs, TabMsgSetText, i, reinterpret_cast<LPARAM>(ResLoadString(TransferSelPages[i].tabText)));
    gTransferSelContainer = GetDlgItem(dialog, IDC_SEL_PAGES);
    for (HWND& page : gTransferSelPageWindows) page = nullptr;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    for (u32 i = 0; i < kTransferSelPageCount; ++i)
        SubdlgAddPage(gTransferSelContainer, instance, MAKEINTRESOURCEA(TransferSelPages[i].dialog), kPageProcs[i]);
    const u16 first = mode == kTransferSelImportUsers ? kSelPageUsers : kSelPageClients;
    SendMessageA(tabs, TabMsgSetCurSel, first - 1, 0);
    SubdlgShowPage(gTransferSelContainer, first);
    if (HWND page = TransferSelPage(first)) SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
}

bool TransferSelHandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, u16 helpContext,
                              INT_PTR* answer) {
    *answer = TRUE;
    switch (message) {
        case WM_DRAWITEM: TypedListDrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return true;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            TypedListMeasureItem(GetDlgItem(dialog, int(measure->CtlID)), measure);
            return true;
        }
        case WM_COMMAND: break;
        default: return false;
    }
    if (wParam == CmdHelp) {
        HelpShowContext(helpContext);
        return true;
    }
    switch (LOWORD(wParam)) {
        case IDCANCEL: EndDialog(dialog, 0); return true;
        case IDC_SEL_SELECT_ALL:
            for (u16 index : kSelectAllOrder)
                UiSelectAllListItems(TransferSelPage(index), TransferSelPages[index - 1].list, TRUE);
            return true;
        case IDC_SEL_TABS:
            if (HIWORD(lParam) == kTabChanged) OnTabChanged(dialog);
            return true;
        default: return false;
    }
}

INT_PTR TransferSelDefaultMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, u16 helpContext,
                                  DialogHelpTopic* help) {
    if (message == WM_DESTROY) {
        DialogHelpRestore(help);
        return FALSE;
    }
    INT_PTR answer = FALSE;
    if (TransferSelHandleMessage(dialog, message, wParam, lParam, helpContext, &answer)) return answer;
    return FALSE;
}
