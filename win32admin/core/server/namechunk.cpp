// One chunk of an enumeration (see namechunk.h).
#include "server/namechunk.h"

u16 NameChunkTake(u8* chunk, u16 received, const char** last) {
    if (received == 0) return 0;
    chunk[received - 1] = 0;
    u16 pos = 0;
    while (pos < received && chunk[pos] != 0) {
        u16 end = pos;
        while (chunk[end] != 0) ++end;  // stops at the forced NUL at the latest
        *last = reinterpret_cast<const char*>(chunk + pos);
        pos = static_cast<u16>(end + 1);
    }
    return pos;
}
