// The authentication-method list of the Configuration page (see
// config_methods.h).
#include "configuration/config_methods.h"

#include <cstring>

#include "base/status.h"
#include "model/userclass.h"

namespace {

// One entry before it is placed: its text (not yet in the names block).
struct Pending {
    // Points into the caller's bytes or a local array, which must last until Build has copied it.
    // A name cut off by the end of its block has no NUL, so length decides where it ends.
    const char* text;
    u32 length;
    u16 code;
    bool active;
};

// Up to the first empty name or the end of the bytes; a name cut off by the
// end is kept as far as it goes.
template <typename Fn>
void WalkNames(const char* block, u32 length, Fn fn) {
    // With the bytes A, NUL, B and length 3, fn gets "A" at p = 0 and "B" at p = 2; p then becomes
    // 4 and the loop ends. A length of 0 leaves block unread, so it may then be null.
    u32 p = 0;
    while (p < length && block[p] != '\0') {
        u32 n = 0;
        while (p + n < length && block[p + n] != '\0') ++n;
        fn(block + p, n);
        p += n + 1;
    }
}

// Places the pending entries (actives first, as given) into a new names
// block and entry block.
u16 Build(const BlockAllocator* heap, const Pending* pending, u32 count, AuthMethodList* list, char** names) {
    // The extra byte keeps the request above zero when there are no entries. Names of 1 and 3
    // characters ask for 1 + 2 + 4 = 7 bytes.
    u32 bytes = 1;
    for (u32 i = 0; i < count; ++i) bytes += pending[i].length + 1;
    char* block = static_cast<char*>(heap->alloc(bytes));
    AuthMethodEntry* entries =
        count ? static_cast<AuthMethodEntry*>(heap->alloc(u32(count * sizeof(AuthMethodEntry)))) : nullptr;
    // Whichever block was had is given back, and list and names are not touched until both are
    // there.
    if (!block || (count && !entries)) {
        if (block) heap->free(block);
        if (entries) heap->free(entries);
        return kStatusOutOfMemory;
    }
    u32 at = 0;
    u16 active = 0;
    for (u32 i = 0; i < count; ++i) {
        std::memcpy(block + at, pending[i].text, pending[i].length);
        block[at + pending[i].length] = '\0';
        // The entry points into the new names block, so that block must outlive this list and any
        // copy of its entries.
        entries[i] = {pending[i].active ? 1u : 0u, block + at, pending[i].code};
        if (pending[i].active) ++active;
        at += pending[i].length + 1;
    }
    // The cast loses nothing: one caller refuses more than 0xFFFF names, the other passes at most
    // two entries per user class.
    list->count = u16(count);
    list->activeCount = active;
    list->entries = entries;
    *names = block;
    return 0;
}

const UserClassEntry* ClassOf(u16 code) {
    for (const UserClassEntry& entry : UserClassTable)
        if (entry.code == code) return &entry;
    return nullptr;
}

// Moves one entry to another place while those in between close up by one and keep their order.
// From 4 to 0, entries 0 to 3 become 1 to 4. The moved entry is saved first because memmove
// overwrites its place.
void Rotate(AuthMethodEntry* entries, u32 from, u32 to) {
    const AuthMethodEntry moved = entries[from];
    if (from < to)
        std::memmove(entries + from, entries + from + 1, (to - from) * sizeof *entries);
    else
        std::memmove(entries + to + 1, entries + to, (from - to) * sizeof *entries);
    entries[to] = moved;
}

}  // namespace

