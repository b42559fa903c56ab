// The name list of an editor page that keeps no store of its own (RAS
// Clients, Proxy): the objects of a class in its drop-down list.
#pragma once
#include <windows.h>

// Empties the list and fills it with the object names of className, read
// under the edit lock, and selects the first. A refused lock or a failed
// read shows "Error while loading settings" and leaves the list empty. The
// scratch object of a failed save is never listed: it could be saved onto
// itself.
void PageFillNameList(HWND page, int comboId, const char* className);
