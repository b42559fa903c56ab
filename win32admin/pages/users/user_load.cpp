// Listing the users of the thirteen classes, finding the class of the
// chosen entry and loading it: fixed properties, attribute lists and the
// profile's instances (see users.h).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "attributes/attr_panels.h"
#include "base/globalblock.h"
#include "base/status.h"
#include "common/attr_editor_page.h"
#include "model/attrbind.h"
#include "model/attrdb.h"
#include "model/attrmetrics.h"
#include "model/attrproperty.h"
#include "model/dictload.h"
#include "model/nameset.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/waitcursor.h"
#include "users/user_merge.h"
#include "users/users.h"

namespace {

const UserListOps kListOps = {AttrInsertItem, AttrRemoveItem};

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

// A step of the load failed: the load is not whole, so the user is not
// saved until a load succeeds (a save by rename would drop what was not read).
void LoadFailed(u16 status) {
    if (gUsers.loadFailure == 0) gUsers.loadFailure = status;
    UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
}

u16 CountObjects(void*, const char* className, const char* objectName, u16* count) {
    return DbCount(className, objectName, nullptr, nullptr, count);
}

// Adds the names of one class in set order, in their display form.
void AddClassNames(HWND page, const char* className, OrderedSet* set) {
    char shown[kUserDisplayMax + 1];
    for (char* name = static_cast<char*>(SetGetNext(set, nullptr)); name;
         name = static_cast<char*>(SetGetNext(set, name))) {
        if (std::strlen(name) > kUserNameMax || std::strcmp(name, kScratchObjectName) == 0) continue;
        UserDisplayName(className, name, shown, sizeof shown);
        UiAddComboText(page, IDC_ATTR_EDITOR_NAME, shown);
    }
}

// Both panels' lists emptied and all their buttons but Ins disabled.
void EmptyPanels() {
    for (HWND panel : {gUsers.checkPanel, gUsers.returnPanel}) {
        if (!panel) continue;
        PanelRefillList(panel, nullptr);
        for (int id : {IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_UP, IDC_ATTR_PANEL_DOWN})
            EnableWindow(GetDlgItem(panel, id), FALSE);
    }
}

// What the page shows without a user object: nothing to edit, nothing
// modified.
void ShowNoUser(HWND page) {
    AttrSetModified(page, 0, &gUsers.modified);
    for (int id : {IDC_USER_SET_PASSWORD, IDC_USER_REMOVE, IDC_USER_LIMIT_ON, IDC_USER_LIMIT, IDC_USER_PROFILE})
        Enable(page, id, false);
    SendDlgItemMessageA(page, IDC_USER_PROFILE, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(page, IDC_USER_TYPE, ResLoadString(IDS_NOT_APPLICABLE));
    EmptyPanels();
    UserEnablePanelIns(false);
}

// The profile's name of the record, for the requests.
const char* ProfileOf(const UserRecord& record) { return UserProfileName(record.profile); }

struct Measure {
    HWND window;
    HDC dc;
    HGDIOBJ oldFont;
};

void MeasureName(void* context, const AttributeItem* item) {
    SIZE size = {0, 0};
    if (GetTextExtentPoint32A(static_cast<Measure*>(context)->dc, item->name, int(strnlen(item->name, 31)), &size) &&
        size.cx > 0 && u32(size.cx) > gAttrNameWidth)
        gAttrNameWidth = u32(size.cx);
}

u16 ReadProfileProperties(const char* profile, const char* names, u8* buffer, Measure* measure) {
    u16 last = 0;
    for (const char* property = names; *property; property += std::strlen(property) + 1) {
        u16 received = static_cast<u16>(kAttrPropertyMax);
        last = DbGetProperty(kProfileClass, profile, property, buffer, &received);
        if (last == 0 && received >= kAttrPropertyHeadSize)
            last = UserAddProfileProperty(&gUserProfileInstances, property, buffer, received, gMasterDictAttrs,
                                          gMasterDictValues, &kListOps, MeasureName, measure);
    }
    return last;
}

// "--Password" into the record, for every class; a failed read fails the
// load. The bytes held are kept, so the length field is never trusted past
// them; a value too short for its header is no password.
u16 UserLoadPassword() {
    UserRecord& r = gUserRecord;
    u16 received = static_cast<u16>(kUserFixedSize);
    const u16 status =
        DbGetProperty(r.object.className, r.object.objectName, kUserPasswordProperty, r.password, &received);
    r.passwordHeld = status == 0 ? received : 0;
    if (r.passwordHeld < kUserFixedHeadSize) {
        UserPasswordSetNone(r.password);
        r.passwordHeld = 0;
    }
    return status;
}

}  // namespace

void UserFillNameCombo(HWND page) {
    UiBeginWaitCursor();
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_RESETCONTENT, 0, 0);
    for (const UsersPageClass& c : kUsersPageClasses) {
        OrderedSet* set = nullptr;
        const u16 status = DbLoadClassNamesLocked(&set, c.className);
        if (status || set == nullptr) {
            UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
            UiEndWaitCursor();
            return;
        }
        AddClassNames(page, c.className, set);
        SetFree(set);
    }
    SendDlgItemMessageA(page, IDC_ATTR_EDITOR_NAME, CB_SETCURSEL, 0, 0);
    UiEndWaitCursor();
}

