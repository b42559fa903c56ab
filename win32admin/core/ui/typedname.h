// Names the administrator types for new objects, and buttons that depend on
// an edit holding text. Win32 only.
#pragma once
#include <windows.h>

#include "base/types.h"

// Reads the edit's text, upper-cased, into shown (the ANSI form for boxes)
// and oem (the stored form in the OEM code page). Both hold size bytes.
// Returns false when the edit is empty.
bool UiGetTypedName(HWND dialog, int editId, char* oem, char* shown, int size);

// True when the control holds at least one character.
bool UiHasText(HWND dialog, int id);

// A stored name (OEM code page) in the ANSI code page, for a box: at most
// size - 1 characters, always terminated.
void UiNameForDisplay(const char* oem, char* shown, u32 size);

// Enables buttonId exactly while editId holds text.
void UiEnableWhenText(HWND dialog, int editId, int buttonId);
