// The Users page's record: reset, saved copy, profile choice, the profile
// merge and its drop on the global-heap lists, and Reset (see users.h).
#include <cstring>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/resstrings.h"
#include "users/user_merge.h"
#include "users/users.h"

UserRecord gUserRecord;
UserRecord gUserSaved;
AttributeList* gUserProfileInstances;

namespace {

const UserListOps kListOps = {AttrInsertItem, AttrRemoveItem};

void FreeRecordLists(UserRecord* record) {
    AttrFreeList(&record->object.checkList);
    AttrFreeList(&record->object.returnList);
    AttrFreeList(&record->object.tunnelList);
}

// record := source with fresh copies of its lists (a copy that cannot be
// had is left empty after the "out of memory" box).
void CopyRecord(UserRecord* record, const UserRecord& source) {
    *record = source;
    record->object.checkList = record->object.returnList = record->object.tunnelList = nullptr;
    AttrCopyLists(&record->object, &source.object);
}

}  // namespace

void UserFreeAllLists() {
    FreeRecordLists(&gUserRecord);
    FreeRecordLists(&gUserSaved);
    AttrFreeList(&gUserProfileInstances);
}

void UserResetRecord(const char* name) {
    UserFreeAllLists();
    EditedObject kept = gUserRecord.object;
    std::memset(&gUserRecord, 0, sizeof gUserRecord);
    if (name) {
        std::memset(&kept, 0, sizeof kept);
        std::memcpy(kept.objectName, name, strnlen(name, kUserNameMax));
        // A record typed for a new user: nothing of it was left unread.
        gUsers.loadFailure = 0;
    }
    std::memcpy(gUserRecord.object.className, kept.className, sizeof kept.className);
    std::memcpy(gUserRecord.object.objectName, kept.objectName, sizeof kept.objectName);
    gUserRecord.object.objectName[kUserNameMax] = '\0';
    UserPasswordSetNone(gUserRecord.password);
    gUserRecord.usageLimit = kUserNoLimit;
    gUserSaved = gUserRecord;
}

void UserDropInherited() { UserDropInheritedWith(&gUserRecord.object, &kListOps); }

void UserMergeProfile() {
    UserMergeProfileWith(&gUserRecord.object, gUserProfileInstances, gMasterDictAttrs, &kListOps);
    AttrCheckSingleValued(&gUserRecord.object);
}

void UserTakeSavedCopy() {
    FreeRecordLists(&gUserSaved);
    CopyRecord(&gUserSaved, gUserRecord);
}

void UserTakeProfileChoice(HWND page) {
    char name[kUserFixedSize];
    const u16 index = UiGetComboText(page, IDC_USER_PROFILE, name, sizeof name);
    UserProfileSet(gUserRecord.profile, index != 0 && index < kUiNoText ? name : "");
}

void UserReset(HWND page) {
    if (!gUsers.modified) return;
    // The profile instances belong to the profile now chosen; Reset may
    // bring back another one, whose instances later merges need.
    const bool otherProfile =
        std::strcmp(UserProfileName(gUserRecord.profile), UserProfileName(gUserSaved.profile)) != 0;
    FreeRecordLists(&gUserRecord);
    CopyRecord(&gUserRecord, gUserSaved);
    const char* profile = UserProfileName(gUserRecord.profile);
    if (profile[0] == '\0' || UiSelectComboText(page, IDC_USER_PROFILE, profile) == kUiNone)
        SendDlgItemMessageA(page, IDC_USER_PROFILE, CB_SETCURSEL, 0, 0);
    if (otherProfile) {
        AttrFreeList(&gUserProfileInstances);
        UserLoadProfileInstances(page);
    }
}
