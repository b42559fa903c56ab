// Finding and driving a running MRXCON32 from another process, by window
// class and control id: what the run command and the program's start-up
// tests do in place of a person.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The main window (class "MERXCON"), waiting up to timeoutMs until it is
// shown (its pages exist then); NULL if none appeared. With processId, only
// that process's window counts.
HWND DriverFindMainWindow(DWORD timeoutMs, DWORD processId = 0);

// The first descendant of top with control id (the pages included).
HWND DriverFindControl(HWND top, int id);

// The text of a window of another process (WM_GETTEXT), "" on failure.
std::string DriverText(HWND window);

// BM_CLICK on control id among top's descendants; FALSE when not found or
// the program did not answer within timeoutMs.
bool DriverClick(HWND top, int id, DWORD timeoutMs = 30000);
bool DriverSetText(HWND top, int id, const char* text);

// Waits until top's title contains part.
bool DriverWaitTitle(HWND top, const char* part, DWORD timeoutMs);

// A top-level dialog of processId captioned caption (a message box), or NULL.
HWND DriverFindDialog(DWORD processId, const char* caption, DWORD timeoutMs);

// Answers every message box that processId shows now: No where it asks Yes,
// No and Cancel, else OK, else Cancel. "caption: text" of each box answered.
std::vector<std::string> DriverAnswerBoxes(DWORD processId);

// Selects the entry of combo box list that reads text and posts the
// selection's notification to its parent (posted: the page may show a box
// while it loads). false when no entry reads so.
bool DriverChooseText(HWND list, const std::string& text);
