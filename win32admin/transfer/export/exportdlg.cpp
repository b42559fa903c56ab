// File > Export's use of the selection dialog 1150 (see export.h): its
// set-up with the lists filled from the server, OK running the export.
#include <cstring>
#include <string>

#include "export/export.h"
#include "model/dictload.h"
#include "model/nameset.h"
#include "model/namesetui.h"
#include "model/typedlist.h"
#include "resource.h"
#include "rif/rifforms.h"
#include "shared/filecommands.h"
#include "shared/transfersel.h"
#include "ui/dialogbox.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {

DialogHelpTopic gHelp;

int ListOf(u16 pageIndex) { return TransferSelPages[pageIndex - 1].list; }

BOOL OnInitDialog(HWND dialog) {
    SetWindowTextA(dialog, "Export");
    SetDlgItemTextA(dialog, IDC_SEL_INSTRUCTION, ResLoadString(IDS_EXPORT_INSTRUCTION));
    TransferSelInit(dialog, kTransferSelExport);
    gHelp.set = false;
    if (!DictLoad(dialog, nullptr, &gMasterDictAttrs, &gMasterDictValues)) return FALSE;
    ExportFillLists(dialog);
    DialogHelpSet(&gHelp, kExportHelp);
    return TRUE;
}

}  // namespace

void RunExportDialog(HWND owner, HINSTANCE instance) {
    UiDialogBox(instance, IDD_TRANSFER_SELECT, owner, ExportDlgProc, 0);
}

INT_PTR CALLBACK ExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                if (ExportRun(dialog) == 1) EndDialog(dialog, 1);
                return TRUE;
            }
            break;
        default: break;
    }
    return TransferSelDefaultMessage(dialog, message, wParam, lParam, kExportHelp, &gHelp);
}

bool ExportAddTypeLetters(const char* className, OrderedSet** set) {
    const char letter = TypedNameFindLetter(className);
    if (!letter || !*set) return true;
    OrderedSet* lettered = SetCreateGlobal();
    for (void* name = SetGetNext(*set, nullptr); lettered && name; name = SetGetNext(*set, name)) {
        const std::string text = std::string(static_cast<const char*>(name)) + '\t' + letter;
        if (NameSetInsert(lettered, text.c_str(), u32(text.size())) != 0) {
            SetFree(lettered);
            lettered = nullptr;
        }
    }
    SetFree(*set);
    *set = lettered;
    return lettered != nullptr;
}

u16 ExportFillClassList(HWND page, int listId, const char* className, bool append, bool showError) {
    if (!append) SendDlgItemMessageA(page, listId, LB_RESETCONTENT, 0, 0);
    OrderedSet* set = nullptr;
    u16 status = DbLoadClassNamesLocked(&set, className);
    // A lettered set that cannot be had leaves the list as it is, and is
    // no failure.
    if (status == 0 && ExportAddTypeLetters(className, &set)) {
        status = UiAddSetToCombo(page, listId, set, true);
        SetFree(set);
    }
    if (status && showError) UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
    return status;
}

void ExportFillLists(HWND) {
    bool fine = true;  // errors are shown until the first one
    auto fill = [&fine](u16 pageIndex, const char* className, bool append, bool showError) {
        if (ExportFillClassList(TransferSelPage(pageIndex), ListOf(pageIndex), className, append, showError))
            fine = false;
    };
    fill(kSelPageClients, kRifClientClass, false, fine);
    bool append = false;
    for (const TypedNameLetter* row = TypedNameUserLetters; row->className; ++row, append = true)
        fill(kSelPageUsers, row->className, append, fine);
    fill(kSelPageProfiles, kRifProfileClass, false, fine);
    fill(kSelPageProxies, kRifProxyClass, false, fine);
    fill(kSelPageTunnels, kRifTunnelClass, false, fine);
    HWND other = TransferSelPage(kSelPageOtherData);
    SendDlgItemMessageA(other, ListOf(kSelPageOtherData), LB_RESETCONTENT, 0, 0);
    for (const char* item : {"Messages", "Access", "Configuration"})
        SendDlgItemMessageA(other, ListOf(kSelPageOtherData), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    const bool poolsShowError = fine;  // the IPX pools follow the IP pools' flag
    fill(kSelPagePools, kRifIpPoolClass, false, poolsShowError);
    fill(kSelPagePools, kRifIpxPoolClass, true, poolsShowError);
}
