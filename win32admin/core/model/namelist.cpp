// Name lists (see namelist.h).
#include "model/namelist.h"

#include <cstring>

// Compacts the list with a read and a write pointer; the closing NUL is written last, behind the
// last kept name, even when nothing is left.
u32 NameListRemove(char* list, const char* name) {
    if (list == nullptr) return 0;
    u32 removed = 0;
    char* out = list;
    for (const char* in = list; *in;) {
        const size_t size = std::strlen(in) + 1;
        if (std::strcmp(in, name) == 0) {
            ++removed;
        } else {
            if (out != in) std::memmove(out, in, size);
            out += size;
        }
        in += size;
    }
    *out = '\0';
    return removed;
}
