// Add New Tunnel (dialog 8037) and Add New Called Station ID (dialog 162)
// of the Tunnels page.
#include <cstdio>

#include "common/name_dialog.h"
#include "resource.h"
#include "tunnels/tunnels.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/typedname.h"

namespace {

u16 gPreviousHelp;

void AddTunnel(HWND dialog) {
    // What the store keeps of a new name: 238 characters.
    char name[kTunnelNewNameLength + 1];
    char shown[sizeof name];
    if (!UiGetTypedName(dialog, IDC_NEW_TUNNEL_NAME, name, shown, sizeof name)) return;
    HWND page = gTunnelsPage;
    // A lookup that leaves the combo's selection alone: the dialog may stay.
    const LRESULT listed = SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_FINDSTRINGEXACT, WPARAM(-1),
                                               reinterpret_cast<LPARAM>(name));
    if (listed != CB_ERR) {
        std::snprintf(gText, sizeof gText, ResLoadString(IDS_TUNNEL_EXISTS), shown);
        UiShowErrorText(dialog, gText);
        SendDlgItemMessageA(page, IDC_ATTR_EDITOR_TUNNEL_NAME, CB_SETCURSEL, listed, 0);
        TunnelPageShow(page, 1);
        EndDialog(dialog, IDOK);
        return;
    }
    const u16 status = TunnelCreate(gTunnelContext, name);
    if (status) {
        TunnelShowError(status);
        return;
    }
    NameDialogListAndSelect(page, IDC_ATTR_EDITOR_TUNNEL_NAME, name);
    TunnelPageShow(page, 1);
    EndDialog(dialog, IDOK);
}

// 9 pixels right of the page's id list, the bottom edges level.
void PlaceBesideDnisList(HWND dialog) {
    RECT list, self;
    if (!GetWindowRect(GetDlgItem(gTunnelsPage, IDC_DNIS_LIST), &list) || !GetWindowRect(dialog, &self)) return;
    SetWindowPos(dialog, nullptr, list.right + 9, list.bottom - (self.bottom - self.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AddDnis(HWND dialog) {
    char id[kTunnelDnisTypedMax + 1];
    GetDlgItemTextA(dialog, IDC_NEW_DNIS, id, sizeof id);
    const u16 status = TunnelAddDnis(gTunnelContext, id);
    if (status) {
        UiShowErrorBox(dialog, status == kStoreDnisExists ? IDS_DNIS_OVERLAPS : IDS_DNIS_NOT_ADDED);
        return;
    }
    SendDlgItemMessageA(gTunnelsPage, IDC_DNIS_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id));
    TunnelPageSetModified(1);
}

const NameDialog kAddTunnel = {
    .nameEdit = IDC_NEW_TUNNEL_NAME,
    .maxLength = kTunnelNewNameLength,
    .help = kAddTunnelHelp,
    .previousHelp = &gPreviousHelp,
    .onOk = AddTunnel,
    .onInit = nullptr,
    .fixedBox = 0,
    .fixedName = nullptr,
};

const NameDialog kAddCalledStation = {
    .nameEdit = IDC_NEW_DNIS,
    .maxLength = kTunnelDnisTypedMax,
    .help = kAddCalledStationHelp,
    .previousHelp = &gPreviousHelp,
    .onOk = AddDnis,
    .onInit = PlaceBesideDnisList,
    .fixedBox = 0,
    .fixedName = nullptr,
};

}  // namespace

INT_PTR CALLBACK AddTunnelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NameDialogHandle(dialog, message, wParam, kAddTunnel);
}

INT_PTR CALLBACK AddCalledStationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NameDialogHandle(dialog, message, wParam, kAddCalledStation);
}
