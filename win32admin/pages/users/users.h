// The Users page (dialog 102) and its record: the user being edited with
// its fixed properties, its saved copy, its profile's instances; listing
// users of the thirteen classes, loading one, merging its profile, saving,
// resetting, deleting and creating it; the Enter User Password dialog
// (106). The operations work on the globals below and report their own
// failures in the shared error boxes.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/attrlist.h"
#include "users/user_classes.h"
#include "users/user_fixed.h"

constexpr u16 kUsersHelp = 1003;
constexpr u16 kPasswordHelp = 1016;


// The user being edited. The EditedObject comes first, so the record binds
// to the attribute panels as it is.
struct UserRecord {
    EditedObject object;  // class ("" = no object known), name (at most 239, OEM), lists
    u8 password[kUserFixedSize];  // "--Password" as stored
    u8 profile[kUserFixedSize];   // "--User-Profile" as stored
    i32 usageLimit;               // -1 = no limit
    u16 passwordHeld;  // bytes of password that came from the server or were set
};

extern UserRecord gUserRecord;
extern UserRecord gUserSaved;  // for Reset
// Every instance of the user's profile, each marked inherited (0x100);
// NULL for a user without a profile.
extern AttributeList* gUserProfileInstances;

// The page's state, living as long as the program.
struct UsersPageState {
    HWND page;
    HWND panels;       // container 1029
    HWND checkPanel;   // as the panels announced themselves
    HWND returnPanel;
    int modified;              // shown by Save and Reset (AttrSetModified)
    bool loaded;               // since the last PageCmdReset with lParam 0
    bool profileListChanged;   // PageCmdReset lParam 1: refill 503 at the next activation
    bool profileChanged;       // PageCmdReset lParam 2: re-read the profile at the next activation
    bool keepModified;         // a vanished profile: the next display keeps the modified flag
    u16 loadFailure;           // status of the failed step of the last load, 0 when it was whole
};
extern UsersPageState gUsers;

// The tab of the Add New User dialog on which the next dialog opens.
extern u32 gAddUserLastTab;

// ---- The record (user_record.cpp) ----

// Frees the current and saved lists and the profile instances; the current
// record becomes all zeros but for class and name (kept for NULL; a name is
// cut to 239 characters and gives an empty class), the password header
// {1, 0, 6, 0, 0x11} and the usage limit -1. The saved copy becomes the same
// record, so Reset never brings back another user.
void UserResetRecord(const char* name);
// Frees the current and saved lists and the profile instances.
void UserFreeAllLists();
// Removes the inherited instances that are not subtracted, clears 0x200.
void UserDropInherited();
// Merges gUserProfileInstances into the lists, then the single-valued rule.
void UserMergeProfile();
// The saved copy := the current record with its own copies of the lists.
void UserTakeSavedCopy();
// The record's profile value from list 503: its text, or no name for
// item 0 or no selection.
void UserTakeProfileChoice(HWND page);
// Reset, while modified: the current record := the saved copy with copies
// of its lists; 503 shows the saved profile (item 0 when none or not
// listed). The caller shows the record.
void UserReset(HWND page);

// ---- Listing and loading (user_load.cpp) ----

// Fills list 500 with the display names of the thirteen classes (each
// class's names under the edit lock); the first class that cannot be read
// shows 1103 and ends the listing with nothing selected, else item 0 is
// selected.
void UserFillNameCombo(HWND page);
// Loads the entry selected in 500: its class probed, the profile name, the
// usage limit, lists and password, the profile's instances merged in, the
// saved copy taken, the record shown. An empty list shows no user.
void UserSelectEntry(HWND page);
// Reads "--User-Profile" and selects the profile in 503; a profile that is
// no longer listed is reported (7003) and the page left modified.
void UserLoadProfileName(HWND page);
// Reads "--User-Usage-Limit", the attribute lists and "--Password".
void UserLoadRecord();
// Reads the profile's instances into gUserProfileInstances (none without a
// profile name). The last read's status.
u16 UserLoadProfileInstances(HWND page);

// ---- Saving, deleting, creating (user_save.cpp) ----

// Save: the usage limit checked (1143); inside the edit lock the lists, then
// "--Password", "--User-Profile" and "--User-Usage-Limit" written into the
// scratch object, which the rename then moves onto the user: a failure at
// any step leaves the stored user as it was. A failure shows 1104 once and
// ends the save with the modified flag and the saved copy unchanged. 0
// saved (or nothing to save), else the failed step's status (1 for a
// refused limit or a record whose load failed).
u16 UserSave(HWND page);
// Deletes the current user's object (no edit lock). A failure resets the
// record and shows 1104. The status.
u16 UserDelete();
// Creates the object of a newly added user (no edit lock); on success the
// panels' Ins is enabled and the saved copy taken, on failure the record is
// reset and 1104 shown. The status.
u16 UserCreateObject();

// ---- The page (users_page.cpp) ----

INT_PTR CALLBACK UsersPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Binds the record, its saved copy, the modified flag and the page's two
// panels for the panels, the attribute dialogs and the list load and save.
void UserBind();
// Shows the record: panels, usage limit, type text, Set password.
void UserShowRecord(HWND page);
// The leave question for a modified user: 1 may leave, 0 stay.
int UserCanLeave(HWND page);
// Another entry chosen in 500: 1 loaded, 0 unchanged.
int UserSelectionChanged(HWND page);
// Refills 503 with "<no profile>" and the profile names.
void UserFillProfileCombo(HWND page);
// The display name of the record into out (the OEM form as listed, or with
// ansi the ANSI form for a box).
void UserRecordDisplayName(char* out, u32 size, bool ansi);
// Enables or disables Ins (7004) of both panels.
void UserEnablePanelIns(bool enable);

// ---- Dialogs ----

// Enter User Password (106), owned by the page; works on gUserRecord's
// password. 1 after Set or Validate, 0 after Cancel.
INT_PTR CALLBACK PasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Add New User (123), owned by the main window; returns when it closed.
void RunAddNewUserDialog(HWND owner);
