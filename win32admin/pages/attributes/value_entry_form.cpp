// Which control takes a value of each type, with which prompt, and the text
// in which a current value is shown (see value_entry_rules.h).
#include <cstdio>

#include "attributes/attr_kinds.h"
#include "attributes/value_entry_rules.h"
#include "base/convert.h"

namespace {

// Prompts (string ids) of a new and of a current value.
struct Prompts {
    // Used when an attribute is being added; current is used when an existing instance is changed.
    u16 fresh;
    u16 current;
};

// For a type without prompts of its own it returns false and leaves *p unset, so p may be read
// only after true.
bool PromptsOf(u32 type, Prompts* p) {
    switch (type) {
        case kAttrText:
        case kAttrTextToo: *p = {7518, 7523}; return true;
        case kAttrInteger:
        case kAttrDecimal8:
        case kAttrDecimal16: *p = {7519, 7524}; return true;
        case kAttrAddress: *p = {7520, 7525}; return true;
        case kAttrOctets: *p = {7559, 7645}; return true;
        case kAttrHex8:
        case kAttrHex16:
        case kAttrHex32: *p = {7555, 7644}; return true;
        case kAttrDate: *p = {7517, 7522}; return true;
    }
    return false;
}

u32 NumberAt(AttrValue v, u32 offset, u32 bytes) {
    u32 x = 0;
    // Low byte first, with bytes past the value's end counted as 0: 34 12 read as four bytes gives
    // 0x1234. bytes must not exceed 4, or the shift would reach the width of u32.
    for (u32 i = 0; i < bytes; ++i)
        if (offset + i < v.length) x |= u32(v.data[offset + i]) << (8 * i);
    return x;
}

u32 NumberBytes(u32 type) {
    switch (type) {
        case kAttrDecimal8:
        case kAttrHex8: return 1;
        case kAttrDecimal16:
        case kAttrHex16: return 2;
    }
    return 4;
}

// The text at offset, up to its NUL or the value's end.
void PutTextAt(AttrValue v, u32 offset, char* out, u32 size) {
    u32 n = 0;
    while (offset + n < v.length && v.data[offset + n] != 0) ++n;
    // The precision bounds the read, as the value need not hold a NUL, and size bounds the write.
    // With n of 0 the offset is not added, so no pointer past a short value is formed.
    std::snprintf(out, size, "%.*s", int(n), reinterpret_cast<const char*>(v.data) + (n ? offset : 0));
}

}  // namespace

ValueEntryForm ValueEntryFormFor(const DictAttr& attr, u16 kind, bool current) {
    const bool check = kind == kAttrListCheck;
    switch (attr.type) {
        // These types are decided before hasValues, so named values never replace their control.
        // The check list gets 7525, the current-value prompt of a plain address, for new values
        // too.
        case kAttrAddressOrPool: return {kValueEditOrPool, u16(check ? 7525 : 7548), false, !check};
        case kAttrIpxOrPool: return {kValueEditOrPool, u16(check ? 7529 : 7647), false, !check};
        case kAttrNoValue: return {kValueNoControl, 0, false, false};
    }
    // Named values win over the type: an integer attribute that has them gets the list with prompt
    // 7516 or 7521, not an edit with 7519 or 7524.
    if (attr.hasValues) return {kValueNamedList, u16(current ? 7521 : 7516), false, false};
    Prompts p;
    // A type without prompts still gets the edit, and keepPrompt leaves the dialog's present
    // prompt standing.
    if (!PromptsOf(attr.type, &p)) return {kValueEdit, 0, true, false};
    return {kValueEdit, current ? p.current : p.fresh, false, false};
}

bool ValueEntryIsPool(u32 type, AttrValue value) {
    // The first four bytes of such a value tell its form; the pool name or the address follows at
    // offset 4.
    return (type == kAttrAddressOrPool || type == kAttrIpxOrPool) && NumberAt(value, 0, 4) == kAttrPoolForm;
}

void ValueEntryCurrentText(u32 type, AttrValue value, char* textOut, u32 size) {
    if (size == 0) return;
    // Set first, so that a type with no case below yields an empty text.
    textOut[0] = '\0';
    char quad[16];
    switch (type) {
        case kAttrText:
        case kAttrTextToo:
            PutTextAt(value, 0, textOut, size);
            break;
        case kAttrInteger:
        case kAttrDecimal8:
        case kAttrDecimal16:
            // The type sets how many bytes count: 2C 01 shows as 44 for kAttrDecimal8 and as 300
            // for kAttrDecimal16.
            std::snprintf(textOut, size, "%lu", (unsigned long)NumberAt(value, 0, NumberBytes(type)));
            break;
        case kAttrHex8:
        case kAttrHex16:
        case kAttrHex32:
            std::snprintf(textOut, size, "%lx", (unsigned long)NumberAt(value, 0, NumberBytes(type)));
            break;
        case kAttrAddress:
            FormatDottedQuad(NumberAt(value, 0, 4), quad, sizeof quad);
            std::snprintf(textOut, size, "%s", quad);
            break;
        case kAttrOctets:
            AttrFormatHex(textOut, size, value.data, value.length);
            break;
        case kAttrAddressOrPool:
        case kAttrIpxOrPool:
            if (ValueEntryIsPool(type, value)) {
                PutTextAt(value, 4, textOut, size);
            } else if (type == kAttrAddressOrPool) {
                FormatDottedQuad(NumberAt(value, 4, 4), quad, sizeof quad);
                std::snprintf(textOut, size, "%s", quad);
            } else {
                // Padded to eight upper-case digits, unlike the plain hex types above: 0x1A2B
                // shows as 00001A2B.
                std::snprintf(textOut, size, "%08lX", (unsigned long)NumberAt(value, 4, 4));
            }
            break;
        case kAttrDate: {
            // The list line's date text is the one the entry reads back.
            const AttrFixedTexts none = {"", "", ""};
            AttrFormatValue(kAttrDate, value, &none, textOut, size);
            break;
        }
    }
}
