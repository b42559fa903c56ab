// Rules of the Access page's grants (see access_rules.h).
#include "access/access_rules.h"

#include <cstdio>
#include <cstring>

// Decides whether a browser notification may become a grant, and builds the name and type to send.
// AccessGrantName checks the kind first, then joins domain and account or has AccessCopyName copy
// the bare account. With a non-zero size, out is emptied before the other checks, so a refusal
// leaves no stale name.
bool AccessIsAccountKind(u32 kind) { return kind == kBrowseKindUser || kind == kBrowseKindGroup; }

bool AccessCopyName(const char* name, char* out, size_t size) {
    if (size == 0) return false;
    out[0] = '\0';
    if (!name || !*name) return false;
    const size_t length = std::strlen(name);
    if (length >= size) return false;
    std::memcpy(out, name, length + 1);
    return true;
}

bool AccessGrantName(u32 kind, const char* domain, const char* account, char* out, size_t size, u16* type) {
    if (size == 0) return false;
    out[0] = '\0';
    if (!AccessIsAccountKind(kind) || !account || !*account) return false;
    if (domain) {
        if (!*domain) return false;
        const int n = std::snprintf(out, size, "%s\\%s", domain, account);
        // snprintf returns the length it wanted without the NUL, so n == size already means a cut
        // text.
        if (n < 0 || size_t(n) >= size) {
            out[0] = '\0';
            return false;
        }
    } else if (!AccessCopyName(account, out, size)) {
        return false;
    }
    *type = kind == kBrowseKindUser ? kAccessTypeUser : kAccessTypeGroup;
    return true;
}