void UserSelectEntry(HWND page) {
    UserBind();
    UserResetRecord(nullptr);
    gUsers.loadFailure = 0;
    char text[kUserDisplayMax + 1];
    if (UiGetComboText(page, IDC_ATTR_EDITOR_NAME, text, sizeof text) >= kUiNoText) text[0] = '\0';
    gUserRecord.object.className[0] = '\0';
    std::snprintf(gUserRecord.object.objectName, sizeof gUserRecord.object.objectName, "%s", text);
    if (text[0] == '\0') {
        ShowNoUser(page);
        return;
    }
    UserEnablePanelIns(true);
    char name[kUserNameMax + 1];
    const UsersPageClass* c = UserProbeClass(text, CountObjects, nullptr, name, sizeof name);
    if (c == nullptr) {
        // Gone from the server since the list was filled: nothing to edit,
        // but the entry can still be removed.
        ShowNoUser(page);
        Enable(page, IDC_USER_REMOVE, true);
        UiShowErrorBox(page, IDS_UNKNOWN_USER_TYPE);
        gUserSaved = gUserRecord;
        return;
    }
    std::snprintf(gUserRecord.object.className, sizeof gUserRecord.object.className, "%s", c->className);
    std::snprintf(gUserRecord.object.objectName, sizeof gUserRecord.object.objectName, "%s", name);
    Enable(page, IDC_USER_REMOVE, true);
    Enable(page, IDC_USER_PROFILE, true);
    EmptyPanels();
    UserLoadProfileName(page);
    UserLoadRecord();
    UserLoadProfileInstances(page);
    UserMergeProfile();
    UserTakeSavedCopy();
    UserShowRecord(page);
}

void UserLoadProfileName(HWND page) {
    UserProfileSet(gUserRecord.profile, "");
    u16 received = static_cast<u16>(kUserFixedSize);
    const u16 status = DbGetProperty(gUserRecord.object.className, gUserRecord.object.objectName,
                                     kUserProfileProperty, gUserRecord.profile, &received);
    if (status) {
        UserProfileSet(gUserRecord.profile, "");
        SendDlgItemMessageA(page, IDC_USER_PROFILE, CB_SETCURSEL, 0, 0);
        LoadFailed(status);
        return;
    }
    UserProfileTakeReceived(gUserRecord.profile, received);
    const char* profile = ProfileOf(gUserRecord);
    if (received == 0 || profile[0] == '\0') {
        UserProfileSet(gUserRecord.profile, "");
        SendDlgItemMessageA(page, IDC_USER_PROFILE, CB_SETCURSEL, 0, 0);
        return;
    }
    if (UiSelectComboText(page, IDC_USER_PROFILE, profile) != kUiNone) return;
    char shown[kUserFixedSize];
    std::snprintf(shown, sizeof shown, "%s", profile);
    OemToCharBuffA(shown, shown, DWORD(std::strlen(shown)));
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_PROFILE_DELETED), shown);
    UiShowErrorText(page, gText);
    UserProfileSet(gUserRecord.profile, "");
    AttrSetModified(page, 1, &gUsers.modified);
    gUsers.keepModified = true;
    SendDlgItemMessageA(page, IDC_USER_PROFILE, CB_SETCURSEL, 0, 0);
}

void UserLoadRecord() {
    UserRecord& r = gUserRecord;
    if (r.object.objectName[0] == '\0' || r.object.className[0] == '\0' || gUsers.loadFailure) {
        AttrCheckSingleValued(&r.object);
        return;
    }
    r.usageLimit = kUserNoLimit;
    u8 limit[4];
    u16 received = sizeof limit;
    u16 status = DbGetProperty(r.object.className, r.object.objectName, kUserLimitProperty, limit, &received);
    if (status == 0 && received == sizeof limit)
        r.usageLimit = i32(u32(limit[0]) | u32(limit[1]) << 8 | u32(limit[2]) << 16 | u32(limit[3]) << 24);
    if (status == 0) status = AttrLoadLists(gUsers.checkPanel, &r.object, 1);
    if (status == 0) status = UserLoadPassword();
    if (status) {
        UserResetRecord(nullptr);
        LoadFailed(status);
    }
    AttrCheckSingleValued(&r.object);
}

u16 UserLoadProfileInstances(HWND page) {
    AttrFreeList(&gUserProfileInstances);
    char profile[kUserFixedSize];
    std::snprintf(profile, sizeof profile, "%s", ProfileOf(gUserRecord));
    if (profile[0] == '\0') return 0;
    u16 status = SrvAcquireEditLock();
    if (status) return status;
    char* names = nullptr;
    status = DbLoadNameList(&names, kProfileClass, profile, nullptr);
    u8* buffer = nullptr;
    if (status == 0) {
        buffer = static_cast<u8*>(AttrListHeap()->alloc(kAttrPropertyMax));
        if (!buffer) status = kStatusOutOfMemory;
    }
    if (buffer) {
        Measure measure = {page, GetDC(page), nullptr};
        measure.oldFont = gAttrListFont ? SelectObject(measure.dc, gAttrListFont) : nullptr;
        status = ReadProfileProperties(profile, names, buffer, &measure);
        if (measure.oldFont) SelectObject(measure.dc, measure.oldFont);
        ReleaseDC(page, measure.dc);
        AttrListHeap()->free(buffer);
    }
    SrvReleaseEditLock();
    GlobalBlockFree(names);
    return status;
}
