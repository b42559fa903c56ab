// One attribute instance as the program holds it while an object is being
// edited: its stored header and value, and what the dictionary and the
// editors know about it. Portable.
#pragma once
#include "base/types.h"

// The stored header in front of every instance's data.
struct AttrInstanceHeader {
    u16 type;    // AttrValueType
    u16 length;  // data bytes that follow
    u16 flags;   // kAttrFlag* below
};

// AttrInstanceHeader flags.
constexpr u16 kAttrFlagInEffect = 0x01;
constexpr u16 kAttrFlagSubtract = 0x02;  // a user's instance that takes away the profile's value
constexpr u16 kAttrFlagDefault = 0x04;
constexpr u16 kAttrFlagEcho = 0x08;  // no value of its own: shown as the Echo text
constexpr u16 kAttrFlagCheckList = 0x10;
constexpr u16 kAttrFlagReturnList = 0x20;  // the tunnel list for a tunnel

// The most data bytes an instance holds (a loaded value keeps at most this
// many; the rest of data is zero). Stored lengths above it are clamped
// wherever a value is read.
constexpr u16 kAttrValueHeld = 253;

struct AttributeItem {
    char name[32];       // at most 31 characters; also the property's name
    char valueName[32];  // the named value, or empty
    u32 number;          // from the master dictionary, 0 when it lacks the name
    u32 type;            // the dictionary's value type, or the stored one
    u32 state;           // kAttrState* below
    u16 dictFlags;
    AttrInstanceHeader header;
    u8 data[256];  // header.length bytes of value, then zeros
};

// AttributeItem state bits.
constexpr u32 kAttrStateNotInDictionary = 0x01;
constexpr u32 kAttrStateTypeDiffers = 0x02;
constexpr u32 kAttrStateWrongList = 0x04;
constexpr u32 kAttrStateRepeated = 0x08;
constexpr u32 kAttrStateNotNamedValue = 0x10;  // the value is none of the attribute's named values
constexpr u32 kAttrStateUnknownVendor = 0x20;
constexpr u32 kAttrStateLostSubtraction = 0x40;
constexpr u32 kAttrStateInherited = 0x100;
constexpr u32 kAttrStateOverrides = 0x200;
constexpr u32 kAttrStateWritten = 0x400;
