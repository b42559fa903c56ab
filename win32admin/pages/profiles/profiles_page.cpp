// The Profiles page (dialog 131): set-up, activation, the listing and the
// choice of a profile, the display of its lists, the leave question,
// Remove, the tabs, keys forwarded to the attribute panel shown, and the
// page's messages (see profiles.h).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "attributes/attr_panels.h"
#include "base/globalblock.h"
#include "common/attr_editor_page.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "profiles/profiles.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/products.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/dlgservices.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/waitcursor.h"
#include "users/users_notices.h"

ProfilesPageState gProfiles;

namespace {

// The tab strip's notification code, in the high word of lParam.
constexpr WORD kTabChanged = 1;

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

void SetModified(HWND page, int modified) { AttrSetModified(page, modified, &gProfiles.modified); }

void EnablePanelButtons(std::initializer_list<int> ids, bool enable) {
    for (HWND panel : {gProfiles.checkPanel, gProfiles.returnPanel}) {
        if (!panel) continue;
        for (int id : ids) EnableWindow(GetDlgItem(panel, id), enable ? TRUE : FALSE);
    }
}

// Without the master dictionary nothing can be edited.
void DisableEditing(HWND page) {
    EnablePanelButtons({IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_UP,
                        IDC_ATTR_PANEL_DOWN},
                       false);
    SetModified(page, 0);
    for (int id : {IDC_PROFILE_REMOVE, IDC_PROFILE_ADD, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET})
        Enable(page, id, false);
}

// Both panels empty, nothing to act on in them.
void ShowNoProfile() {
    for (HWND panel : {gProfiles.checkPanel, gProfiles.returnPanel})
        if (panel) PanelRefillList(panel, nullptr);
    EnablePanelButtons({IDC_ATTR_PANEL_INS, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_UP,
                        IDC_ATTR_PANEL_DOWN},
                       false);
}

void OnInitDialog(HWND page) {
    gProfiles = ProfilesPageState{};
    gProfiles.page = page;
    gProfiles.panels = GetDlgItem(page, IDC_PROFILE_PANELS);
    gProfiles.modified = 1;
    SetModified(page, 0);
    EditorSetUpPanels(page, IDC_PROFILE_TABS, gProfiles.panels);
}

// false when the dictionary cannot be had: the page stays not loaded.
bool FirstLoad(HWND page) {
    ProfileResetRecord(nullptr);
    std::memset(&gProfileSaved, 0, sizeof gProfileSaved);
    if (gMasterDictAttrs == nullptr && !DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues)) {
        DisableEditing(page);
        return false;
    }
    // A failed load before disabled Add; nothing else would enable it again.
    Enable(page, IDC_PROFILE_ADD, true);
    if (gProductTable == nullptr) ProductLoad(page);
    ProfileFillCombo(page);
    ProfileSelect(page);
    gProfiles.loaded = true;
    return true;
}

void Activate(HWND page) {
    ProfileBind();
    if (!gProfiles.loaded && !FirstLoad(page)) return;
    HelpSetContext(kProfilesHelp);
}

void ForgetEverything() {
    DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
    ProductFreeTable();
    // Not bound here: another page may be the one bound while it is shown.
    ProfileResetRecord(nullptr);
    gProfiles.loaded = false;
}

// Selects the entry whose text is name (the list holds each name once).
void SelectName(HWND page, const char* name) {
    if (UiSelectComboText(page, IDC_ATTR_EDITOR_NAME, name) == kUiNone)
        SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, WPARAM(-1), 0);
}

void AddProfile(HWND page) {
    if (!ProfileCanLeave(page)) return;
    AddProfileChoice choice{};
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, IDD_ADD_PROFILE, page, AddProfileDlgProc, reinterpret_cast<LPARAM>(&choice));
    if (choice.name[0]) ProfileAddChosen(page, choice.name);
}

void RemoveProfile(HWND page) {
    char text[kProfileNameMax + 1];
    const u16 index = UiGetComboText(page, IDC_ATTR_EDITOR_NAME, text, sizeof text);
    if (index >= kUiNoText) text[0] = '\0';
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_DELETE_PROFILE), text);
    if (!UiConfirmWarning(page, gText)) return;
    if (!ProfileDelete(page)) return;
    if (index < kUiNoText) SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_DELETESTRING, index, 0);
    const LRESULT count = SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_GETCOUNT, 0, 0);
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, index < count ? index : 0, 0);
    ProfileSelect(page);
}

BOOL OnCommand(HWND page, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
        case PageCmdActivate: Activate(page); return TRUE;
        case PageCmdQueryLeave:
            SetWindowLongPtrA(page, DWLP_MSGRESULT, ProfileCanLeave(page) ? 0 : 1);
            return TRUE;
        case PageCmdReset: ForgetEverything(); return TRUE;
        case CmdHelp: HelpShowContext(kProfilesHelp); return TRUE;
        default: break;
    }
    const WORD code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
        case IDC_ATTR_EDITOR_NAME:
            if (code == CBN_SELCHANGE) ProfileSelectionChanged(page);
            return TRUE;
        case IDC_PROFILE_ADD:
            if (code == BN_CLICKED) AddProfile(page);
            return TRUE;
        case IDC_PROFILE_REMOVE:
            if (code == BN_CLICKED) RemoveProfile(page);
            return TRUE;
        case IDC_ATTR_EDITOR_SAVE:
            if (code == BN_CLICKED) ProfileSave(page);
            return TRUE;
        case IDC_ATTR_EDITOR_RESET:
            if (code == BN_CLICKED) {
                ProfileReset(page);
                ProfileShowLists(page);
            }
            return TRUE;
        case IDC_PROFILE_TABS:
            if (HIWORD(lParam) == kTabChanged) EditorTabChanged(page, IDC_PROFILE_TABS, gProfiles.panels);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void ProfileBind() {
    AttrBindObject(gProfiles.checkPanel, gProfiles.returnPanel, nullptr, &gProfileEdited, &gProfileSaved,
                   &gProfiles.modified);
}

