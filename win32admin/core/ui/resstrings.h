// The string loader through which the program's texts come from its string
// table, and the shared buffer in which message texts are formatted.
#pragma once
#include "base/types.h"

// Shared by the error box, the leave question and the resolution box.
extern char gText[512];

// The string-table entry loaded into the next of eight rotating 256-byte
// buffers (at most 255 characters), or "" when the id does not exist. A
// result stays valid for the next 7 calls only.
const char* ResLoadString(u16 stringId);
