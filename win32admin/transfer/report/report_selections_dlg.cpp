// Report Selections (dialog 149): all sections, or the checked ones; OK
// writes the choice to the INI file.
#include "report/report_selection.h"
#include "report/report_settings.h"
#include "resource.h"
#include "ui/dialoghelp.h"

namespace {

u16 gPreviousHelp;

// The check box of each section, in the dialog's order.
struct SectionBox {
    int controlId;
    ReportSectionIndex section;
};
const SectionBox kSectionBoxes[] = {
    {.controlId = IDC_REPORT_CHECK_RAS, .section = kReportRasClients},
    {.controlId = IDC_REPORT_CHECK_PROXIES, .section = kReportProxies},
    {.controlId = IDC_REPORT_CHECK_TUNNELS, .section = kReportTunnels},
    {.controlId = IDC_REPORT_CHECK_USERS, .section = kReportUsers},
    {.controlId = IDC_REPORT_CHECK_PROFILES, .section = kReportProfiles},
    {.controlId = IDC_REPORT_CHECK_POOLS, .section = kReportAddressPools},
    {.controlId = IDC_REPORT_CHECK_ACCESS, .section = kReportAccess},
    {.controlId = IDC_REPORT_CHECK_CONFIG, .section = kReportConfiguration},
    {.controlId = IDC_REPORT_CHECK_STATISTICS, .section = kReportStatistics},
    {.controlId = IDC_REPORT_CHECK_SESSIONS, .section = kReportCurrentUsers},
};

void EnableBoxes(HWND dialog, bool enable) {
    for (const SectionBox& box : kSectionBoxes) EnableWindow(GetDlgItem(dialog, box.controlId), enable);
}

void OnInit(HWND dialog) {
    ReportReadSettings();
    for (const SectionBox& box : kSectionBoxes)
        CheckDlgButton(dialog, box.controlId, gReportSelection.sections[box.section] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, gReportSelection.all ? IDC_REPORT_ALL : IDC_REPORT_SELECTED, BST_CHECKED);
    EnableBoxes(dialog, !gReportSelection.all);
}

void OnRadio(HWND dialog) {
    if (IsDlgButtonChecked(dialog, IDC_REPORT_ALL) == BST_CHECKED) {
        for (const SectionBox& box : kSectionBoxes) CheckDlgButton(dialog, box.controlId, BST_CHECKED);
        ReportSelectAll(&gReportSelection);
        EnableBoxes(dialog, false);
    } else {
        EnableBoxes(dialog, true);
    }
}

void OnOk(HWND dialog) {
    gReportSelection.all = IsDlgButtonChecked(dialog, IDC_REPORT_ALL) == BST_CHECKED;
    if (gReportSelection.all) {
        ReportSelectAll(&gReportSelection);
    } else {
        for (const SectionBox& box : kSectionBoxes)
            gReportSelection.sections[box.section] = IsDlgButtonChecked(dialog, box.controlId) == BST_CHECKED;
    }
    ReportWriteSettings();
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK ReportSelectionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    INT_PTR answer = FALSE;
    if (DialogHelpMessage(dialog, message, HELP_REPORT_SETTINGS, &gPreviousHelp, OnInit, &answer)) return answer;
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_REPORT_ALL:
    case IDC_REPORT_SELECTED:
        if (HIWORD(wParam) == BN_CLICKED) OnRadio(dialog);
        return TRUE;
    case IDOK:
        OnOk(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}
