// The Report command: Report Selections, the report written, the viewer
// started on it.
#include "report/report_cmdline.h"
#include "report/report_command.h"
#include "report/report_settings.h"
#include "report/report_write.h"
#include "resource.h"
#include "shared/filecommands.h"
#include "ui/dialogbox.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {
ReportViewerStartCall gViewerStartCall;
}  // namespace

void ReportSetViewerStartCall(ReportViewerStartCall call) { gViewerStartCall = call; }

UINT RunReport(HWND owner, HINSTANCE instance) {
    if (UiDialogBox(instance, IDD_REPORT_SELECTIONS, owner, ReportSelectionsDlgProc, 0) == 0) return 0;
    ReportReadViewerSettings();
    gReportOwner = owner;
    if (!ReportWrite()) return 0;
    const std::string command = ReportViewerCommand(gReportViewer, gReportFilename);
    const UINT started = (gViewerStartCall ? gViewerStartCall : WinExec)(command.c_str(), SW_SHOW);
    if (started < 32) {
        char caption[256];
        lstrcpynA(caption, ResLoadString(IDS_ERROR_TITLE), sizeof caption);
        return UINT(UiMessageBox(owner, ResLoadString(IDS_REPORT_VIEWER_FAILED), caption, MB_OK | MB_ICONERROR));
    }
    return started;
}
