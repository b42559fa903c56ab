// File-name extension helpers: find, replace or remove the extension of the
// last path component.
#include "base/path.h"

#include <cstring>

// The extension is found by scanning back from the end to the first dot or separator, and replaced
// in place from there.
u32 PathExtensionPos(const char* path) {
    u32 length = (u32)std::strlen(path);
    for (u32 i = length; i > 0; --i) {
        char c = path[i - 1];
        if (c == '.') return i - 1;
        if (c == '\\' || c == '/' || c == ':') break;
    }
    return length;
}

int PathSetExtension(char* path, const char* extension, u32 size, int force) {
    u32 dot = PathExtensionPos(path);
    // Without an extension, dot indexes the terminating NUL, so this test fails and the new one is
    // appended.
    if (!force && path[dot] == '.') return 1;
    if (extension == nullptr) {
        path[dot] = '\0';
        return 1;
    }
    if (*extension == '.') ++extension;
    u32 length = (u32)std::strlen(extension);
    if (length + dot + 2 >= size) return 0;
    path[dot] = '.';
    std::memcpy(path + dot + 1, extension, length + 1);
    return 1;
}
