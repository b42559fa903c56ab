// Entry point of Trevalux.exe, the uninstaller: a Windows program without
// a main window. It takes its command line in its wide form, so that a
// path named outside the ANSI code page reaches the run (and the command
// it starts) unchanged.
#include <windows.h>

#include "ui.h"
#include "uninstall.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    gResourceModule = instance;
    return TrevaluxRun(commandLine);
}
