// The Users page's class table, display names and class probe (see
// user_classes.h).
#include "users/user_classes.h"

#include <cstdio>
#include <cstring>

#include "resource.h"

const UsersPageClass kUsersPageClasses[kUsersPageClassCount] = {
    {.className = kNativeUserClass, .probeOrder = 1, .form = UserNameForm::kPlain, .textId = IDS_CLASS_NATIVE_USER},
    {.className = "++h-NT-Domain-User", .probeOrder = 2, .form = UserNameForm::kPlain, .textId = IDS_CLASS_DOMAIN_USER},
    {.className = "++i-NT-Domain-Group", .probeOrder = 3, .form = UserNameForm::kPlain,
     .textId = IDS_CLASS_DOMAIN_GROUP},
    {.className = "++j-NT-Host-User", .probeOrder = 4, .form = UserNameForm::kPlain, .textId = IDS_CLASS_HOST_USER},
    {.className = "++k-NT-Host-Group", .probeOrder = 5, .form = UserNameForm::kPlain, .textId = IDS_CLASS_HOST_GROUP},
    {.className = "++m-SecurID", .probeOrder = 8, .form = UserNameForm::kPlain, .textId = IDS_CLASS_SECURID_USER},
    {.className = "++n-SecurID-Prefix", .probeOrder = 11, .form = UserNameForm::kPrefix,
     .textId = IDS_CLASS_SECURID_PREFIX},
    {.className = "++o-SecurID-Suffix", .probeOrder = 10, .form = UserNameForm::kSuffix,
     .textId = IDS_CLASS_SECURID_SUFFIX},
    {.className = "++s-TACACS+", .probeOrder = 9, .form = UserNameForm::kPlain, .textId = IDS_CLASS_TACACS_USER},
    {.className = "++t-TACACS+-Prefix", .probeOrder = 13, .form = UserNameForm::kPrefix,
     .textId = IDS_CLASS_TACACS_PREFIX},
    {.className = "++u-TACACS+-Suffix", .probeOrder = 12, .form = UserNameForm::kSuffix,
     .textId = IDS_CLASS_TACACS_SUFFIX},
    {.className = "++q-Unix-User", .probeOrder = 6, .form = UserNameForm::kPlain, .textId = IDS_CLASS_UNIX_USER},
    {.className = "++r-Unix_Group", .probeOrder = 7, .form = UserNameForm::kPlain, .textId = IDS_CLASS_UNIX_GROUP},
};

namespace {

const UsersPageClass* ClassOfProbe(u8 order) {
    for (const UsersPageClass& c : kUsersPageClasses)
        if (c.probeOrder == order) return &c;
    return nullptr;
}

void CopyName(char* out, u32 size, const char* from, u32 length) {
    if (size == 0) return;
    const u32 kept = length < size - 1 ? length : size - 1;
    std::memcpy(out, from, kept);
    out[kept] = '\0';
}

bool Exists(UserCountFn count, void* context, const char* className, const char* name) {
    u16 n = 0;
    return count(context, className, name, &n) == 0 && n != 0;
}

// The marked forms of text for one family (suffix class probe order, then
// prefix): the suffix class with what follows a leading marker, else the
// prefix class with what stands before a later marker.
const UsersPageClass* ProbeMarked(const char* text, u8 suffixOrder, u8 prefixOrder, UserCountFn count,
                                  void* context, char* nameOut, u32 nameSize) {
    char part[kUserDisplayMax + 1];
    const UsersPageClass* c = nullptr;
    if (std::strncmp(text, kUserNameMarker, kUserNameMarkerLength) == 0) {
        c = ClassOfProbe(suffixOrder);
        CopyName(part, sizeof part, text + kUserNameMarkerLength, u32(std::strlen(text + kUserNameMarkerLength)));
    } else if (const char* at = std::strstr(text, kUserNameMarker)) {
        c = ClassOfProbe(prefixOrder);
        CopyName(part, sizeof part, text, u32(at - text));
    } else {
        return nullptr;
    }
    if (!Exists(count, context, c->className, part)) return nullptr;
    CopyName(nameOut, nameSize, part, u32(std::strlen(part)));
    return c;
}

}  // namespace

const UsersPageClass* UserFindClass(const char* className) {
    for (const UsersPageClass& c : kUsersPageClasses)
        if (std::strcmp(c.className, className) == 0) return &c;
    return nullptr;
}

void UserDisplayName(const char* className, const char* name, char* out, u32 size) {
    if (size == 0) return;
    const UsersPageClass* c = UserFindClass(className);
    const UserNameForm form = c ? c->form : UserNameForm::kPlain;
    switch (form) {
        case UserNameForm::kPrefix: std::snprintf(out, size, "%s%s", name, kUserNameMarker); break;
        case UserNameForm::kSuffix: std::snprintf(out, size, "%s%s", kUserNameMarker, name); break;
        case UserNameForm::kPlain: std::snprintf(out, size, "%s", name); break;
    }
}

const UsersPageClass* UserProbeClass(const char* text, UserCountFn count, void* context, char* nameOut,
                                     u32 nameSize) {
    char probed[kUserDisplayMax + 1];
    CopyName(probed, sizeof probed, text, u32(strnlen(text, kUserDisplayMax)));
    if (nameSize) nameOut[0] = '\0';
    for (u8 order = 1; order <= 9; ++order) {
        const UsersPageClass* c = ClassOfProbe(order);
        if (Exists(count, context, c->className, probed)) {
            CopyName(nameOut, nameSize, probed, u32(std::strlen(probed)));
            return c;
        }
    }
    if (const UsersPageClass* c = ProbeMarked(probed, 10, 11, count, context, nameOut, nameSize)) return c;
    return ProbeMarked(probed, 12, 13, count, context, nameOut, nameSize);
}
