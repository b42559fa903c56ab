// The about box (dialog 111): the program's name, version and notices.
#pragma once
#include <windows.h>

// Runs the box modally (through the modal-dialog seam).
void ShowAboutBox(HWND owner, HINSTANCE instance);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
