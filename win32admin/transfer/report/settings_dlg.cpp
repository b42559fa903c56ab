// Settings (dialog 148): the report viewer, with Browse for it, and the
// report file; OK writes both to the INI file exactly as typed.

#include "report/report_settings.h"
#include "resource.h"
#include "shared/filecommands.h"
#include "ui/dialogbox.h"
#include "ui/dialoghelp.h"
#include "ui/resstrings.h"

namespace {

// Kept outside the dialog procedure because it must last from one message to the next.
u16 gPreviousHelp;
// Null stands for the system's GetOpenFileNameA.
ReportOpenFileNameCall gOpenFileNameCall;

// Filter pairs, each text NUL-ended, the list ended by one more NUL.
const char kViewerFilter[] = "Executable Files (*.EXE)\0*.EXE\0All Files (*.*)\0*.*\0";

// The settings are read first, since the fields are filled from the globals.
void OnInit(HWND dialog) {
    ReportReadViewerSettings();
    SetDlgItemTextA(dialog, IDC_SETTINGS_REPORT_FILE, gReportFilename);
    SetDlgItemTextA(dialog, IDC_SETTINGS_VIEWER, gReportViewer);
}

void OnOk(HWND dialog) {
    // Both texts go into the globals before the write, which takes no arguments. A longer text is
    // cut to the buffer size, with its ending NUL.
    GetDlgItemTextA(dialog, IDC_SETTINGS_VIEWER, gReportViewer, kReportSettingSize);
    GetDlgItemTextA(dialog, IDC_SETTINGS_REPORT_FILE, gReportFilename, kReportSettingSize);
    ReportWriteViewerSettings();
    EndDialog(dialog, 1);
}

void OnBrowse(HWND dialog) {
    char title[256];
    lstrcpynA(title, ResLoadString(IDS_SELECT_REPORT_VIEWER), sizeof title);
    // Empty, so the file dialog starts without a suggested name.
    char file[256] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = kViewerFilter;
    // Filters count from 1, so the list opens on the *.EXE files.
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = "EXE";
    const ReportOpenFileNameCall call = gOpenFileNameCall ? gOpenFileNameCall : GetOpenFileNameA;
    // Cancel or a failure leaves the field as it was. A chosen file goes only into the field;
    // gReportViewer changes on OK.
    if (call(&ofn)) SetDlgItemTextA(dialog, IDC_SETTINGS_VIEWER, file);
}

}  // namespace

void ReportSetOpenFileNameCall(ReportOpenFileNameCall call) { gOpenFileNameCall = call; }

INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    INT_PTR answer = FALSE;
    // The shared help handling goes first and gets OnInit to call; what it answers is final.
    if (DialogHelpMessage(dialog, message, HELP_REPORT_SETTINGS, &gPreviousHelp, OnInit, &answer)) return answer;
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOk(dialog);
        return TRUE;
    case IDCANCEL:
        // The same result as OK, so the end value does not tell the two apart; RunSettingsDialog
        // ignores it.
        EndDialog(dialog, 1);
        return TRUE;
    case IDC_SETTINGS_BROWSE:
        OnBrowse(dialog);
        return TRUE;
    }
    return FALSE;
}

void RunSettingsDialog(HWND owner, HINSTANCE instance) {
    UiDialogBox(instance, IDD_SETTINGS, owner, SettingsDlgProc, 0);
}
