// The Profiles page's record and store: reset, load, save by rename, Reset
// and the create of a new profile's object (see profiles.h).
#include <cstring>
#include <initializer_list>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/attrdb.h"
#include "profiles/profiles.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "ui/msgbox.h"
#include "ui/waitcursor.h"
#include "users/users_notices.h"

EditedObject gProfileEdited;
EditedObject gProfileSaved;

namespace {

// Profiles have no tunnel list; the load leaves the saved copy's NULL too.
void FreeObjectLists(EditedObject* object) {
    AttrFreeList(&object->checkList);
    AttrFreeList(&object->returnList);
    AttrFreeList(&object->tunnelList);
}

void FreeAllLists() {
    if (gProfileSaved.tunnelList == gProfileEdited.tunnelList) gProfileSaved.tunnelList = nullptr;
    FreeObjectLists(&gProfileSaved);
    FreeObjectLists(&gProfileEdited);
}

// The saved copy := the current object with copies of its lists (a copy
// that cannot be had stays NULL after the "out of memory" box).
void TakeSavedCopy() {
    if (gProfileSaved.tunnelList == gProfileEdited.tunnelList) gProfileSaved.tunnelList = nullptr;
    FreeObjectLists(&gProfileSaved);
    gProfileSaved = gProfileEdited;
    gProfileSaved.checkList = gProfileSaved.returnList = gProfileSaved.tunnelList = nullptr;
    AttrCopyLists(&gProfileSaved, &gProfileEdited);
}

bool HasObject() { return gProfileEdited.objectName[0] != '\0' && gProfileEdited.className[0] != '\0'; }

void SaveFailed(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status); }

}  // namespace

void ProfileResetRecord(const char* name) {
    FreeAllLists();
    EditedObject kept = gProfileEdited;
    if (name) {
        std::memset(&kept, 0, sizeof kept);
        std::memcpy(kept.objectName, name, strnlen(name, kProfileNameMax));
        // A profile typed for a new object: nothing of it was left unread.
        gProfiles.loadFailure = 0;
    }
    std::memset(&gProfileEdited, 0, sizeof gProfileEdited);
    std::memcpy(gProfileEdited.className, kept.className, sizeof kept.className);
    std::memcpy(gProfileEdited.objectName, kept.objectName, sizeof kept.objectName);
    gProfileEdited.className[sizeof gProfileEdited.className - 1] = '\0';
    gProfileEdited.objectName[kProfileNameMax] = '\0';
    gProfileSaved = gProfileEdited;
}

u16 ProfileLoad() {
    ProfileResetRecord(nullptr);
    if (!HasObject()) return 0;
    UiBeginWaitCursor();
    for (HWND panel : {gProfiles.checkPanel, gProfiles.returnPanel})
        if (panel) PanelRefillList(panel, nullptr);
    ProfileBind();
    u16 status = AttrLoadLists(gProfiles.checkPanel, &gProfileEdited, 1);
    if (status) {
        ProfileResetRecord(nullptr);
        // What the load did not read would be lost by the next save's rename.
        gProfiles.loadFailure = status;
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
    } else {
        gProfiles.loadFailure = 0;
        // The saved copy gets lists of its own, the tunnel list too.
        TakeSavedCopy();
    }
    AttrCheckSingleValued(&gProfileEdited);
    return status;
}

u16 ProfileSave(HWND page) {
    if (!HasObject()) return 0;
    if (gProfiles.loadFailure) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, gProfiles.loadFailure);
        return gProfiles.loadFailure;
    }
    UiBeginWaitCursor();
    ProfileBind();
    const u16 status = AttrSaveLists(1, 1);
    if (status) {
        if (!AttrSaveListsShowedBox()) SaveFailed(status);
        return status;
    }
    AttrSetModified(page, 0, &gProfiles.modified);
    UsersNotifyProfileChange(kProfileInstancesSaved);
    TakeSavedCopy();
    return 0;
}

void ProfileReset(HWND page) {
    if (!gProfiles.modified) return;
    FreeObjectLists(&gProfileEdited);
    gProfileEdited = gProfileSaved;
    gProfileEdited.checkList = gProfileEdited.returnList = gProfileEdited.tunnelList = nullptr;
    gProfileEdited.checkList = AttrCopyListOwned(page, gProfileSaved.checkList);
    if (gProfileSaved.checkList && !gProfileEdited.checkList) return;
    gProfileEdited.returnList = AttrCopyListOwned(page, gProfileSaved.returnList);
}

u16 ProfileCreateObject(HWND page) {
    if (gProfileEdited.objectName[0] == '\0') return 0;
    UiBeginWaitCursor();
    const u16 status = DbCreate(gProfileEdited.className, gProfileEdited.objectName, nullptr, nullptr);
    if (status) {
        ProfileResetRecord(nullptr);
        SaveFailed(status);
        return status;
    }
    ProfileEnablePanelIns(true);
    EnableWindow(GetDlgItem(page, IDC_PROFILE_REMOVE), TRUE);
    TakeSavedCopy();
    return 0;
}
