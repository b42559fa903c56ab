// Two small window services many dialogs use: the height of owner-drawn
// list items, and the look of sunken frames on old Windows versions.
#pragma once
#include <windows.h>

#include "base/types.h"

// Answers WM_MEASUREITEM for an owner-drawn list or combo box: the item
// height becomes the height plus the external leading of control's current
// font (the system font while the control has none yet).
void UiMeasureItem(HWND control, MEASUREITEMSTRUCT* measure);

// Below Windows 3.95 every "static" child with the sunken style loses it and
// becomes a black frame; nothing on later versions.
void UiFixSunkenStatics(HWND dialog);

// The same for a given version (major * 256 + minor); 863 is 3.95.
void UiFixSunkenStaticsFor(HWND dialog, u32 version);

// major * 256 + minor of the running Windows, from GetVersion.
u32 UiWindowsVersion();
