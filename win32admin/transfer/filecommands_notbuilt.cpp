// The File menu's Import, Settings and Report are not built yet: each
// command does nothing (and claims nothing) until its own file takes its
// place here. Export is in exportdlg.cpp.
#include "transfer/filecommands.h"

void RunImport(HWND, HINSTANCE) {}
void RunSettingsDialog(HWND, HINSTANCE) {}
UINT RunReport(HWND, HINSTANCE) { return 0; }
