// The Profiles page (dialog 131): the profiles of class "++a-Profile", one
// edited at a time in the two attribute panels behind the tab strip, with
// Add New Profile (133), Remove after the in-use check over every user
// class, Save by rename and Reset; the Users page is told what changed.
// The operations work on the globals below and report their own failures.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/attrlist.h"

constexpr u16 kProfilesHelp = 1004;
constexpr u16 kAddProfileHelp = 1043;
// A profile's name: at most 239 characters, upper case, OEM code page.
constexpr u32 kProfileNameMax = 239;

// The profile being edited (class "" while no profile object is known) and
// its saved copy with lists of its own, for Reset.
extern EditedObject gProfileEdited;
extern EditedObject gProfileSaved;

struct ProfilesPageState {
    HWND page;
    HWND panels;       // container 1029
    HWND checkPanel;   // as the panels announced themselves
    HWND returnPanel;
    int modified;      // shown by Save and Reset (AttrSetModified)
    bool loaded;       // since the last PageCmdReset
    u16 loadFailure;   // status of the last load when it failed, 0 when it was whole
};
extern ProfilesPageState gProfiles;

// ---- The record and the store (profile_record.cpp) ----

// Frees the current and saved lists; the current object becomes all zeros
// but for class and name (kept for NULL; a name is cut to 239 characters
// and gives an empty class). The saved copy becomes the same object.
void ProfileResetRecord(const char* name);
// Reads the current profile's lists under the edit lock (the saved copy
// taken with them); a failure resets the record, shows 1103 and keeps the
// profile from being saved until a load succeeds. The status.
u16 ProfileLoad();
// Save by rename of the lists; on success the modified flag is cleared,
// the Users page told (lParam 2) and the saved copy taken. A failure shows
// 1104 once and changes nothing else. 0 saved or nothing to save, else the
// status (the load's, after 1103 again, while the last load failed).
u16 ProfileSave(HWND page);
// Reset, while modified: the current lists := copies of the saved copy's.
// The caller shows the lists.
void ProfileReset(HWND page);
// Creates the object of a new profile (no edit lock): on success the
// panels' Ins and Remove are enabled and the saved copy taken; on failure
// the record is reset and 1104 shown. The status.
u16 ProfileCreateObject(HWND page);

// ---- The in-use check and the delete (profile_delete.cpp) ----

// Asks about the first user of any class that names the current profile
// (a question owned by page; No keeps it), then deletes the profile object
// without the edit lock.
// 1 deleted (the Users page told, lParam 1); 0 kept: no name, No answered,
// or the delete failed (1104 shown, the profile loaded again).
int ProfileDelete(HWND page);

// ---- The page (profiles_page.cpp) ----

INT_PTR CALLBACK ProfilesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Binds the current object, its saved copy, the modified flag and the
// page's panels for the panels and the list load and save.
void ProfileBind();
// Fills list 500 with the profile names (under the edit lock) and selects
// item 0; a failure shows 1103 and leaves the list empty.
void ProfileFillCombo(HWND page);
// Loads the profile selected in 500 and shows it; no selection shows none.
void ProfileSelect(HWND page);
// Both panels refilled from the current lists, the modified flag cleared.
void ProfileShowLists(HWND page);
// The leave question for a modified profile: 1 may leave, 0 stay.
int ProfileCanLeave(HWND page);
// Another entry chosen in 500: 1 loaded, 0 unchanged.
int ProfileSelectionChanged(HWND page);
// Enables or disables Ins (7004) of both panels.
void ProfileEnablePanelIns(bool enable);

// ---- Add New Profile (profile_add_dlg.cpp) ----

// What dialog 133 gives back: the typed name, upper case and OEM, empty
// after Cancel or an empty text.
struct AddProfileChoice {
    char name[kProfileNameMax + 1];
};
// Dialog 133; its creation value is an AddProfileChoice*. Ends with 1.
INT_PTR CALLBACK AddProfileDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// What the page does with a name chosen in dialog 133: an existing entry
// (any case) is selected and loaded, a new one listed, shown and created.
void ProfileAddChosen(HWND page, const char* name);
