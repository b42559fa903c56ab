// Bounded copies out of a reply field (see replycopy.h).
#include "wire/replycopy.h"

#include <cstring>

// Copies reply field data into the caller's buffers, cutting off what does not fit.
u16 ReplyCopyBytes(void* dst, u16 size, const u8* data, u16 length) {
    u16 n = length < size ? length : size;
    if (n) std::memcpy(dst, data, n);
    return n;
}

u16 ReplyCopyText(char* dst, u16 size, const u8* data, u16 length) {
    if (size == 0) return 0;
    u16 n = 0;
    // With size 5 at most 4 characters pass, leaving dst[4] for the NUL.
    while (n < length && n + 1 < size && data[n] != 0) {
        dst[n] = static_cast<char>(data[n]);
        ++n;
    }
    dst[n] = 0;
    return n;
}
