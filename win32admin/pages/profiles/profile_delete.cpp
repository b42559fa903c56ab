// Removing a profile: the search over every user class for a user that
// still names it, the question, and the delete of the profile object (see
// profiles.h).
#include <cstdio>
#include <cstring>

#include "base/globalblock.h"
#include "common/attr_editor_page.h"
#include "model/userclass.h"
#include "profiles/profile_rules.h"
#include "profiles/profiles.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/waitcursor.h"
#include "users/user_classes.h"
#include "users/user_fixed.h"
#include "users/users_notices.h"

namespace {

// The object names of one class, read under the edit lock; NULL when the
// lock or the read fails (such a class is passed over).
char* ClassNames(const char* className) {
    if (SrvAcquireEditLock() != 0) return nullptr;
    char* names = nullptr;
    const u16 status = DbLoadNameList(&names, className, nullptr, nullptr);
    SrvReleaseEditLock();
    if (status) {
        GlobalBlockFree(names);
        return nullptr;
    }
    return names;
}

// The first user, in class-table order and within a class in the
// server's order, whose "--User-Profile" names profile; false for none.
// Reads outside the edit lock; a value that cannot be read is passed over.
bool FindUserOf(const char* profile, char* userOut, u32 userSize) {
    u8 value[kUserFixedSize];
    for (const UserClassEntry& c : UserClassTable) {
        char* names = ClassNames(c.className);
        if (!names) continue;
        bool found = false;
        for (const char* name = names; *name && !found; name += std::strlen(name) + 1) {
            std::memset(value, 0, sizeof value);
            u16 received = kProfileInUseReadMax;
            if (DbGetProperty(c.className, name, kUserProfileProperty, value, &received) != 0) continue;
            if (!ProfileValueNames(value, received, profile)) continue;
            std::snprintf(userOut, userSize, "%s", name);
            found = true;
        }
        GlobalBlockFree(names);
        if (found) return true;
    }
    return false;
}

// "Profile %s is in use by user %s.\nDelete anyway?", owned by the page
// (modal to the main window, so Remove cannot be pressed again under it):
// true for Yes.
bool DeleteAnyway(HWND page, const char* profile, const char* user) {
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_PROFILE_IN_USE), profile, user);
    return UiConfirmWarning(page, gText);
}

}  // namespace

int ProfileDelete(HWND page) {
    char profile[kProfileNameMax + 1];
    std::snprintf(profile, sizeof profile, "%s", gProfileEdited.objectName);
    if (profile[0] == '\0') return 0;
    UiBeginWaitCursor();
    char user[kProfileNameMax + 1];
    if (FindUserOf(profile, user, sizeof user) && !DeleteAnyway(page, profile, user)) return 0;
    ProfileResetRecord(nullptr);
    const u16 status = DbDelete(kProfileClass, profile, nullptr, nullptr);
    if (status) {
        ProfileResetRecord(nullptr);
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        // The profile is still there: shown again as it is, so that a
        // later Save never writes the emptied lists over it.
        ProfileSelect(page);
        return 0;
    }
    UsersNotifyProfileChange(kProfileListChanged);
    return 1;
}
