// The called-station-id list of a tunnel (see tunneldnis.h).
#include "model/tunneldnis.h"

#include <cstring>

#include "model/storestatus.h"

namespace {

// The offset of the first id equal to id (idLength characters), or -1.
i32 FindId(const char* list, u16 length, const char* id, u32 idLength) {
    u32 pos = 0;
    // Stopping at pos + 1 keeps the closing NUL out of the search; an empty list (length 1) never
    // enters the loop.
    while (pos + 1 < length && list[pos]) {
        const u32 n = static_cast<u32>(strnlen(list + pos, length - 1 - pos));
        // The lengths are compared first, so "55" does not match the start of "555" and memcmp
        // stays inside the id.
        if (n == idLength && std::memcmp(list + pos, id, n) == 0) return static_cast<i32>(pos);
        pos += n + 1;
    }
    return -1;
}

}  // namespace

void TunnelDnisClear(char* list, u16* length) {
    std::memset(list, 0, kTunnelDnisSize);
    *length = 1;
}

// Walks from NUL to NUL, pos being the start of the next id. For "555\0" and "66" (6 bytes) pos
// goes to 4, no NUL follows, and the result is 5.
u16 TunnelDnisNormalize(char* list, u32 received) {
    if (received > kTunnelDnisSize) received = kTunnelDnisSize;
    u32 pos = 0;
    while (pos < received && list[pos]) {
        const void* nul = std::memchr(list + pos, 0, received - pos);
        if (!nul) break;
        const u32 end = static_cast<u32>(static_cast<const char*>(nul) - list);
        // An id whose NUL is the buffer's last byte is dropped; pos thus stays at most 32,767 and
        // the memset below always has a byte for the closing NUL.
        if (end + 1 >= kTunnelDnisSize) break;
        pos = end + 1;
    }
    std::memset(list + pos, 0, kTunnelDnisSize - pos);
    return static_cast<u16>(pos + 1);
}

u16 TunnelDnisAdd(char* list, u16* length, const char* id) {
    if (*length < 1 || *length > kTunnelDnisSize) return kStoreMissingArgument;
    const u32 n = static_cast<u32>(strnlen(id, kTunnelDnisSize));
    if (n == 0) return kStoreMissingArgument;
    if (FindId(list, *length, id, n) >= 0) return kStoreDnisExists;
    // In an empty list the longest id that fits has 32,766 characters: 1 + 32,766 + 1 = 32,768.
    if (*length + n + 1 > kTunnelDnisSize) return kStoreOutOfMemory;
    char* at = list + *length - 1;  // the closing NUL
    std::memcpy(at, id, n);
    at[n] = '\0';
    at[n + 1] = '\0';
    *length = static_cast<u16>(*length + n + 1);
    return 0;
}

u16 TunnelDnisRemove(char* list, u16* length, const char* id) {
    if (*length < 1 || *length > kTunnelDnisSize) return kStoreMissingArgument;
    const u32 n = static_cast<u32>(strnlen(id, kTunnelDnisSize));
    const i32 at = n ? FindId(list, *length, id, n) : -1;
    if (at < 0) return kStoreDnisMissing;
    const u32 from = static_cast<u32>(at) + n + 1;
    // The closing NUL moves along. With "111", "22", "3333" (13 bytes), removing "22" moves the 6
    // bytes from 7 down to 4 and leaves 10.
    std::memmove(list + at, list + from, *length - from);
    *length = static_cast<u16>(*length - (n + 1));
    std::memset(list + *length, 0, kTunnelDnisSize - *length);
    return 0;
}

u32 TunnelDnisAt(const char* list, u16 length, u32 index, const char** id) {
    u32 pos = 0;
    for (u32 i = 0; pos + 1 < length && list[pos]; ++i) {
        const u32 n = static_cast<u32>(strnlen(list + pos, length - 1 - pos));
        if (i == index) {
            *id = list + pos;
            return n + 1;
        }
        pos += n + 1;
    }
    *id = list + (length ? length - 1 : 0);
    return 0;
}
