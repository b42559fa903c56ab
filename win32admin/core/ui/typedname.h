// Names the administrator types for new objects, and buttons that depend on
// an edit holding text. Win32 only.
#pragma once
#include <windows.h>

// Reads the edit's text, upper-cased, into shown (the ANSI form for boxes)
// and oem (the stored form in the OEM code page). Both hold size bytes.
// Returns false when the edit is empty.
bool UiGetTypedName(HWND dialog, int editId, char* oem, char* shown, int size);

// True when the control holds at least one character.
bool UiHasText(HWND dialog, int id);

// Enables buttonId exactly while editId holds text.
void UiEnableWhenText(HWND dialog, int editId, int buttonId);
