// Saving the current user (its lists and its fixed properties into the
// scratch object, then the rename), deleting it and creating a new user's
// object (see users.h).
#include <cstring>

#include "model/attrbind.h"
#include "model/attrdb.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/dbsave.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/waitcursor.h"
#include "users/users.h"

namespace {

const char* ClassOf() { return gUserRecord.object.className; }
const char* NameOf() { return gUserRecord.object.objectName; }

void SaveFailed(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status); }

// The usage limit as the page shows it: -1 unless 2107 is checked; false
// (after the box) when the text is not a limit.
bool ReadLimit(HWND page, i32* limit) {
    *limit = kUserNoLimit;
    if (IsDlgButtonChecked(page, IDC_USER_LIMIT_ON) != BST_CHECKED) return true;
    char text[32];
    GetDlgItemTextA(page, IDC_USER_LIMIT, text, sizeof text);
    if (UserParseUsageLimit(text, limit)) return true;
    UiShowErrorBox(page, IDS_BAD_USAGE_LIMIT);
    return false;
}

u16 WriteLimit(const char* scratch) {
    const u32 v = static_cast<u32>(gUserRecord.usageLimit);
    const u8 bytes[4] = {u8(v), u8(v >> 8), u8(v >> 16), u8(v >> 24)};
    return DbSetProperty(ClassOf(), scratch, kUserLimitProperty, bytes, sizeof bytes);
}

// The password of a native user who has one.
u16 WritePassword(const char* scratch) {
    if (std::strcmp(ClassOf(), kNativeUserClass) != 0) return 0;
    if (UserFixedGetHeader(gUserRecord.password).length == 0) return 0;
    return DbSetProperty(ClassOf(), scratch, kUserPasswordProperty, gUserRecord.password,
                         UserPasswordWriteSize(gUserRecord.password));
}

// The profile when 503 names one (nothing otherwise).
u16 WriteProfile(HWND page, const char* scratch) {
    const u16 index = UiGetComboText(page, IDC_USER_PROFILE, nullptr, 0);
    if (index == 0 || index >= kUiNoText) return 0;  // the new scratch object holds none
    return DbSetProperty(ClassOf(), scratch, kUserProfileProperty, gUserRecord.profile,
                         UserProfileWriteSize(gUserRecord.profile));
}

// The three fixed properties into the scratch object (a DbSaveWriter; the
// context is the page).
u16 WriteFixedProperties(const char*, const char* scratch, void* page) {
    u16 status = WritePassword(scratch);
    if (status == 0) status = WriteProfile(static_cast<HWND>(page), scratch);
    if (status == 0) status = WriteLimit(scratch);
    return status;
}

}  // namespace

u16 UserSave(HWND page) {
    if (NameOf()[0] == '\0' || ClassOf()[0] == '\0') return 0;
    if (gUsers.loadFailure) {
        // What the load did not read would be lost by the rename.
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, gUsers.loadFailure);
        return gUsers.loadFailure;
    }
    i32 limit = kUserNoLimit;
    if (!ReadLimit(page, &limit)) return 1;
    gUserRecord.usageLimit = limit;
    UiBeginWaitCursor();
    UserBind();
    // The lists and then the fixed properties go into the scratch object
    // inside the lock; only the rename replaces the user, so a save that
    // fails at any step leaves the stored user as it was.
    u16 status = AttrSaveLists(0, 0);
    const bool shown = status != 0 && AttrSaveListsShowedBox();
    if (status == 0) {
        status = DbFinishSaveByRename(ClassOf(), NameOf(), WriteFixedProperties, page);
    }
    if (status) {
        if (!shown) SaveFailed(status);
        return status;
    }
    AttrSetModified(page, 0, &gUsers.modified);
    UserTakeSavedCopy();
    return 0;
}

u16 UserDelete() {
    if (NameOf()[0] == '\0') return 0;
    UiBeginWaitCursor();
    UserFreeAllLists();
    const u16 status = DbDelete(ClassOf(), NameOf(), nullptr, nullptr);
    if (status) {
        UserResetRecord(nullptr);
        SaveFailed(status);
    }
    return status;
}

u16 UserCreateObject() {
    if (NameOf()[0] == '\0') return 0;
    UiBeginWaitCursor();
    const u16 status = DbCreate(ClassOf(), NameOf(), nullptr, nullptr);
    if (status) {
        UserResetRecord(nullptr);
        SaveFailed(status);
        return status;
    }
    UserEnablePanelIns(true);
    UserTakeSavedCopy();
    return 0;
}
