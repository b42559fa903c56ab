// Reading and writing the stored value of an attribute property (see
// attrproperty.h).
#include "model/attrproperty.h"

#include <cstring>

namespace {

// Byte-wise reading works at any address: data of odd length leaves the following header
// unaligned.
u16 U16At(const u8* p) { return static_cast<u16>(p[0] | (p[1] << 8)); }

void PutU16(u8* p, u16 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

u16 HeldLength(u16 stored) { return stored < kAttrValueHeld ? stored : kAttrValueHeld; }

}  // namespace

bool AttrWalkBegin(AttrInstanceWalk* walk, const u8* value, u32 received) {
    *walk = {value, received, kAttrPropertyHeadSize, 0, 0};
    // The walk is already filled with remaining 0, so AttrWalkNext after a failed start simply
    // returns false.
    if (!value || received < kAttrPropertyHeadSize) return false;
    walk->remaining = U16At(value);
    walk->w1 = U16At(value + 2);
    return true;
}

bool AttrWalkNext(AttrInstanceWalk* walk, AttrInstanceHeader* header, const u8** data) {
    if (walk->remaining == 0) return false;
    const u32 at = walk->offset;
    // The first test keeps the unsigned subtraction from wrapping; the length test below relies on
    // both.
    if (at > walk->received || walk->received - at < kAttrInstanceHeadSize) return false;
    const u8* p = walk->value + at;
    const AttrInstanceHeader h = {U16At(p), U16At(p + 2), U16At(p + 4)};
    if (walk->received - at - kAttrInstanceHeadSize < h.length) return false;
    *header = h;
    *data = p + kAttrInstanceHeadSize;
    walk->offset = at + kAttrInstanceHeadSize + h.length;
    --walk->remaining;
    return true;
}

void AttrItemFromInstance(AttributeItem* item, const char* name, u16 w1, const AttrInstanceHeader& header,
                          const u8* data) {
    // The zero fill supplies the name's NUL, as strncpy adds none to a name of 31 or more
    // characters.
    std::memset(item, 0, sizeof *item);
    std::strncpy(item->name, name, sizeof item->name - 1);
    item->dictFlags = w1;
    item->header = header;
    // Only the copy is clamped; header.length may still exceed the bytes held, so readers clamp
    // again.
    std::memcpy(item->data, data, HeldLength(header.length));
}

void AttrBuildBegin(AttrPropertyBuilder* builder, u8* buffer) {
    *builder = {buffer, kAttrPropertyHeadSize, 0};
    PutU16(buffer, 0);
    PutU16(buffer + 2, 0);
}

bool AttrBuildAppend(AttrPropertyBuilder* builder, const AttributeItem* item, u16 listFlag) {
    const u16 length = HeldLength(item->header.length);
    // An empty instance takes 6 bytes, so at most (35840 - 4) / 6 = 5972 fit; the size limit is
    // met long before the count could wrap.
    if (builder->count == 0xFFFF || builder->size + kAttrInstanceHeadSize + length > kAttrPropertyMax) return false;
    u8* p = builder->buffer + builder->size;
    PutU16(p, item->header.type);
    PutU16(p + 2, length);
    PutU16(p + 4, static_cast<u16>(item->header.flags | listFlag));
    std::memcpy(p + kAttrInstanceHeadSize, item->data, length);
    builder->size += kAttrInstanceHeadSize + length;
    ++builder->count;
    // Storing the count after each append keeps the buffer a complete value at every step.
    PutU16(builder->buffer, builder->count);
    return true;
}
