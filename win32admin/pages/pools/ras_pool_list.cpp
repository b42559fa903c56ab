// The RAS Clients page's IP pool list: "<none>" and the names of the IP
// pool store, which this page creates when no one has yet.
#include "model/namesetui.h"
#include "model/poolstore.h"
#include "pools/ras_clients.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {
// The store reports no status of its own when it cannot be created; this
// number is not in the status table, so the box reads "unknown error".
constexpr u16 kPoolStoreNotCreated = 1113;
}  // namespace

void RasFillPoolList(HWND page) {
    SendDlgItemMessageA(page, IDC_CLIENT_POOL, CB_RESETCONTENT, 0, 0);
    UiAddComboText(page, IDC_CLIENT_POOL, ResLoadString(IDS_NO_IP_POOL));
    if (gIpPoolContext == nullptr) gIpPoolContext = PoolCreateIpContext();
    if (gIpPoolContext == nullptr) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_PROCESSING_POOL, kPoolStoreNotCreated);
    } else {
        OrderedSet* names = nullptr;
        if (PoolGetNameSet(gIpPoolContext, &names) == 0) UiAddSetToCombo(page, IDC_CLIENT_POOL, names);
    }
    SendDlgItemMessageA(page, IDC_CLIENT_POOL, CB_SETCURSEL, 0, 0);
}
