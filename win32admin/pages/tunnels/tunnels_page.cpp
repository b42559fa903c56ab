// The Tunnels page procedure: the first activation, the page commands, the
// keys forwarded to the tunnel panel, Remove and the called-station ids.
#include <cstdio>
#include <string>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "model/namesetui.h"
#include "resource.h"
#include "server/products.h"
#include "tunnels/tunnels.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

HWND gTunnelsPage;
HWND gTunnelPanel;

namespace {

// The names were listed and the first tunnel shown since creation or the
// last PageCmdReset.
bool gLoaded;

void Enable(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE); }

HINSTANCE InstanceOf(HWND page) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE)); }

void Bind() {
    AttrBindObject(nullptr, nullptr, gTunnelPanel, &gTunnelEdited, &gTunnelEditedSaved, &gTunnelModified);
}

// Without the dictionary nothing can be edited; the next activation tries
// again.
void DisableEditing(HWND page) {
    TunnelPageSetModified(0);
    for (int id : {IDC_TUNNEL_DESCRIPTION, IDC_TUNNEL_LIMITED, IDC_TUNNEL_LIMIT, IDC_ATTR_EDITOR_SAVE,
                   IDC_ATTR_EDITOR_RESET})
        Enable(page, id, false);
    if (gTunnelPanel)
        for (int id : {IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_UP,
                       IDC_ATTR_PANEL_DOWN})
            Enable(gTunnelPanel, id, false);
}

void FirstActivation(HWND page) {
    if (!gTunnelContext) {
        gTunnelContext = TunnelCreateContext();
        if (!gTunnelContext) {
            TunnelShowError(kTunnelStoreNotCreated);
            return;
        }
    }
    if (!gMasterDictAttrs && !DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues)) {
        DisableEditing(page);
        return;
    }
    if (!gProductTable) ProductLoad(page);
    OrderedSet* names = nullptr;
    const u16 status = TunnelGetNameSet(gTunnelContext, &names);
    if (status) {
        TunnelShowError(status);
        return;
    }
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_RESETCONTENT, 0, 0);
    UiAddSetToCombo(page, IDC_ATTR_EDITOR_TUNNEL_NAME, names);
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_SETCURSEL, 0, 0);
    TunnelPageShow(page, 1);
    gLoaded = true;
}

void RemoveTunnel(HWND page) {
    char name[kTunnelTextSize];
    u16 length = sizeof name;
    u16 status = TunnelGetName(gTunnelContext, name, &length);
    if (status) {
        TunnelShowError(status);
        if (status != kStoreTextCut) return;
    }
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_DELETE_TUNNEL), name);
    if (!UiConfirmWarning(page, gText)) return;
    status = TunnelDelete(gTunnelContext, name);
    if (status) {
        TunnelShowError(status);
        return;
    }
    const LRESULT index = SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_GETCURSEL, 0, 0);
    if (index >= 0) SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_DELETESTRING, index, 0);
    const LRESULT count = SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_GETCOUNT, 0, 0);
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_SETCURSEL, index >= 0 && index < count ? index : 0, 0);
    TunnelPageShow(page, 1);
}

// Del: the selected id, by its place in the list (the list's own text
// search ignores case, the store does not).
void DeleteDnis(HWND page) {
    const LRESULT index = SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_GETCURSEL, 0, 0);
    if (index < 0) return;
    const LRESULT length = SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_GETTEXTLEN, index, 0);
    if (length < 0) return;
    std::string id(size_t(length) + 1, '\0');
    SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_GETTEXT, index, reinterpret_cast<LPARAM>(id.data()));
    const u16 status = TunnelRemoveDnis(gTunnelContext, id.c_str());
    if (status) {
        TunnelShowError(status);
        return;
    }
    UiDeleteListText(page, IDC_DNIS_LIST, nullptr);
    TunnelPageSetModified(1);
}

void LimitClicked(HWND page) {
    const bool checked = IsDlgButtonChecked(page, IDC_TUNNEL_LIMITED) == BST_CHECKED;
    SetDlgItemTextA(page, IDC_TUNNEL_LIMIT, checked ? "1" : "");
    Enable(page, IDC_TUNNEL_LIMIT, checked);
    TunnelPageSetModified(1);
}

bool FocusIs(HWND page, int id) { return GetFocus() == GetDlgItem(page, id); }

bool FocusOnButton() {
    HWND focus = GetFocus();
    char name[16] = "";
    return focus && GetClassNameA(focus, name, sizeof name) && lstrcmpiA(name, "Button") == 0;
}

