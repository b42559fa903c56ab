// File-name extension helpers on plain character paths ('\', '/' and ':'
// separate components). Portable: no Win32 here.
#pragma once
#include "base/types.h"

// Index of the dot that starts the last component's extension, or the
// path's length when that component has no dot.
u32 PathExtensionPos(const char* path);

// Sets (or with extension NULL removes) the extension of path, a buffer of
// size bytes. With force 0 an existing extension is kept (result 1). A
// leading '.' of extension is skipped. Returns 0, leaving path unchanged,
// when the result would not fit: extension length + dot position + 2
// reaching size. Never writes past size.
int PathSetExtension(char* path, const char* extension, u32 size, int force);
