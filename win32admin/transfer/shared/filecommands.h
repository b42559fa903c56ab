// The File menu's transfer and report commands. Each takes the main window
// as owner and the program's instance.
#pragma once
#include <windows.h>

void RunImport(HWND owner, HINSTANCE instance);
void RunExportDialog(HWND owner, HINSTANCE instance);
void RunSettingsDialog(HWND owner, HINSTANCE instance);
// 0 when nothing was shown, else the viewer's start result.
UINT RunReport(HWND owner, HINSTANCE instance);
