// The Users page (dialog 102): set-up, activation, the display of the
// record, the leave question, choosing another user or profile, Remove, the
// usage limit, keys forwarded to the attribute panel shown, and the page's
// messages (see users.h).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "attributes/attr_panels.h"
#include "base/globalblock.h"
#include "common/attr_editor_page.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/products.h"
#include "ui/appwindow.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/dlgservices.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/waitcursor.h"
#include "users/users.h"
#include "users/users_notices.h"

// Runs a page that edits one stored user at a time: messages enter through UsersPageProc, the
// handlers change the global record, and UserShowRecord copies it to the controls. Nothing is
// loaded at creation; Activate does that, and notices about profiles only leave flags in gUsers
// for it to take up. A change of profile drops the inherited instances, reads the new ones, merges
// and then shows. Showing normally clears the modified flag, so a handler that changed the record
// sets the flag after it.
UsersPageState gUsers;
u32 gAddUserLastTab;

namespace {

// The tab strip's notification code, in the high word of lParam.
constexpr WORD kTabChanged = 1;

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

void SetModified(HWND page, int modified) { AttrSetModified(page, modified, &gUsers.modified); }

bool UserHasProfile() { return UserProfileName(gUserRecord.profile)[0] != '\0'; }

// Selects the entry of list 500 whose text is exactly text; without one,
// the first that equals it ignoring case (two classes may list names that
// differ only in case: TACACS+ names keep theirs).
void SelectEntry(HWND page, const char* text) {
    HWND list = GetDlgItem(page, IDC_ATTR_EDITOR_NAME);
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    char item[kUserDisplayMax + 1];
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, i, 0);
        // CB_GETLBTEXT takes no buffer size, so the length is checked first. An error answer is
        // negative and is skipped the same way.
        if (length < 0 || length > LRESULT(kUserDisplayMax)) continue;
        SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        if (std::strcmp(item, text) == 0) {
            SendMessageA(list, CB_SETCURSEL, i, 0);
            return;
        }
    }
    UiSelectComboText(page, IDC_ATTR_EDITOR_NAME, text);
}

void ForAllPanelButtons(bool enable) {
    for (HWND panel : {gUsers.checkPanel, gUsers.returnPanel}) {
        // A panel's handle is null until that panel has announced itself to UsersPageProc.
        if (!panel) continue;
        for (int id : {IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_UP,
                       IDC_ATTR_PANEL_DOWN})
            EnableWindow(GetDlgItem(panel, id), enable ? TRUE : FALSE);
    }
}

// Without the master dictionary nothing can be edited.
void DisableEditing(HWND page) {
    ForAllPanelButtons(false);
    // Set directly because the loop below disables Save and Reset itself. With the flag at 0,
    // UserCanLeave lets the page go without a question.
    gUsers.modified = 0;
    for (int id : {IDC_USER_LIMIT_ON, IDC_USER_LIMIT, IDC_USER_REMOVE, IDC_USER_PROFILE, IDC_USER_ADD,
                   IDC_USER_SET_PASSWORD, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET})
        Enable(page, id, false);
}

void OnInitDialog(HWND page) {
    // Cleared before the panels are set up, so that a handle announced from then on is kept.
    gUsers = UsersPageState{};
    gUsers.page = page;
    gUsers.panels = GetDlgItem(page, IDC_USER_PANELS);
    // Starting from 1 makes the next call a real change to 0, so the first state of Save and Reset
    // does not depend on how an unchanged flag is treated.
    gUsers.modified = 1;
    SetModified(page, 0);
    // Ten characters hold 2147483647, the largest limit a save accepts. Larger ten-digit numbers
    // can still be typed, so the save has to check the value too.
    SendDlgItemMessageA(page, IDC_USER_LIMIT, EM_LIMITTEXT, 10, 0);
    EditorSetUpPanels(page, IDC_USER_TABS, gUsers.panels);
}

