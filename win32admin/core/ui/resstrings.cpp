// String loader with eight rotating buffers, over the program module's own
// string table.
#include "ui/resstrings.h"

#include <windows.h>

char gText[512];

namespace {
char gStringBuffers[8][256];
unsigned gNextStringBuffer;
}  // namespace

const char* ResLoadString(u16 stringId) {
    char* buffer = gStringBuffers[gNextStringBuffer];
    gNextStringBuffer = (gNextStringBuffer + 1) % 8;
    if (LoadStringA(GetModuleHandleA(nullptr), stringId, buffer, sizeof gStringBuffers[0]) <= 0)
        buffer[0] = '\0';
    return buffer;
}
