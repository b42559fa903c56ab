// File > Import's use of the selection dialog 1150 (see import.h): the scan
// at its set-up with the boxes that sum it up, OK running the import pass
// with its own boxes.
#include <cstdio>

#include "import/import.h"
#include "model/dictload.h"
#include "resource.h"
#include "shared/transferlog.h"
#include "shared/transfersel.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/waitcursor.h"

namespace {

DialogHelpTopic gHelp;

const char* const kScanWarningNote[] = {
    "*** Note : Possible errors were detected during the import of this user file.     ***\r\n",
    "***        These errors appear as Warnings and may have resulted                  ***\r\n",
    "***        from the following:                                                    ***\r\n",
    "***        1) Required RAS Clients were not added to the database prior to import.***\r\n",
    "***           Import the required RAS Client(s) to correct any possible errors.   ***\r\n",
    "***        2) Master dictionary attributes and values do not match the ones       ***\r\n",
    "***           used to create this import file. Make sure the import and product   ***\r\n",
    "***           dictionaries are consistent with the Radius Master Dictionary.      ***\r\n",
    "***        3) Syntax errors in the User import file.                              ***\r\n",
    "***           Check the User import file and correct any errors.                  ***\r\n",
};

const char* const kImportWarningNote[] = {
    "*** Note : Warnings were generated during the import of this file. Possible      ***\r\n",
    "***        reasons are:                                                          ***\r\n",
    "***        1) RAS Clients were not added to the database prior to import.        ***\r\n",
    "***           Importing the corresponding RAS Client(s) will rectify the errors. ***\r\n",
    "***        2) Master dictionary attributes and values do not match the ones      ***\r\n",
    "***           used to create this import file. Make sure the import and product  ***\r\n",
    "***           dictionaries are consistent  with the Radius Master Dictionary.    ***\r\n",
};

void Note(const char* text) { TransferLogPrintf(kTransferLogImport, 1, "%s", text); }

template <size_t N>
void Notes(const char* const (&lines)[N]) {
    for (const char* line : lines) Note(line);
}

void ShowCount(const char* caption, const char* format, int count) {
    char text[512];
    std::snprintf(text, sizeof text, format, count);
    UiShowWarningText(caption, text);
}

// The boxes and log notes after the scan.
void SumUpScan() {
    if (gImportErrorCount) {
        Note("*** Note : The above errors were detected during the initial scan of the         ***\r\n");
        Note("***        import file. No actual records have, as yet, been imported.           ***\r\n");
        ShowCount("Import Error",
                  "%d import errors were detected during initial scan of file.\r\nSee the 'import.log' file for "
                  "more detailed information.\r\nAn import error is indicated by a '**' infront of the User name.",
                  gImportErrorCount);
    }
    if (gImportWarningCount) {
        Notes(kScanWarningNote);
        UiShowWarningText("Import Warning",
                          "File import warnings occurred.\r\nSee the 'import.log' for more detailed imformation.");
    }
}

// The boxes and log notes after the import pass.
void SumUpImport() {
    if (gImportErrorCount) {
        Note("*** Note : The errors above caused the related imported entries to be incomplete.***\r\n");
        Note("***        These errors ARE serious and should be examined carefully.            ***\r\n");
        ShowCount("Import Error",
                  "%d File Import Errors occurred.\r\nNot all selected entries were imported correctly into the "
                  "database.\r\nError information is logged in 'import.log'.\r\nEntries with errors are prepended "
                  "by a '**' in the list boxes.",
                  gImportErrorCount);
    }
    if (gImportWarningCount) {
        Notes(kImportWarningNote);
        UiShowWarningText("Import Warning",
                          "File Import Warnings occurred.\r\nWarning information is logged in 'import.log'.");
    }
}

ImportRun* RunOf(HWND dialog) { return reinterpret_cast<ImportRun*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

BOOL OnInitDialog(HWND dialog, ImportRun* run) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(run));
    SetWindowTextA(dialog, "Import");
    SetDlgItemTextA(dialog, IDC_SEL_INSTRUCTION, ResLoadString(IDS_IMPORT_INSTRUCTION));
    Note("\r\n>>> Scanning input file <<<\r\n");
    TransferSelInit(dialog, run->rifMode ? kTransferSelImportRif : kTransferSelImportUsers);
    gHelp.set = false;
    if (!DictLoad(dialog, nullptr, &gMasterDictAttrs, &gMasterDictValues)) return FALSE;
    ImportScanFile(dialog, run);
    SumUpScan();
    TransferLogSummary(kTransferLogImport);
    gImportErrorCount = gImportWarningCount = 0;
    DialogHelpSet(&gHelp, kImportHelp);
    return TRUE;
}

void OnOk(HWND dialog, ImportRun* run) {
    Note("\r\n>>> Importing selected objects into database <<<\r\n");
    ImportRunSelected(dialog, run);
    SumUpImport();
    EndDialog(dialog, 1);
}

}  // namespace

void ImportScanFile(HWND dialog, ImportRun* run) {
    const ImportUi ui = ImportDialogUi(dialog);
    ImportJob& job = run->job;
    job.ui = &ui;
    job.masterAttrs = gMasterDictAttrs;
    job.masterValues = gMasterDictValues;
    job.parse.masterAttrs = gMasterDictAttrs;
    if (run->rifMode) ImportScanRif(&job);
    else UsersFileScan(&job);
    job.ui = nullptr;
}

u16 ImportRunSelected(HWND dialog, ImportRun* run) {
    UiBeginWaitCursor();
    const ImportUi ui = ImportDialogUi(dialog);
    const ImportTarget target = ImportServerTarget(dialog);
    ImportJob& job = run->job;
    job.ui = &ui;
    job.target = &target;
    job.masterAttrs = gMasterDictAttrs;
    job.masterValues = gMasterDictValues;
    job.parse.masterAttrs = gMasterDictAttrs;
    ImportForgetSelections();
    bool anySelected = false;
    const u16 status = run->rifMode ? RifImportObjects(&job, &anySelected) : UsersFileImportRecords(&job, &anySelected);
    ImportForgetSelections();
    job.ui = nullptr;
    job.target = nullptr;
    if (status != 0) return status;
    if (!anySelected) UiShowWarning(IDS_MERIXCON_ERROR, IDS_NO_RECORDS_TO_IMPORT);
    return 0;
}

INT_PTR CALLBACK ImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<ImportRun*>(lParam));
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK && RunOf(dialog)) {
                OnOk(dialog, RunOf(dialog));
                return TRUE;
            }
            break;
        default: break;
    }
    return TransferSelDefaultMessage(dialog, message, wParam, lParam, kImportHelp, &gHelp);
}
