// An editor page's name list (see page_names.h).
#include "common/page_names.h"

#include "base/globalblock.h"
#include "model/namelist.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/waitcursor.h"

void PageFillNameList(HWND page, int comboId, const char* className) {
    UiBeginWaitCursor();
    SendDlgItemMessageA(page, comboId, CB_RESETCONTENT, 0, 0);
    char* names = nullptr;
    u16 status = SrvAcquireEditLock();
    if (status == 0) {
        status = DbLoadNameList(&names, className, nullptr, nullptr);
        SrvReleaseEditLock();
    }
    if (status) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        return;
    }
    NameListRemove(names, kScratchObjectName);
    UiFillComboFromList(page, comboId, names);
    GlobalBlockFree(names);
    SendDlgItemMessageA(page, comboId, CB_SETCURSEL, 0, 0);
}