u16 AuthMethodsFromNames(const BlockAllocator* heap, const char* active, u32 activeLength, const char* inactive,
                         u32 inactiveLength, AuthMethodList* list, char** names) {
    // The names are walked twice, first to size the array and then to fill it; both walks see the
    // same bytes, so n ends at count.
    u32 count = 0;
    auto counter = [&](const char*, u32) { ++count; };
    WalkNames(active, activeLength, counter);
    WalkNames(inactive, inactiveLength, counter);
    // The list counts in a u16, so a larger number is refused with the out-of-memory status.
    if (count > 0xFFFF) return kStatusOutOfMemory;
    Pending* pending = count ? static_cast<Pending*>(heap->alloc(u32(count * sizeof(Pending)))) : nullptr;
    if (count && !pending) return kStatusOutOfMemory;
    u32 n = 0;
    WalkNames(active, activeLength, [&](const char* t, u32 len) { pending[n++] = {t, len, kAuthMethodNoCode, true}; });
    WalkNames(inactive, inactiveLength,
              [&](const char* t, u32 len) { pending[n++] = {t, len, kAuthMethodNoCode, false}; });
    const u16 status = Build(heap, pending, count, list, names);
    // Can go as soon as Build returns, since the list refers to the names block and not to these
    // entries.
    if (pending) heap->free(pending);
    return status;
}

u16 AuthMethodsFromOrder(const BlockAllocator* heap, const u8* order, u32 received, u16 platformMask, u32 serverCaps,
                         AuthMethodTextFn textOf, AuthMethodList* list, char** names) {
    // The texts are copied at once: textOf may reuse its buffers.
    char texts[2 * UserClassCount][256];
    // Room for one entry per stored code, capped at UserClassCount below, plus one per class
    // offered but not stored. A code that is repeated in the value takes a place each time.
    Pending pending[2 * UserClassCount];
    u32 count = 0;
    auto add = [&](const UserClassEntry& entry, bool active) {
        const char* text = textOf(entry.textId);
        // strncpy leaves no NUL when it fills its limit, hence the next line; texts are cut at 255
        // characters and a null text becomes empty.
        std::strncpy(texts[count], text ? text : "", sizeof texts[count] - 1);
        texts[count][sizeof texts[count] - 1] = '\0';
        pending[count] = {texts[count], u32(std::strlen(texts[count])), entry.code, active};
        ++count;
    };
    u32 codes = 0;
    if (order && received >= 2) {
        codes = u32(order[0]) | u32(order[1]) << 8;
        // Trusts the count no further than the bytes reach: with 5 bytes received, (5 - 2) / 2 = 1
        // code is used even if the count says 9, and the odd last byte is ignored.
        const u32 held = (received - 2) / 2;
        if (codes > held) codes = held;
    }
    if (codes > UserClassCount) codes = UserClassCount;  // a 38-byte read holds 18
    if (codes == 0) {
        for (const UserClassEntry& entry : UserClassTable)
            if (UserClassOffered(entry, platformMask, serverCaps)) add(entry, true);
        return Build(heap, pending, count, list, names);
    }
    bool listed[UserClassCount] = {};
    for (u32 i = 0; i < codes; ++i) {
        const u16 code = u16(order[2 + 2 * i] | order[3 + 2 * i] << 8);
        const UserClassEntry* entry = ClassOf(code);
        // A class without a display text has no entry: its row's empty text
        // would stand for every other such row on the way back.
        if (!entry || entry->textId == 0) continue;
        add(*entry, true);
        // Marks the class by its row in the table, so the loop below does not add it again as
        // inactive.
        listed[entry - UserClassTable] = true;
    }
    for (u32 i = 0; i < UserClassCount; ++i)
        if (!listed[i] && UserClassOffered(UserClassTable[i], platformMask, serverCaps)) add(UserClassTable[i], false);
    return Build(heap, pending, count, list, names);
}

// dst is emptied before src is read, so the two must be different lists.
u16 AuthMethodsCopy(const BlockAllocator* heap, const AuthMethodList& src, AuthMethodList* dst) {
    *dst = AuthMethodList{};
    if (src.count == 0) return 0;
    const u32 bytes = u32(src.count * sizeof(AuthMethodEntry));
    dst->entries = static_cast<AuthMethodEntry*>(heap->alloc(bytes));
    if (!dst->entries) return kStatusOutOfMemory;
    std::memcpy(dst->entries, src.entries, bytes);
    dst->count = src.count;
    dst->activeCount = src.activeCount;
    return 0;
}

