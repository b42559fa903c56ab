// Texts and names of the in-memory stores (see storetext.h).
#include "model/storetext.h"

#include <cstring>

#include "base/textcase.h"
#include "model/poolrange.h"
#include "model/storestatus.h"

u32 StoreUpperName(char* buffer, const char* text, u32 maxLength) {
    const u32 n = static_cast<u32>(strnlen(text, maxLength));
    // Zeroing maxLength + 1 bytes also supplies the terminator, which the copy of n characters
    // leaves out.
    std::memset(buffer, 0, maxLength + 1);
    std::memcpy(buffer, text, n);
    TextUpperAscii(buffer);
    return n;
}

u16 StoreGetText(const char* field, u32 fieldSize, char* buffer, u16* length) {
    const u32 n = static_cast<u32>(strnlen(field, fieldSize - 1));
    const u16 size = *length;
    *length = static_cast<u16>(n);
    if (size == 0) return kStoreTextCut;
    // The terminator needs room too: 10 characters with size 10 keep 9 and return 200, while
    // *length says 10.
    const u32 keep = n < size ? n : size - 1u;
    std::memcpy(buffer, field, keep);
    buffer[keep] = '\0';
    return keep < n ? kStoreTextCut : 0;
}

u16 StoreSetText(char* field, u32 fieldSize, const char* text) {
    // Counting one character more than fits reveals a cut: with 8 bytes, a longer text gives n = 8
    // and keep = 7.
    const u32 n = static_cast<u32>(strnlen(text, fieldSize));
    const u32 keep = n < fieldSize ? n : fieldSize - 1;
    std::memset(field, 0, fieldSize);
    std::memcpy(field, text, keep);
    return keep < n ? kStoreTextCut : 0;
}

void* StoreFindName(OrderedSet* names, const char* name, u32 length) {
    int exact = 0;
    // A lower bound can be a different, later name, so the node counts only when exact is set.
    void* node = SetFindLowerBound(names, PoolCompareNames, name, length + 1, &exact);
    return exact ? node : nullptr;
}
