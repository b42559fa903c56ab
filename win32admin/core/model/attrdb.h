// Loading an object's attribute lists from the server and saving the bound
// object's lists back by rename: one property per attribute name, named after
// it, holding every instance of that name from the three lists. Win32 only.
#pragma once
#include <windows.h>

#include "model/attrlist.h"

// Fills object's three lists (NULL or freed before the call) from the
// properties of the database object className / objectName, under the edit
// lock, each instance checked against the master dictionary (loaded by the
// caller; without it every instance is marked 0x01). Fixed properties
// ("--...") are skipped. With forEditing, names are measured on window's
// device context in gAttrListFont (raising gAttrNameWidth, setting
// gStarColumnWidth) and the bound saved copy becomes a copy of object with
// its own check and return lists and object's own tunnel list (shared, see
// AttrFreeSavedLists).
// Returns 0, the refused lock's status (nothing read), the name list's
// status, or the first property read that failed (later properties are
// still read): 0x65 also when an item could not be inserted. A caller must
// not save an object whose load failed: what was skipped would be lost.
u16 AttrLoadLists(HWND window, EditedObject* object, int forEditing);

// Writes the bound gEditedObject's lists into the scratch object
// "abcdefghijklmnopqrstuvwxyz" of its class (deleted and created again),
// inherited instances left out; with rename, the scratch object then
// replaces the object of objectName. Takes the edit lock first (its refusal
// is returned with nothing touched); releases it when the result is not 0 or
// releaseLock is set, otherwise the caller writes more into the scratch
// object and releases it (the tunnel store). Failures: the create's status
// (no box); 0x65 when no write buffer can be had (scratch deleted, no box);
// a failed write, or 204 for an instance that does not fit its property,
// deletes the scratch object and shows "Error while saving settings" (1104)
// with the status; a failed rename is returned, the scratch object kept.
// 201 when no object is bound.
u16 AttrSaveLists(int rename, int releaseLock);
// True when the last AttrSaveLists ended with its own box (a failed write),
// so that its caller shows a box only for the other failures and never a
// second one.
bool AttrSaveListsShowedBox();
