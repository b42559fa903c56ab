// One chunk of an enumeration as the name-list loader receives it: names,
// each ended by a NUL, possibly followed by an empty name.
#pragma once
#include "base/types.h"

// Forces the chunk's last received byte to NUL, then walks its names up to
// the first empty one (or the end of the received bytes). Returns the bytes
// those names take with their NULs; *last points at the last of them (left
// alone when there is none). Never reads past received bytes.
u16 NameChunkTake(u8* chunk, u16 received, const char** last);
