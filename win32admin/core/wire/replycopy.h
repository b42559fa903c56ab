// Bounded copies out of a reply field: each takes the destination's size
// and the bytes the field actually holds, and never writes past either.
#pragma once
#include "base/types.h"

// Copies min(size, length) bytes and returns that count.
u16 ReplyCopyBytes(void* dst, u16 size, const u8* data, u16 length);

// Copies a text: up to its NUL, at most size - 1 characters, and always
// terminates it (size > 0). Returns the characters copied.
u16 ReplyCopyText(char* dst, u16 size, const u8* data, u16 length);
