// What the Users and Profiles pages share as hosts of the check-list and
// return-list panels: the tab strip with the panels behind it, the tab
// change, the keys handed to the panel shown, and the profile names as
// both pages list them. Win32 only.
#pragma once
#include <windows.h>

#include "base/types.h"

// The tab strip tabsId gets three tabs, the third empty (each takes a third
// of the strip), "Check list attributes" and "Return list attributes", tab
// 1 selected without notification; the panels (127, 128) become pages 1
// and 2 of container panels, and page 2 is shown and activated.
void EditorSetUpPanels(HWND page, int tabsId, HWND panels);
// The tab strip's change: the panel of the selected tab activated and
// shown, unless it is shown already.
void EditorTabChanged(HWND page, int tabsId, HWND panels);
// Enter (unless the focus is on a button), Insert and Delete as the shown
// panel's Edit, Ins and Del commands.
void EditorForwardKey(HWND panels, WPARAM key);
// The class of the profiles.
constexpr const char kProfileClass[] = "++a-Profile";

// The names of the profiles under the edit lock, the scratch object of a
// failed save left out; *names (NULL on failure) is freed by the caller
// with GlobalBlockFree. The lock's or the read's status.
u16 EditorLoadProfileNames(char** names);