void AuthMethodsFree(const BlockAllocator* heap, AuthMethodList* list) {
    if (list->entries) heap->free(list->entries);
    *list = AuthMethodList{};
}

AuthMethodButtons AuthMethodButtonStates(const AuthMethodList& list, i32 selected) {
    AuthMethodButtons b = {false, false, false, false};
    if (selected < 0 || u32(selected) >= list.count) return b;
    const u32 i = u32(selected);
    const bool active = i < list.activeCount;
    b.activate = !active;
    b.deactivate = active;
    // With three active entries, entry 0 can only go down, entry 1 both ways and entry 2 only up.
    // Inactive entries get neither button, though AuthMethodMove would swap two of them.
    b.up = active && i > 0;
    b.down = active && i + 1 < list.activeCount;
    return b;
}

i32 AuthMethodMove(AuthMethodList* list, u32 index, int step) {
    if (index >= list->count || (step != -1 && step != 1)) return -1;
    const i32 target = i32(index) + step;
    if (target < 0 || u32(target) >= list->count) return -1;
    AuthMethodEntry* e = list->entries;
    // Refusing a swap across the border keeps the active entries in front, which activeCount
    // relies on.
    if (e[index].active != e[target].active) return -1;
    const AuthMethodEntry swap = e[index];
    e[index] = e[target];
    e[target] = swap;
    return target;
}

i32 AuthMethodActivate(AuthMethodList* list, u32 index) {
    if (index >= list->count || index < list->activeCount) return -1;
    // The flag is set before Rotate so that it travels with the entry; the count follows, and the
    // actives are again entries 0 to activeCount - 1.
    list->entries[index].active = 1;
    Rotate(list->entries, index, 0);
    ++list->activeCount;
    return 0;
}

i32 AuthMethodDeactivate(AuthMethodList* list, u32 index) {
    if (index >= list->activeCount) return -1;
    list->entries[index].active = 0;
    // The count is at least 1 here, because index is below activeCount, so the subtraction cannot
    // wrap.
    Rotate(list->entries, index, list->count - 1u);
    --list->activeCount;
    return i32(list->count) - 1;
}

u32 AuthMethodsActiveNames(const AuthMethodList& list, char* buffer, u32 size) {
    u32 at = 0;
    for (u32 i = 0; i < list.activeCount; ++i) {
        const u32 n = u32(std::strlen(list.entries[i].text)) + 1;
        // n already includes the name's NUL; the further 1 reserves the closing empty name. A
        // return of 0 may leave earlier names in the buffer.
        if (at + n + 1 > size) return 0;
        std::memcpy(buffer + at, list.entries[i].text, n);
        at += n;
    }
    if (at + 1 > size) return 0;
    buffer[at++] = '\0';
    return at;
}

u32 AuthMethodsOrderValue(const AuthMethodList& list, u8* buffer, u32 size) {
    u32 count = 0;
    for (u32 i = 0; i < list.activeCount; ++i)
        if (list.entries[i].code != kAuthMethodNoCode) ++count;
    // The length is settled before the first byte is written, so a refusal leaves the buffer
    // alone. Entries without a code are left out: a list built from names gives just the two bytes
    // of a zero count.
    const u32 length = 2 * count + 2;
    if (length > size || count > 0xFFFF) return 0;
    buffer[0] = u8(count);
    buffer[1] = u8(count >> 8);
    u32 at = 2;
    for (u32 i = 0; i < list.activeCount; ++i) {
        const u16 code = list.entries[i].code;
        if (code == kAuthMethodNoCode) continue;
        buffer[at++] = u8(code);
        buffer[at++] = u8(code >> 8);
    }
    return length;
}
