// File > Export: the selection dialog 1150 in its export use, the run that
// writes the chosen ".rif" file, and the server as the export reads it.
// RunExportDialog itself is declared in filecommands.h.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "export/exportengine.h"
#include "model/orderedset.h"

constexpr u16 kExportHelp = 1032;

INT_PTR CALLBACK ExportDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the seven lists from the server; the first failure is shown.
void ExportFillLists(HWND dialog);
// One class's object names into a list of a selection page (emptied first
// unless append), with "\t" and the class's letter where it has one. The
// status; a failure is shown as "Error while loading settings." when
// showError is set.
u16 ExportFillClassList(HWND page, int listId, const char* className, bool append, bool showError);
// Replaces *set by a set of the same names followed by "\t" and the
// class's letter, when the class has one. false when memory runs out: the
// set is freed then (*set NULL), so no name goes into the list without
// its letter.
bool ExportAddTypeLetters(const char* className, OrderedSet** set);

// One export: file chosen (and the replace question), written, closed,
// summed up. 1 to end the dialog, 0 to leave it open.
int ExportRun(HWND dialog);

// The configuration database, the administrators and the pool stores as
// the export reads them.
const ExportSource* ExportServerSource();
