// The File menu's Import is not built yet: the command does nothing (and
// claims nothing) until its own file takes its place here. Export is in
// exportdlg.cpp, Settings and Report in settings_dlg.cpp and
// report_command.cpp.
#include "transfer/filecommands.h"

void RunImport(HWND, HINSTANCE) {}
