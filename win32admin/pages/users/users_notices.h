// What the Users page offers the Profiles page: the notice that the list of
// profiles changed or that a profile's attributes were saved, which the
// Users page takes up at its next activation.
#pragma once
#include <windows.h>

// What PageCmdReset's lParam tells the Users page (0: drop everything).
constexpr LPARAM kProfileListChanged = 1;
constexpr LPARAM kProfileInstancesSaved = 2;

// PageCmdReset with what to the Users page, when it exists.
void UsersNotifyProfileChange(LPARAM what);
