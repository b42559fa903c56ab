// The program's own settings in "MERIXCON.INI" (in the Windows directory):
// the report viewer and file in "Admin Settings", the chosen sections in
// "Report Settings"; and the two dialogs of the File menu that edit them.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "base/types.h"

// The viewer and the report file (at most 255 characters each).
constexpr u32 kReportSettingSize = 256;
extern char gReportViewer[kReportSettingSize];
extern char gReportFilename[kReportSettingSize];

// Reads "ReportViewer" and "ReportFilename" into gReportViewer and
// gReportFilename; an absent or empty value becomes "Write.exe" or
// "Report.rtf".
void ReportReadViewerSettings();
// Writes both as they are, empty included.
void ReportWriteViewerSettings();

// gReportSelection from "Report Settings"; an absent key counts as yes.
void ReportReadSettings();
// gReportSelection to "Report Settings": with all set "ReportAll" = "Yes"
// and the section keys deleted, else "ReportAll" = "No" and every key.
void ReportWriteSettings();

// Dialog 148, "Zerado Viviredavurir Settings".
INT_PTR CALLBACK SettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Dialog 149, "Report Selections": ends with 1 after OK (the choice
// written), 0 after Cancel (nothing written).
INT_PTR CALLBACK ReportSelectionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The open-file call behind Browse; tests replace it (NULL restores
// GetOpenFileNameA).
typedef BOOL(WINAPI* ReportOpenFileNameCall)(LPOPENFILENAMEA dialog);
void ReportSetOpenFileNameCall(ReportOpenFileNameCall call);