void RefillProfilesKeepingChoice(HWND page) {
    char remembered[kUserFixedSize];
    if (UiGetComboText(page, IDC_USER_PROFILE, remembered, sizeof remembered) >= kUiNoText) remembered[0] = '\0';
    UserFillProfileCombo(page);
    // The chosen profile is gone from the list. The flag set here is tested next in Activate, so
    // the profile is read again during the same activation.
    if (UiSelectComboText(page, IDC_USER_PROFILE, remembered) == kUiNone) gUsers.profileChanged = true;
}

// The old inherited instances must go before the merge, or they would stand beside the new ones.
// The name is read before the instances because they are looked up by it.
void ReloadProfile(HWND page) {
    UserDropInherited();
    AttrFreeList(&gUserProfileInstances);
    UserLoadProfileName(page);
    UserLoadProfileInstances(page);
    UserMergeProfile();
    UserShowRecord(page);
}

void FirstLoad(HWND page) {
    gAddUserLastTab = 0;
    UserFreeAllLists();
    // The lists were freed just above, so zeroing the saved copy loses no memory.
    std::memset(&gUserSaved, 0, sizeof gUserSaved);
    // On failure the function returns with loaded still false, so the next activation tries the
    // whole load again.
    if (gMasterDictAttrs == nullptr && !DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues)) {
        DisableEditing(page);
        return;
    }
    // A failed load before disabled Add; nothing else would enable it again.
    Enable(page, IDC_USER_ADD, true);
    if (gProductTable == nullptr) ProductLoad(page);
    UserFillNameCombo(page);
    UserFillProfileCombo(page);
    // Comes after both combo boxes are filled: it loads the entry selected in the first and
    // selects that user's profile in the second.
    UserSelectEntry(page);
    gUsers.loaded = true;
    HelpSetContext(kUsersHelp);
}

void Activate(HWND page) {
    UserBind();
    // Handled before profileChanged, because refilling the list can set that flag.
    if (gUsers.profileListChanged) {
        gUsers.profileListChanged = false;
        RefillProfilesKeepingChoice(page);
    }
    if (gUsers.profileChanged) {
        gUsers.profileChanged = false;
        if (UserHasProfile()) ReloadProfile(page);
    }
    if (!gUsers.loaded) {
        FirstLoad(page);
        return;
    }
    // The dictionary tables are globals outside gUsers and can be null while the page still counts
    // as loaded. The selected user is then loaded again after the new tables are read.
    if (gMasterDictAttrs == nullptr) {
        DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues);
        UserSelectEntry(page);
    }
    HelpSetContext(kUsersHelp);
}

// Shared by the reset with lParam 0 and by WM_DESTROY. Clearing loaded sends the next Activate
// through FirstLoad.
void ForgetEverything() {
    DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
    ProductFreeTable();
    UserFreeAllLists();
    gUsers.loaded = false;
}

// Profile notices only set flags, so a hidden page sends no requests. Value 0 frees the data at
// once, and other values are ignored.
void OnReset(LPARAM what) {
    switch (what) {
        case 0: ForgetEverything(); break;
        case kProfileListChanged: gUsers.profileListChanged = true; break;
        case kProfileInstancesSaved: gUsers.profileChanged = true; break;
        default: break;
    }
}

void AddUser(HWND page) {
    if (!UserCanLeave(page)) return;
    RunAddNewUserDialog(gMainWindow);
    // Remove and the profile list are disabled while there are no users; the dialog may just have
    // added the first one.
    if (SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_GETCOUNT, 0, 0) > 0) {
        Enable(page, IDC_USER_REMOVE, true);
        Enable(page, IDC_USER_PROFILE, true);
    }
}

