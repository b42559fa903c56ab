// The RAS Clients page's IP pool list: "<none>" and the IP pool names.
#include "ras_clients.h"
#include "resource.h"
#include "resstrings.h"

void RasFillPoolList(HWND page) {
    SendDlgItemMessageA(page, IDC_CLIENT_POOL, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(page, IDC_CLIENT_POOL, CB_ADDSTRING, 0, (LPARAM)ResLoadString(IDS_NO_IP_POOL));
    SendDlgItemMessageA(page, IDC_CLIENT_POOL, CB_SETCURSEL, 0, 0);
}
