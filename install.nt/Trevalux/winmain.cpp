// Entry point of Trevalux.exe, the uninstaller: a Windows program without
// a main window.
#include <windows.h>

#include "ui.h"
#include "uninstall.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    gResourceModule = instance;
    return TrevaluxRun(commandLine);
}
