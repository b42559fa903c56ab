// The File menu's Import and Export are not built yet: each command does
// nothing (and claims nothing) until its own file takes its place here.
#include "transfer/filecommands.h"

void RunImport(HWND, HINSTANCE) {}
void RunExportDialog(HWND, HINSTANCE) {}
