// What the fuzz targets share: libFuzzer's bytes handed to a reader in
// blocks of at most `block` bytes, so that blocks end inside lines and CR LF
// pairs, and the check that stops a run at the first broken bound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/types.h"

struct FuzzInput {
    const uint8_t* data;
    size_t size;
    size_t at;
    size_t block;
};

// The reader's read callback over a FuzzInput.
inline u32 FuzzRead(void* context, u8* buffer, u32 size) {
    FuzzInput* in = static_cast<FuzzInput*>(context);
    size_t n = in->size - in->at;
    if (n > size) n = size;
    if (n > in->block) n = in->block;
    std::memcpy(buffer, in->data + in->at, n);
    in->at += n;
    return u32(n);
}

// The reader's rewind callback: back to the first byte.
inline bool FuzzRewind(void* context) {
    static_cast<FuzzInput*>(context)->at = 0;
    return true;
}

inline void FuzzCheck(bool condition) {
    if (!condition) __builtin_trap();
}
