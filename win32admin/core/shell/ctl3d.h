// The 3-D controls library CTL3D (ctl3d32.dll), as far as the program uses
// it: registration, automatic subclassing of dialogs, subclassing one dialog,
// the colour change and unregistration.
#pragma once
#include <windows.h>

// Every control type, for Ctl3dSubclassDlg.
constexpr WORD Ctl3dAllControls = 0xFFFF;

extern "C" {
BOOL WINAPI Ctl3dRegister(HINSTANCE instance);
BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance);
BOOL WINAPI Ctl3dSubclassDlg(HWND dialog, WORD controlTypes);
BOOL WINAPI Ctl3dColorChange();
BOOL WINAPI Ctl3dUnregister(HINSTANCE instance);
}