void ProfileEnablePanelIns(bool enable) { EnablePanelButtons({IDC_ATTR_PANEL_INS}, enable); }

void ProfileFillCombo(HWND page) {
    UiBeginWaitCursor();
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_RESETCONTENT, 0, 0);
    char* names = nullptr;
    if (const u16 status = EditorLoadProfileNames(&names)) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        UiEndWaitCursor();
        return;
    }
    for (const char* name = names; name && *name; name += std::strlen(name) + 1)
        if (UiAddComboText(page, IDC_ATTR_EDITOR_NAME, name) < 0) break;
    GlobalBlockFree(names);
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, 0, 0);
    UiEndWaitCursor();
}

void ProfileSelect(HWND page) {
    ProfileBind();
    char text[kProfileNameMax + 1];
    if (UiGetComboText(page, IDC_ATTR_EDITOR_NAME, text, sizeof text) >= kUiNoText) text[0] = '\0';
    ProfileResetRecord(text);
    if (text[0] == '\0') {
        Enable(page, IDC_PROFILE_REMOVE, false);
        ShowNoProfile();
        SetModified(page, 0);
        return;
    }
    Enable(page, IDC_PROFILE_REMOVE, true);
    ProfileEnablePanelIns(true);
    u16 count = 0;
    const u16 status = DbCount(kProfileClass, text, nullptr, nullptr, &count);
    if (status == 0 && count != 0) {
        std::snprintf(gProfileEdited.className, sizeof gProfileEdited.className, "%s", kProfileClass);
        ProfileLoad();
        ProfileShowLists(page);
        return;
    }
    // Gone from the server since the list was filled (or not to be found):
    // nothing to edit or save, but the entry can still be removed.
    if (status) UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
    ShowNoProfile();
    SetModified(page, 0);
}

void ProfileShowLists(HWND page) {
    PanelRefillList(gProfiles.checkPanel, gProfileEdited.checkList);
    PanelRefillList(gProfiles.returnPanel, gProfileEdited.returnList);
    SetModified(page, 0);
    if (gProfiles.checkPanel) PanelUpdateButtons(gProfiles.checkPanel, kAttrListCheck);
    if (gProfiles.returnPanel) PanelUpdateButtons(gProfiles.returnPanel, kAttrListReturn);
}

int ProfileCanLeave(HWND page) {
    if (!gProfiles.modified) return 1;
    SelectName(page, gProfileEdited.objectName);
    char shown[kProfileNameMax + 1];
    std::snprintf(shown, sizeof shown, "%s", gProfileEdited.objectName);
    OemToCharBuffA(shown, shown, DWORD(std::strlen(shown)));
    switch (UiAskSaveSettings(page, ResLoadString(IDS_SAVE_PROFILE), shown)) {
        case IDYES: ProfileSave(page); return 1;
        case IDNO:
            ProfileReset(page);
            ProfileShowLists(page);
            return 1;
        default: return 0;
    }
}

int ProfileSelectionChanged(HWND page) {
    char text[kProfileNameMax + 1];
    const u16 index = UiGetComboText(page, IDC_ATTR_EDITOR_NAME, text, sizeof text);
    if (index >= kUiNoText) text[0] = '\0';
    if (std::strcmp(text, gProfileEdited.objectName) == 0) return 0;
    if (gProfiles.modified && !ProfileCanLeave(page)) return 0;
    // The question showed the current profile; the entry chosen is the same
    // index (the list itself did not change).
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, index < kUiNoText ? index : WPARAM(-1), 0);
    ProfileSelect(page);
    return 1;
}

void ProfileAddChosen(HWND page, const char* name) {
    if (UiSelectComboText(page, IDC_ATTR_EDITOR_NAME, name) != kUiNone) {
        ProfileSelect(page);
        return;
    }
    ProfileResetRecord(name);
    std::snprintf(gProfileEdited.className, sizeof gProfileEdited.className, "%s", kProfileClass);
    const int index = UiAddComboText(page, IDC_ATTR_EDITOR_NAME, gProfileEdited.objectName);
    if (index >= 0) SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, WPARAM(index), 0);
    ProfileShowLists(page);
    ProfileCreateObject(page);
    UsersNotifyProfileChange(kProfileListChanged);
}

INT_PTR CALLBACK ProfilesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInitDialog(page); return TRUE;
        case WM_COMMAND: return OnCommand(page, wParam, lParam);
        case AttrPanelAnnounceCheck: gProfiles.checkPanel = reinterpret_cast<HWND>(wParam); return TRUE;
        case AttrPanelAnnounceReturn: gProfiles.returnPanel = reinterpret_cast<HWND>(wParam); return TRUE;
        case WM_KEYDOWN:
            // Answered 0 like every key, so the key also reaches the filter.
            EditorForwardKey(gProfiles.panels, wParam);
            return FALSE;
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (draw->CtlID != IDC_ATTR_EDITOR_NAME) return FALSE;
            UiDrawComboItem(page, draw);
            return TRUE;
        }
        case WM_MEASUREITEM: {
            // Arrives before WM_INITDIALOG: only the control is used.
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (measure->CtlID != IDC_ATTR_EDITOR_NAME) return FALSE;
            UiMeasureItem(GetDlgItem(page, int(measure->CtlID)), measure);
            return TRUE;
        }
        case WM_DESTROY:
            ForgetEverything();
            if (gProfiles.page == page) gProfiles.page = nullptr;
            return FALSE;
        default: return FALSE;
    }
}