void RemoveUser(HWND page) {
    char text[kUserDisplayMax + 1];
    const u16 index = UiGetComboText(page, IDC_ATTR_EDITOR_NAME, text, sizeof text);
    if (index >= kUiNoText) text[0] = '\0';
    char shown[kUserDisplayMax + 1];
    std::snprintf(shown, sizeof shown, "%s", text);
    // Only the copy for the message box is converted to ANSI, in place and without its terminator,
    // which stays where it is.
    OemToCharBuffA(shown, shown, DWORD(std::strlen(shown)));
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_DELETE_USER), shown);
    if (!UiConfirmWarning(page, gText)) return;
    // A user whose delete failed still exists: it stays listed and is
    // loaded again.
    if (UserDelete() == 0 && index < kUiNoText)
        SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_DELETESTRING, index, 0);
    const LRESULT count = SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_GETCOUNT, 0, 0);
    // After a deletion the same index names the following entry: with index 3 of 8 removed, the
    // old entry 4 is selected. If the last entry went, or there was no valid index, item 0 is
    // chosen.
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, index < count ? index : 0, 0);
    UserSelectEntry(page);
    // Loading a user whose profile has vanished leaves the page modified; after a removal that
    // mark is taken back.
    SetModified(page, 0);
}

void ProfileChosen(HWND page) {
    char text[kUserFixedSize];
    const u16 index = UiGetComboText(page, IDC_USER_PROFILE, text, sizeof text);
    // Item 0 is the "<no profile>" line that UserFillProfileCombo puts first, so its text must not
    // be taken as a name.
    const bool named = index != 0 && index < kUiNoText;
    // "<no profile>" stands for no name.
    if (std::strcmp(named ? text : "", UserProfileName(gUserRecord.profile)) == 0) return;
    AttrFreeList(&gUserProfileInstances);
    // Must precede UserLoadProfileInstances, which reads by the profile name now in the record.
    UserTakeProfileChoice(page);
    UserDropInherited();
    if (named) UserLoadProfileInstances(page);
    UserMergeProfile();
    UserShowRecord(page);
    // Has to follow UserShowRecord, which clears the flag.
    SetModified(page, 1);
}

// Changes the controls but not gUserRecord.usageLimit, so a later UserShowRecord puts the record's
// own limit back on the page.
void LimitToggled(HWND page) {
    const bool on = IsDlgButtonChecked(page, IDC_USER_LIMIT_ON) == BST_CHECKED;
    if (on) {
        Enable(page, IDC_USER_LIMIT, true);
        SetDlgItemTextA(page, IDC_USER_LIMIT, "1");
    } else {
        SetDlgItemTextA(page, IDC_USER_LIMIT, "");
        Enable(page, IDC_USER_LIMIT, false);
    }
    SetModified(page, 1);
}

void SetPassword(HWND page) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, IDD_USER_PASSWORD, page, PasswordDlgProc, 0);
}

// Enter, Insert and Delete act on the attribute panel shown, never from the
// usage limit.
void ForwardKey(HWND page, WPARAM key) {
    if (GetFocus() != GetDlgItem(page, IDC_USER_LIMIT)) EditorForwardKey(gUsers.panels, key);
}

BOOL OnCommand(HWND page, WPARAM wParam, LPARAM lParam) {
    // Page commands are compared with the whole wParam. A button click has code 0 and so a wParam
    // equal to its bare id, which means these command values must differ from the page's control
    // ids.
    switch (wParam) {
        case PageCmdActivate: Activate(page); return TRUE;
        // A dialog procedure hands back a message result through this window long: 1 asks the
        // caller to stay, 0 lets it go on.
        case PageCmdQueryLeave: SetWindowLongPtrA(page, DWLP_MSGRESULT, UserCanLeave(page) ? 0 : 1); return TRUE;
        case PageCmdReset: OnReset(lParam); return TRUE;
        case CmdHelp: HelpShowContext(kUsersHelp); return TRUE;
        default: break;
    }
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
        case IDC_ATTR_EDITOR_NAME:
            if (code == CBN_SELCHANGE) UserSelectionChanged(page);
            return TRUE;
        case IDC_USER_ADD:
            if (code == BN_CLICKED) AddUser(page);
            return TRUE;
        case IDC_USER_REMOVE:
            if (code == BN_CLICKED) RemoveUser(page);
            return TRUE;
        case IDC_USER_PROFILE:
            if (code == CBN_SELCHANGE) ProfileChosen(page);
            return TRUE;
        case IDC_USER_SET_PASSWORD:
            if (code == BN_CLICKED) SetPassword(page);
            return TRUE;
        case IDC_ATTR_EDITOR_SAVE:
            if (code == BN_CLICKED) UserSave(page);
            return TRUE;
        case IDC_ATTR_EDITOR_RESET:
            if (code == BN_CLICKED) {
                UserReset(page);
                UserShowRecord(page);
            }
            return TRUE;
        case IDC_USER_LIMIT_ON: LimitToggled(page); return TRUE;
        case IDC_USER_LIMIT:
            // EN_CHANGE also comes when the program sets the text, so UserShowRecord settles the
            // flag after filling this field.
            if (code == EN_CHANGE) SetModified(page, 1);
            return TRUE;
        case IDC_USER_TABS:
            if (HIWORD(lParam) == kTabChanged) EditorTabChanged(page, IDC_USER_TABS, gUsers.panels);
            return TRUE;
        default: return FALSE;
    }
}

