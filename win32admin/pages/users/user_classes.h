// The thirteen user classes of the Users page: the order in which they are
// listed and probed, how a name of each class is shown in the user list
// ("<USERNAME>" after a prefix, before a suffix) and its type text; and the
// probe that finds the class of a listed entry. Portable.
#pragma once
#include "base/types.h"

// What a prefix or suffix entry shows in place of the user's own name.
constexpr char kUserNameMarker[] = "<USERNAME>";
constexpr u32 kUserNameMarkerLength = sizeof kUserNameMarker - 1;  // 10

// The longest object name a user record keeps, and the longest display
// name (a name with the marker); buffers add one byte for the NUL.
constexpr u32 kUserNameMax = 239;
constexpr u32 kUserDisplayMax = 250;

enum class UserNameForm : u8 {
    kPlain,   // the name as it is
    kPrefix,  // the name followed by "<USERNAME>"
    kSuffix,  // "<USERNAME>" followed by the name
};

struct UsersPageClass {
    const char* className;
    u8 probeOrder;  // 1-13; 1-9 are probed with the listed text itself
    UserNameForm form;
    u16 textId;  // the type text shown on the page
};

constexpr u32 kUsersPageClassCount = 13;
// In load order: the order in which the user list is filled.
extern const UsersPageClass kUsersPageClasses[kUsersPageClassCount];

constexpr const char kNativeUserClass[] = "++b-Native-User";

// The row of className (exact), or NULL.
const UsersPageClass* UserFindClass(const char* className);

// The display name of object name of className into out (size bytes,
// always terminated, cut to fit): the name with the marker after it for the
// prefix classes, before it for the suffix classes, else the name alone.
void UserDisplayName(const char* className, const char* name, char* out, u32 size);

// Whether className/objectName exists: 0 and *count as the server's count
// request gives them, or a status.
typedef u16 (*UserCountFn)(void* context, const char* className, const char* objectName, u16* count);

// The class of a listed entry (text, at most kUserDisplayMax characters):
// each class of probe order 1-9 asked with the text; then, when the text
// begins with the marker, the SecurID suffix class with the rest of it, or,
// when the marker stands later in it, the SecurID prefix class with the part
// before it; then the same with the TACACS+ suffix and prefix classes. The
// first class with status 0 and a non-zero count is the entry's class
// (NULL when none answered); nameOut (nameSize bytes) receives the object
// name it was found under, cut to fit, or "" when none answered.
const UsersPageClass* UserProbeClass(const char* text, UserCountFn count, void* context, char* nameOut,
                                     u32 nameSize);
