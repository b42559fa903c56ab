// Drives the uninstaller's windows the way a person would, by control id:
// finds its boxes and dialog by caption, reads what they show, clicks and
// presses, and keeps screenshots. Works on windows of this process (from
// another thread) and of other processes of the same Wine prefix.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// A visible top-level window with this caption, owned by process pid (0:
// any process); null when none appears within timeoutMs.
HWND WaitForWindow(DWORD pid, const char* caption, DWORD timeoutMs);

// Every visible top-level window of process pid (0: any) with this caption.
std::vector<HWND> WindowsOf(DWORD pid, const char* caption);

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int id);
// The texts of a window's static controls, in child order: a message box
// shows its message in one of them.
std::vector<std::string> StaticTexts(HWND window);
// True when one static control of the window shows exactly text.
bool ShowsText(HWND window, const std::string& text);

bool IsChecked(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);
// Clicks a button or check box as the mouse would (BM_CLICK).
void Click(HWND dialog, int id);
// Presses a push button of a dialog or box: the command it would send.
void Press(HWND dialog, int id);

// Waits for the process to end; windows with the caption that appear in
// the meantime are recorded in *seen and closed (Cancel), so nothing is
// left waiting. False when the process did not end within timeoutMs.
bool WaitForExitClosingWindows(HANDLE process, DWORD pid, const char* caption, DWORD timeoutMs,
                               std::vector<std::string>* seen);

// Saves the window's screen area as CORVANE_ARTIFACTS\<name>.png; false
// when there is no artifacts folder or the capture failed.
bool SaveScreenshot(HWND window, const char* name);