bool IsOwnCombo(UINT id) { return id == IDC_ATTR_EDITOR_NAME || id == IDC_USER_PROFILE; }

}  // namespace

void UsersNotifyProfileChange(LPARAM what) {
    // Sent, not posted, so the flags are set before this returns. The handle is null until the
    // page exists and again after WM_DESTROY.
    if (gUsers.page) SendMessageA(gUsers.page, WM_COMMAND, PageCmdReset, what);
}

void UserBind() {
    AttrBindObject(gUsers.checkPanel, gUsers.returnPanel, nullptr, &gUserRecord.object, &gUserSaved.object,
                   &gUsers.modified);
}

void UserEnablePanelIns(bool enable) {
    for (HWND panel : {gUsers.checkPanel, gUsers.returnPanel})
        if (panel) EnableWindow(GetDlgItem(panel, IDC_ATTR_PANEL_INS), enable ? TRUE : FALSE);
}

void UserRecordDisplayName(char* out, u32 size, bool ansi) {
    UserDisplayName(gUserRecord.object.className, gUserRecord.object.objectName, out, size);
    if (ansi && size) OemToCharBuffA(out, out, DWORD(std::strlen(out)));
}

void UserShowRecord(HWND page) {
    PanelRefillList(gUsers.checkPanel, gUserRecord.object.checkList);
    PanelRefillList(gUsers.returnPanel, gUserRecord.object.returnList);
    Enable(page, IDC_USER_LIMIT_ON, true);
    if (gUserRecord.usageLimit == kUserNoLimit) {
        CheckDlgButton(page, IDC_USER_LIMIT_ON, BST_UNCHECKED);
        SetDlgItemTextA(page, IDC_USER_LIMIT, "");
        Enable(page, IDC_USER_LIMIT, false);
    } else {
        CheckDlgButton(page, IDC_USER_LIMIT_ON, BST_CHECKED);
        Enable(page, IDC_USER_LIMIT, true);
        char text[16];
        // Printed as unsigned, at most ten digits, which fits the buffer with room to spare.
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(static_cast<u32>(gUserRecord.usageLimit)));
        SetDlgItemTextA(page, IDC_USER_LIMIT, text);
    }
    // An empty or unknown class gives null here: the type then reads as not applicable, Set
    // password is disabled and the error box below appears.
    const UsersPageClass* c = UserFindClass(gUserRecord.object.className);
    SetDlgItemTextA(page, IDC_USER_TYPE, ResLoadString(c ? c->textId : IDS_NOT_APPLICABLE));
    Enable(page, IDC_USER_SET_PASSWORD, c && std::strcmp(c->className, kNativeUserClass) == 0);
    if (!c) UiShowErrorBox(page, IDS_UNKNOWN_USER_TYPE);
    // The mark lasts for one display. It lets a vanished profile count as a change although the
    // record has just been loaded.
    if (gUsers.keepModified) gUsers.keepModified = false;
    else SetModified(page, 0);
    if (gUsers.checkPanel) PanelUpdateButtons(gUsers.checkPanel, kAttrListCheck);
    if (gUsers.returnPanel) PanelUpdateButtons(gUsers.returnPanel, kAttrListReturn);
}

