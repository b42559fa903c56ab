// The stored value of one attribute property (AttrPropertyValue): u16
// instance count, u16 w1 (written 0), then per instance a 6-byte header
// {type, length, flags} and its data, little-endian, no padding, at most
// 35,840 bytes. Reading never passes the bytes received; writing never
// passes the buffer. Portable.
#pragma once
#include "model/attritem.h"

constexpr u32 kAttrPropertyMax = 35840;
constexpr u32 kAttrPropertyHeadSize = 4;  // count and w1
constexpr u32 kAttrInstanceHeadSize = 6;  // AttrInstanceHeader as stored

// A walk over the instances of a received value.
struct AttrInstanceWalk {
    const u8* value;
    u32 received;
    u32 offset;     // of the next instance's header
    u16 remaining;  // instances the count still promises
    u16 w1;
};

// Starts a walk; false (nothing to walk) when fewer than 4 bytes came.
bool AttrWalkBegin(AttrInstanceWalk* walk, const u8* value, u32 received);

// The next instance's header and data (header->length bytes at *data).
// false when the count is used up, or when the instance's header or its
// data would end past the bytes received: the walk stops there.
bool AttrWalkNext(AttrInstanceWalk* walk, AttrInstanceHeader* header, const u8** data);

// An item made from a stored instance: all zero, the name cut to 31
// characters, dictFlags = w1, the header as stored (its length too) and at
// most kAttrValueHeld of the data bytes.
void AttrItemFromInstance(AttributeItem* item, const char* name, u16 w1, const AttrInstanceHeader& header,
                          const u8* data);

// A value being built in a buffer of kAttrPropertyMax bytes.
struct AttrPropertyBuilder {
    u8* buffer;
    u32 size;  // bytes used, the count and w1 included
    u16 count;
};

// Starts an empty value (count 0, w1 0, size 4).
void AttrBuildBegin(AttrPropertyBuilder* builder, u8* buffer);

// Appends the item's header and held data with listFlag OR-ed into its
// stored flags; the length written is the number of data bytes written (at
// most kAttrValueHeld). false, with the value unchanged, when it would pass
// kAttrPropertyMax bytes.
bool AttrBuildAppend(AttrPropertyBuilder* builder, const AttributeItem* item, u16 listFlag);
