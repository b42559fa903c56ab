// Attribute value types: how a value of each AttrValueType code is shown,
// compared for equality and ordered; the list line of an instance, the hex
// text of a byte string and the two hex parsers. Portable: local time comes
// from the C library unless a test gives its own conversion.
#pragma once
#include "model/attritem.h"

enum AttrValueType : u32 {
    kAttrText = 0,            // text with its NUL
    kAttrInteger = 1,         // u32 in 4 bytes, decimal
    kAttrAddress = 2,         // IPv4 as a u32, first octet most significant; dotted quad
    kAttrOctets = 10,         // byte string, "0x" and hex groups
    kAttrHex8 = 11,           // u32 in 1 byte, "0x%lx"
    kAttrHex16 = 12,          // u32 in 2 bytes, "0x%lx"
    kAttrHex32 = 13,          // u32 in 4 bytes, "0x%lx"
    kAttrDecimal8 = 14,       // u32 in 1 byte, "%lu"
    kAttrDecimal16 = 15,      // u32 in 2 bytes, "%lu"
    kAttrTextToo = 16,        // as code 0
    kAttrNoValue = 17,        // no data; "N/A"
    kAttrAddressOrPool = 18,  // u32 0 + address, or u32 1 + IP-pool name
    kAttrDate = 19,           // u32 seconds since 1970 UTC, shown in local time
    kAttrIpxOrPool = 20,      // u32 0 + IPX network, or u32 1 + IPX-pool name
};

// The first u32 of a code 18 or 20 value that names a pool.
constexpr u32 kAttrPoolForm = 1;

// A value's data: length bytes at data (never more are read).
struct AttrValue {
    const u8* data;
    u32 length;
};

// An instance's stored value, its length clamped to kAttrValueHeld.
AttrValue AttrItemValue(const AttributeItem* item);

// The texts a value or a list line may show, from the program's strings.
struct AttrFixedTexts {
    const char* notApplicable;  // code 17 ("N/A")
    const char* echo;           // an Echo instance
    const char* notNamedValue;  // a value none of the named values ("---------")
};

// Longest text form of a held value, with its NUL.
constexpr u32 kAttrValueTextSize = 600;

// Writes the text form of value by type into textOut (size bytes, always
// terminated, cut to fit). Codes 3-9 and unknown codes give an empty text;
// a date the local-time conversion refuses gives its seconds ("%lu").
void AttrFormatValue(u32 type, AttrValue value, const AttrFixedTexts* texts, char* textOut, u32 size);

// The list line of an instance, "%s    \t%s": its name, four blanks, a TAB
// and the value text: the not-named-value text in state 0x10, else the
// Echo text for stored flag 0x08, else the value name, else the text form
// by the stored type. Cut to fit size bytes; always terminated.
void AttrFormatItemWith(const AttributeItem* item, const AttrFixedTexts* texts, char* textOut, u32 size);

// The hex text of length bytes in lower case: while more than 4 remain,
// an 8-digit group of the next 4 (in stored order) and a blank; then the
// last 1-4 bytes as two digits each. Length 0 gives "". Cut to fit size
// bytes (always terminated); returns the characters written.
u32 AttrFormatHex(char* textOut, u32 size, const u8* bytes, u32 length);

// Hex digits, in pairs, into bytes; blanks, tabs and line breaks are skipped
// anywhere. 0 with *count the bytes written; -1 (outputs untouched) for any
// other character, an odd or zero number of digits, or more bytes than
// capacity.
int AttrParseHexString(u8* bytesOut, u32 capacity, u32* count, const char* text);

// 1 to 8 hex digits, nothing else, as a u32. 0 and *value, or -1 (value
// untouched).
int AttrParseHexNumber(u32* value, const char* text);

// Equality of two values, decided by the type of the instance already in a
// list (existingType): texts exactly; number types by their first four
// bytes as a u32; byte strings by length and bytes; codes 18 and 20 over
// the searched value's length; code 17 always; others never.
bool AttrValuesEqual(u32 existingType, AttrValue existing, AttrValue searched);

// Order of a new value among an attribute's instances, decided by the new
// instance's type: true when the new value goes before the existing one.
// Texts and pool names ignore case; addresses compare byte-reversed (last
// octet most significant); byte strings by bytes, then shorter first;
// code 17 always; codes 3-9 and unknown never.
bool AttrValueLess(u32 newType, AttrValue newValue, AttrValue existing);

// The broken-down local time of a date value.
struct AttrLocalTime {
    u32 year, month, day, hour, minute, second;  // month 1-12
};
// false when the conversion fails.
typedef bool (*AttrLocalTimeFn)(u32 seconds, AttrLocalTime* out);
// Replaces the conversion (NULL restores the C library's localtime).
void AttrSetLocalTimeFn(AttrLocalTimeFn convert);

#ifdef _WIN32
// AttrFormatItemWith with the program's strings 1070 "N/A", 1125 (Echo)
// and 1128 "---------".
void AttrFormatItem(const AttributeItem* item, char* textOut, u32 size);
#endif
