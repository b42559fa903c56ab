// Rules of the Add New User dialog that need no window: which tab pages a
// server's capabilities give, the entry (class, object name, display name)
// that a typed name or a chosen NT account makes, and the names refused.
// Names reach these rules already converted to the stored code page.
// Portable.
#pragma once
#include <cstddef>

#include "base/types.h"
#include "users/user_classes.h"

// The tab pages, in the order they are added.
enum class AddUserPageKind : u8 { kNative, kDomain, kHost, kSecurId, kTacacs };
constexpr u32 kAddUserPageKinds = 5;
// The tab strip always has this many tabs, present pages or not.
constexpr u32 kAddUserTabCount = 5;

// The pages a server with caps shows, in tab order; their number.
u32 AddUserPresentPages(u32 caps, AddUserPageKind out[kAddUserPageKinds]);

// How a SecurID or TACACS+ name is meant (radio buttons 1160-1163).
enum class AddUserTypedForm : u8 { kSpecific, kPrefix, kSuffix, kAny };

// What "Any User" puts into the edit.
constexpr char kAddUserAnyName[] = "<ANY>";

// One entry to add: the class, the object name and the name the Users
// page lists.
struct AddUserEntry {
    const char* className;
    char objectName[kUserNameMax + 1];
    char displayName[kUserDisplayMax + 1];
};

enum class AddUserRefusal : u8 {
    kNone,
    kEmpty,           // nothing typed or chosen: nothing happens
    kMarkerInAffix,   // a prefix or suffix holding "<USERNAME>"
    kReservedName,    // the scratch object's name, in any case
};

// A native user: class "++b-Native-User", the name (cut to 239) as object
// and display name.
AddUserRefusal AddUserNativeEntry(const char* name, AddUserEntry* out);

// A SecurID (tacacs false) or TACACS+ entry of form: prefix "X" gives the
// object "X" shown as "X<USERNAME>", suffix "X" the object "X" shown as
// "<USERNAME>X", the others the plain class with the name itself. The name
// is cut to 239 characters.
AddUserRefusal AddUserTypedEntry(bool tacacs, AddUserTypedForm form, const char* name, AddUserEntry* out);

// True for an account-browser item kind that names an account (2 user,
// 3 group).
bool AddUserIsAccountKind(u32 kind);

// An NT account of a domain (host false) or host: "\\PLACE\ACCOUNT" in the
// user class for kind 2 and the group class for kind 3, cut to 239
// characters. Only an account kind with a non-empty place and a non-empty
// account makes an entry; kEmpty otherwise.
AddUserRefusal AddUserNtEntry(bool host, u32 kind, const char* place, const char* account, AddUserEntry* out);