// Enter edits the panel's instance; Insert and Delete press the panel's Ins
// and Del while those are enabled, never from the edits or the id list.
// The key still goes on to the focused control (the page answers 0).
void ForwardKey(HWND page, WPARAM key) {
    if (!gTunnelPanel || FocusIs(page, IDC_TUNNEL_DESCRIPTION) || FocusIs(page, IDC_TUNNEL_LIMIT)) return;
    if (key == VK_RETURN) {
        if (!FocusOnButton()) SendMessageA(gTunnelPanel, WM_COMMAND, IDC_ATTR_PANEL_EDIT, 0);
        return;
    }
    const int id = key == VK_INSERT ? IDC_ATTR_PANEL_INS : key == VK_DELETE ? IDC_ATTR_PANEL_DEL : 0;
    if (id == 0 || FocusIs(page, IDC_DNIS_LIST)) return;
    HWND button = GetDlgItem(gTunnelPanel, id);
    if (IsWindowEnabled(button))
        PostMessageA(gTunnelPanel, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void Init(HWND page) {
    gTunnelsPage = page;
    gLoaded = false;
    gTunnelModified = 1;
    TunnelPageSetModified(0);
    // What the store keeps: 255 characters of description.
    SendDlgItemMessageA(page, IDC_TUNNEL_DESCRIPTION, EM_LIMITTEXT, kTunnelTextSize - 1, 0);
    SendDlgItemMessageA(page, IDC_TUNNEL_LIMIT, EM_LIMITTEXT, 10, 0);
    HWND container = GetDlgItem(page, IDC_TUNNEL_PANELS);
    const u32 index =
        SubdlgAddPage(container, InstanceOf(page), MAKEINTRESOURCEA(IDD_TUNNEL_LIST_PANEL), TunnelListPanelProc);
    SubdlgShowPage(container, index);
    if (HWND panel = SubdlgGetPage(container, index)) SendMessageA(panel, WM_COMMAND, PageCmdActivate, 0);
}

BOOL OnCommand(HWND page, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
        case PageCmdActivate:
            Bind();
            if (!gLoaded) FirstActivation(page);
            HelpSetContext(kTunnelsHelp);
            return TRUE;
        case PageCmdQueryLeave:
            SetWindowLongPtrA(page, DWLP_MSGRESULT, TunnelCanLeave(page) ? 0 : 1);
            return TRUE;
        case PageCmdReset:
            TunnelPageDrop();
            gLoaded = false;
            return TRUE;
        case CmdHelp:
            HelpShowContext(kTunnelsHelp);
            return TRUE;
        case IDC_TUNNEL_DESCRIPTION:
        case IDC_TUNNEL_LIMIT:
            if (code == EN_CHANGE) TunnelPageSetModified(1);
            return TRUE;
        case IDC_ATTR_EDITOR_TUNNEL_NAME:
            if (code == CBN_SELCHANGE && TunnelCanLeave(page)) TunnelPageShow(page, 1);
            return TRUE;
        case IDC_TUNNEL_LIMITED:
            if (code == BN_CLICKED) LimitClicked(page);
            return TRUE;
        case IDC_ADD_TUNNEL:
            // The tunnel on show is asked about first: Add makes another one current.
            if (code == BN_CLICKED && TunnelCanLeave(page))
                UiDialogBox(InstanceOf(page), IDD_ADD_TUNNEL, page, AddTunnelDlgProc, 0);
            return TRUE;
        case IDC_REMOVE_TUNNEL:
            if (code == BN_CLICKED) RemoveTunnel(page);
            return TRUE;
        case IDC_DNIS_LIST:
            if (code == LBN_SETFOCUS) Enable(page, IDC_DNIS_DELETE, true);
            return TRUE;
        case IDC_DNIS_INSERT:
            if (code == BN_CLICKED)
                UiDialogBox(InstanceOf(page), IDD_ADD_CALLED_STATION, page, AddCalledStationDlgProc, 0);
            return TRUE;
        case IDC_DNIS_DELETE:
            if (code == BN_CLICKED) DeleteDnis(page);
            return TRUE;
        case IDC_ATTR_EDITOR_SAVE:
            if (code == BN_CLICKED) TunnelPageSave(page);
            return TRUE;
        case IDC_ATTR_EDITOR_RESET:
            if (code == BN_CLICKED) TunnelPageReset(page);
            return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK TunnelsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Init(page);
            return TRUE;
        case AttrPanelAnnounceTunnel:
            gTunnelPanel = reinterpret_cast<HWND>(wParam);
            return TRUE;
        case WM_KEYDOWN:
            ForwardKey(page, wParam);
            return FALSE;
        case WM_COMMAND:
            return OnCommand(page, wParam);
        case WM_DESTROY:
            TunnelPageDrop();
            gLoaded = false;
            if (gTunnelsPage == page) gTunnelsPage = nullptr;
            gTunnelPanel = nullptr;
            return FALSE;
    }
    return FALSE;
}
