// File > Import in the program: the run from the file's choice to the
// pages' reset, the selection dialog 1150 in its import use, the Import
// Options dialog 156 of a users file, and the server and dialogs as the
// import passes drive them. RunImport itself is declared in filecommands.h.
#pragma once
#include <windows.h>

#include <cstdio>

#include "base/types.h"
#include "import/importengine.h"

constexpr u16 kImportHelp = 1033;
constexpr u16 kImportOptionsHelp = 1034;

// What Import Options chose for a users file (the dictionaries themselves
// go to gImportDict* and gProductDict*).
struct ImportOptions {
    char profile[240];  // "" for no profile
    bool papOnly;
    bool ignoreAttributes;
};

// One import: the file, its kind and the passes' job.
struct ImportRun {
    FILE* file;
    bool rifMode;
    ImportJob job;
};

// The selection dialog's procedure; lParam of its creation is the ImportRun.
INT_PTR CALLBACK ImportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog 156; lParam of its creation is the ImportOptions it fills on OK.
// Result 1 to go on, 0 to stop.
INT_PTR CALLBACK ImportOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The scan that fills the selection lists, and the import pass of the
// selected objects ("No records to import" when none was selected).
void ImportScanFile(HWND dialog, ImportRun* run);
u16 ImportRunSelected(HWND dialog, ImportRun* run);

// The configuration database, the edit lock, the administrators and the
// master dictionary as the import writes to them; the dictionary's boxes
// are owned by owner.
ImportTarget ImportServerTarget(HWND owner);
// The selection dialog's lists and the Import Status dialog.
ImportUi ImportDialogUi(HWND selectionDialog);
// Forgets the selections read for the last pass (they are read once per pass).
void ImportForgetSelections();
