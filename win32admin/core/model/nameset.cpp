// The portable half of name sets (see nameset.h).
#include "model/nameset.h"

#include <cstring>

#include "base/status.h"
#include "server/dbrequests.h"

// Turns received name bytes into nodes of an ordered set. NameSetAddChunk cuts a chunk into names,
// NameSetInsert copies each into a node of its own, and NameSetLink finds its place. The compare
// stops at the first difference, at the latest at the shorter name's NUL, so it never reads past a
// shorter element.
void NameSetLink(OrderedSet* set, char* node, u32 length) {
    SetInsertBefore(set, node, SetFindLowerBound(set, SetCompareBytes, node, length + 1, nullptr));
}

u16 NameSetInsert(OrderedSet* set, const char* name, u32 length) {
    char* node = static_cast<char*>(SetAllocNode(set, length + 1));
    if (node == nullptr) return kStatusOutOfMemory;
    std::memcpy(node, name, length);
    node[length] = '\0';
    NameSetLink(set, node, length);
    return 0;
}

u16 NameSetAddChunk(OrderedSet* set, u8* chunk, u16 received, char* resume, u16 resumeSize, u16* names) {
    *names = 0;
    chunk[received] = 0;
    // The closing empty name is not walked.
    const u16 length = received ? static_cast<u16>(received - 1) : 0;
    for (u16 pos = 0; pos < length;) {
        const char* name = reinterpret_cast<const char*>(chunk + pos);
        const u32 n = static_cast<u32>(std::strlen(name));  // ends at the forced NUL at the latest
        pos = static_cast<u16>(pos + n + 1);
        if (n == 0) continue;
        ++*names;
        // With a resumeSize of 16, a name of 26 characters keeps 15. resumeSize must be at least
        // 1.
        const u32 keep = n < resumeSize ? n : resumeSize - 1u;
        std::memcpy(resume, name, keep);
        resume[keep] = '\0';
        // Tested after resume is written, so a chunk ending in this name still moves the
        // enumeration on.
        if (std::strcmp(name, kScratchObjectName) == 0) continue;
        u16 status = NameSetInsert(set, name, n);
        if (status) return status;
    }
    return 0;
}