int UserCanLeave(HWND page) {
    if (!gUsers.modified) return 1;
    char listed[kUserDisplayMax + 1];
    // The OEM form finds the entry in the list, the ANSI form goes into the message box.
    char shown[kUserDisplayMax + 1];
    UserRecordDisplayName(listed, sizeof listed, false);
    UserRecordDisplayName(shown, sizeof shown, true);
    // The list shows the user being asked about.
    SelectEntry(page, listed);
    switch (UiAskSaveSettings(page, ResLoadString(IDS_SAVE_USER), shown)) {
        case IDYES: UserSave(page); return 1;
        case IDNO:
            UserReset(page);
            UserShowRecord(page);
            return 1;
        default: return 0;
    }
}

int UserSelectionChanged(HWND page) {
    char text[kUserDisplayMax + 1];
    // The index is taken now because the leave question moves the selection back to the current
    // user. If the answer is Cancel, the list simply stays there.
    const u16 index = UiGetComboText(page, IDC_ATTR_EDITOR_NAME, text, sizeof text);
    if (index >= kUiNoText) text[0] = '\0';
    char current[kUserDisplayMax + 1];
    UserRecordDisplayName(current, sizeof current, false);
    // Choosing the loaded user again does nothing, which keeps unsaved edits and also means it is
    // not read again.
    if (std::strcmp(text, current) == 0) return 0;
    if (gUsers.modified && !UserCanLeave(page)) return 0;
    // The question showed the current user; the entry chosen is the same
    // index (the list itself did not change).
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, index < kUiNoText ? index : WPARAM(-1), 0);
    UserSelectEntry(page);
    return 1;
}

void UserFillProfileCombo(HWND page) {
    UiBeginWaitCursor();
    SendDlgItemMessageA(page, IDC_USER_PROFILE, CB_RESETCONTENT, 0, 0);
    // Must be item 0, since ProfileChosen treats that index as no profile. It is added before the
    // names are read, so it is there even when the read fails.
    UiAddComboText(page, IDC_USER_PROFILE, ResLoadString(IDS_NO_PROFILE));
    char* names = nullptr;
    if (const u16 status = EditorLoadProfileNames(&names)) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        return;
    }
    // The names lie one behind the other, each ended by a zero byte, with an empty name after the
    // last.
    for (const char* name = names; name && *name; name += std::strlen(name) + 1)
        if (UiAddComboText(page, IDC_USER_PROFILE, name) < 0) break;
    GlobalBlockFree(names);
}

INT_PTR CALLBACK UsersPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInitDialog(page); return TRUE;
        case WM_COMMAND: return OnCommand(page, wParam, lParam);
        case AttrPanelAnnounceCheck: gUsers.checkPanel = reinterpret_cast<HWND>(wParam); return TRUE;
        case AttrPanelAnnounceReturn: gUsers.returnPanel = reinterpret_cast<HWND>(wParam); return TRUE;
        case AttrPanelRemovedInstance:
            // An instance the user removed may have been overriding one of the profile's. Merging
            // again brings the profile's instance back as an inherited one.
            if (IsWindowVisible(page) && UserHasProfile()) {
                UserDropInherited();
                UserMergeProfile();
                UserShowRecord(page);
            }
            return TRUE;
        case WM_KEYDOWN:
            // Answered 0 like every key, so the key also reaches the filter.
            ForwardKey(page, wParam);
            return FALSE;
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (!IsOwnCombo(draw->CtlID)) return FALSE;
            UiDrawComboItem(page, draw);
            return TRUE;
        }
        case WM_MEASUREITEM: {
            // Arrives before WM_INITDIALOG: only the control is used.
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (!IsOwnCombo(measure->CtlID)) return FALSE;
            UiMeasureItem(GetDlgItem(page, int(measure->CtlID)), measure);
            return TRUE;
        }
        case WM_DESTROY:
            ForgetEverything();
            // From here on UsersNotifyProfileChange finds no page and sends nothing.
            if (gUsers.page == page) gUsers.page = nullptr;
            return FALSE;
        default: return FALSE;
    }
}
