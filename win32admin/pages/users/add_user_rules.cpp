// Rules of the Add New User dialog (see add_user_rules.h).
#include "users/add_user_rules.h"

#include <cstdio>
#include <cstring>

#include "server/dbrequests.h"

namespace {

struct PageCap {
    AddUserPageKind kind;
    u32 cap;  // 0: always present
};
// The row order is the tab order, because AddUserPresentPages copies the kinds out as it meets
// them.
constexpr PageCap kPages[kAddUserPageKinds] = {
    {.kind = AddUserPageKind::kNative, .cap = 0},
    {.kind = AddUserPageKind::kDomain, .cap = 0x1},
    {.kind = AddUserPageKind::kHost, .cap = 0x2},
    {.kind = AddUserPageKind::kSecurId, .cap = 0},
    {.kind = AddUserPageKind::kTacacs, .cap = 0x400},
};

struct TypedClasses {
    const char* plain;
    const char* prefix;
    const char* suffix;
};
constexpr TypedClasses kSecurId = {.plain = "++m-SecurID", .prefix = "++n-SecurID-Prefix", .suffix = "++o-SecurID-Suffix"};
constexpr TypedClasses kTacacs = {.plain = "++s-TACACS+", .prefix = "++t-TACACS+-Prefix", .suffix = "++u-TACACS+-Suffix"};

// Runs first in each entry function and again on a reserved name, so a refused entry never carries
// names from an earlier use.
void Clear(AddUserEntry* out) {
    out->className = "";
    out->objectName[0] = '\0';
    out->displayName[0] = '\0';
}

// The object name: name cut to what a user record keeps.
void TakeName(AddUserEntry* out, const char* className, const char* name) {
    // Only the pointer is kept, so className must outlive the entry; the class names in this file
    // are string literals.
    out->className = className;
    std::snprintf(out->objectName, sizeof out->objectName, "%s", name);
    // Copied from the object name after the cut, so the listed name and the stored one agree for
    // long input too.
    std::snprintf(out->displayName, sizeof out->displayName, "%s", out->objectName);
}

}  // namespace

// Fills out from the front and leaves the slots past the returned count untouched. Caps 0x401
// gives Native, Domain, SecurID and TACACS+, and returns 4.
u32 AddUserPresentPages(u32 caps, AddUserPageKind out[kAddUserPageKinds]) {
    u32 count = 0;
    for (const PageCap& p : kPages)
        if (p.cap == 0 || (caps & p.cap) != 0) out[count++] = p.kind;
    return count;
}


AddUserRefusal AddUserNativeEntry(const char* name, AddUserEntry* out) {
    Clear(out);
    if (!name || !*name) return AddUserRefusal::kEmpty;
    TakeName(out, kNativeUserClass, name);
    // Tests the name after the cut, in the form in which it would be stored.
    if (DbIsScratchObjectName(out->objectName)) {
        Clear(out);
        return AddUserRefusal::kReservedName;
    }
    return AddUserRefusal::kNone;
}

// With tacacs false and kPrefix, "AB" becomes object "AB" of class "++n-SecurID-Prefix", listed as
// "AB<USERNAME>". kSpecific and kAny both take the plain class, so "<ANY>" passes through as an
// ordinary name.
AddUserRefusal AddUserTypedEntry(bool tacacs, AddUserTypedForm form, const char* name, AddUserEntry* out) {
    Clear(out);
    if (!name || !*name) return AddUserRefusal::kEmpty;
    const TypedClasses& classes = tacacs ? kTacacs : kSecurId;
    const bool affix = form == AddUserTypedForm::kPrefix || form == AddUserTypedForm::kSuffix;
    // An affix gets the marker added to its display name below, so one already holding it would
    // show it twice. The plain forms are not tested.
    if (affix && std::strstr(name, kUserNameMarker)) return AddUserRefusal::kMarkerInAffix;
    if (form == AddUserTypedForm::kPrefix) {
        TakeName(out, classes.prefix, name);
        std::snprintf(out->displayName, sizeof out->displayName, "%s%s", out->objectName, kUserNameMarker);
    } else if (form == AddUserTypedForm::kSuffix) {
        TakeName(out, classes.suffix, name);
        std::snprintf(out->displayName, sizeof out->displayName, "%s%s", kUserNameMarker, out->objectName);
    } else {
        TakeName(out, classes.plain, name);
    }
    if (DbIsScratchObjectName(out->objectName)) {
        Clear(out);
        return AddUserRefusal::kReservedName;
    }
    return AddUserRefusal::kNone;
}

bool AddUserIsAccountKind(u32 kind) { return kind == 2 || kind == 3; }

AddUserRefusal AddUserNtEntry(bool host, u32 kind, const char* place, const char* account, AddUserEntry* out) {
    Clear(out);
    if (!AddUserIsAccountKind(kind) || !place || !*place || !account || !*account) return AddUserRefusal::kEmpty;
    const bool user = kind == 2;
    const char* className = host ? (user ? "++j-NT-Host-User" : "++k-NT-Host-Group")
                                 : (user ? "++h-NT-Domain-User" : "++i-NT-Domain-Group");
    // As large as the entry's object name, so an overlong name is already cut here, losing the end
    // of the account first.
    char name[kUserNameMax + 1];
    // Host true, kind 2, place "PC1" and account "ANN" give \\PC1\ANN in class "++j-NT-Host-User".
    std::snprintf(name, sizeof name, "\\\\%s\\%s", place, account);
    TakeName(out, className, name);
    return AddUserRefusal::kNone;
}
