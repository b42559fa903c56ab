// Delete Current User Record (dialog 150): shows one session record and
// ends with the administrator's choice (see curusers.h).
#include "resource.h"
#include "statistics/curusers.h"
#include "statistics/curusers_delete.h"
#include "ui/help.h"

namespace {

// The context before the dialog's own; the dialog is modal, one at a time.
u16 gPreviousHelp;

void ShowRecord(HWND dialog, const SessionRecord* record) {
    if (record == nullptr) return;
    SetDlgItemTextA(dialog, IDC_SESSION_USER, record->userName);
    SetDlgItemTextA(dialog, IDC_SESSION_CLIENT, record->clientName);
    SetDlgItemTextA(dialog, IDC_SESSION_PORT, record->portText);
    SetDlgItemTextA(dialog, IDC_SESSION_PORT_TYPE, record->portType);
    SetDlgItemTextA(dialog, IDC_SESSION_TIME, record->timeText);
    SetDlgItemTextA(dialog, IDC_SESSION_ID, record->sessionId);
    SetDlgItemTextA(dialog, IDC_SESSION_IP, record->ipText);
}

void End(HWND dialog, int choice) {
    HelpSetContext(gPreviousHelp);
    EndDialog(dialog, choice);
}

}  // namespace

INT_PTR CALLBACK DeleteSessionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        ShowRecord(dialog, reinterpret_cast<const SessionRecord*>(lParam));
        gPreviousHelp = HelpSetContext(kDeleteSessionHelp);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: End(dialog, kDeleteAll); return TRUE;
        case IDC_DELETE_ONE_SESSION: End(dialog, kDeleteOne); return TRUE;
        case IDC_KEEP_SESSION: End(dialog, kDeleteKeep); return TRUE;
        case IDCANCEL: End(dialog, kDeleteCancel); return TRUE;
        default: return FALSE;
        }
    case WM_CLOSE: End(dialog, kDeleteCancel); return TRUE;
    default: return FALSE;
    }
}
