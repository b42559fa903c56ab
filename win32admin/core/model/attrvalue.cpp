// Attribute value types and text forms (see attrvalue.h).
#include "model/attrvalue.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/convert.h"
#include "base/textcase.h"

namespace {

bool LibraryLocalTime(u32 seconds, AttrLocalTime* out) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    // localtime returns a pointer to storage that later calls overwrite, so the fields are copied
    // out at once. tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    const std::tm* tm = std::localtime(&t);
    if (tm == nullptr) return false;
    *out = {u32(tm->tm_year + 1900), u32(tm->tm_mon + 1), u32(tm->tm_mday),
            u32(tm->tm_hour),        u32(tm->tm_min),     u32(tm->tm_sec)};
    return true;
}

// Shared by all date formatting and never null: AttrSetLocalTimeFn puts LibraryLocalTime back when
// given NULL.
AttrLocalTimeFn gLocalTime = LibraryLocalTime;

// Every numeric read goes through this bound, so a short value decodes as if padded with zero
// bytes.
u8 ByteAt(AttrValue v, u32 i) { return i < v.length ? v.data[i] : 0; }

// The low n bytes of the little-endian u32 at offset (missing bytes are 0).
u32 NumberAt(AttrValue v, u32 offset, u32 n) {
    u32 x = 0;
    for (u32 i = 0; i < n; ++i) x |= u32(ByteAt(v, offset + i)) << (8 * i);
    return x;
}

u32 Reversed(u32 x) { return (x >> 24) | ((x >> 8) & 0xFF00) | ((x << 8) & 0xFF0000) | (x << 24); }

// The text at offset, up to its NUL or the value's end.
const char* TextAt(AttrValue v, u32 offset, u32* length) {
    // An offset at or past the end gives length 0 with the pointer left at the data's start. The
    // text may have no NUL, so callers must use the returned length.
    const u32 room = v.length > offset ? v.length - offset : 0;
    const char* p = reinterpret_cast<const char*>(v.data) + (room ? offset : 0);
    const void* nul = std::memchr(p, 0, room);
    *length = nul ? u32(static_cast<const char*>(nul) - p) : room;
    return p;
}

// The codes whose value is a u32 compared as a number.
bool IsNumber(u32 type) {
    // The range test relies on codes 11 to 15 being consecutive. Addresses are left out because
    // they are ordered differently; AttrValuesEqual adds them itself.
    return type == kAttrInteger || (type >= kAttrHex8 && type <= kAttrDecimal16) || type == kAttrDate;
}

bool IsPool(AttrValue v) { return NumberAt(v, 0, 4) == kAttrPoolForm; }

void PutText(char* out, u32 size, const char* text, u32 length) {
    // The precision stops snprintf from reading beyond length, which matters when the stored text
    // has no NUL.
    std::snprintf(out, size, "%.*s", int(length), text);
}

// The first digit value of c for a strict hex digit, else 0xFFFF.
u16 StrictHexDigit(char c) {
    // The check comes first so that ParseHexDigit sees only hex digits; 0xFFFF cannot be mistaken
    // for a digit value of 0 to 15.
    const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return digit ? ParseHexDigit(c) : 0xFFFF;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void AttrSetLocalTimeFn(AttrLocalTimeFn convert) { gLocalTime = convert ? convert : LibraryLocalTime; }

AttrValue AttrItemValue(const AttributeItem* item) {
    // The stored length can be larger than the data held in the item, so it is cut here before
    // anything reads by it.
    const u32 length = item->header.length < kAttrValueHeld ? item->header.length : kAttrValueHeld;
    return {item->data, length};
}

u32 AttrFormatHex(char* textOut, u32 size, const u8* bytes, u32 length) {
    if (size == 0) return 0;
    textOut[0] = '\0';
    u32 at = 0, i = 0;
    auto put = [&](const char* format, unsigned long x) {
        if (at >= size) return;
        // snprintf returns the length it wanted, not what fitted, so the position is held at size
        // - 1. With size 6, the first group wants 9 characters, 5 are kept and at becomes 5; later
        // calls only rewrite the NUL.
        const int n = std::snprintf(textOut + at, size - at, format, x);
        if (n > 0) at = at + u32(n) < size ? at + u32(n) : size - 1;
    };
    // The test is "more than 4", so a full last group is written as pairs and no blank trails: 8
    // bytes give "01020304 05060708". Since i never passes length, the subtraction cannot wrap.
    for (; length - i > 4; i += 4) {
        const unsigned long group = (u32(bytes[i]) << 24) | (u32(bytes[i + 1]) << 16) | (u32(bytes[i + 2]) << 8) |
                                    bytes[i + 3];
        put("%8.8lx ", group);
    }
    for (; i < length; ++i) put("%2.2lx", bytes[i]);
    return at;
}

void AttrFormatValue(u32 type, AttrValue value, const AttrFixedTexts* texts, char* textOut, u32 size) {
    if (size == 0) return;
    textOut[0] = '\0';
    char part[16];
    u32 n = 0;
    switch (type) {
        case kAttrText:
        case kAttrTextToo: {
            const char* text = TextAt(value, 0, &n);
            PutText(textOut, size, text, n);
            break;
        }
        case kAttrInteger:
            std::snprintf(textOut, size, "%lu", (unsigned long)NumberAt(value, 0, 4));
            break;
        case kAttrAddress:
            FormatDottedQuad(NumberAt(value, 0, 4), part, sizeof part);
            std::snprintf(textOut, size, "%s", part);
            break;
        case kAttrOctets:
            std::snprintf(textOut, size, "0x");
            // The hex text overwrites the NUL after "0x" and adds its own. The guard also keeps
            // size - 2 from wrapping when size is 1.
            if (size > 2) AttrFormatHex(textOut + 2, size - 2, value.data, value.length);
            break;
        case kAttrHex8:
        case kAttrHex16:
        case kAttrHex32: {
            // Only the low bytes are shown, while AttrValuesEqual and AttrValueLess use the first
            // four bytes for these codes.
            const u32 bytes = type == kAttrHex8 ? 1 : type == kAttrHex16 ? 2 : 4;
            std::snprintf(textOut, size, "0x%lx", (unsigned long)NumberAt(value, 0, bytes));
            break;
        }
        case kAttrDecimal8:
        case kAttrDecimal16:
            std::snprintf(textOut, size, "%lu", (unsigned long)NumberAt(value, 0, type == kAttrDecimal8 ? 1 : 2));
            break;
        case kAttrNoValue:
            std::snprintf(textOut, size, "%s", texts->notApplicable);
            break;
        case kAttrAddressOrPool:
        case kAttrIpxOrPool:
            // The form number fills bytes 0 to 3, so both the pool name and the address or network
            // begin at offset 4.
            if (IsPool(value)) {
                const char* pool = TextAt(value, 4, &n);
                std::snprintf(textOut, size, "<%.*s>", int(n), pool);
            } else {
                if (type == kAttrAddressOrPool) FormatDottedQuad(NumberAt(value, 4, 4), part, sizeof part);
                else FormatHex32(NumberAt(value, 4, 4), part, sizeof part);
                std::snprintf(textOut, size, "%s", part);
            }
            break;
        case kAttrDate: {
            const u32 seconds = NumberAt(value, 0, 4);
            AttrLocalTime t;
            if (gLocalTime(seconds, &t))
                std::snprintf(textOut, size, "%u/%u/%u %2.2u:%2.2u:%2.2u", unsigned(t.year), unsigned(t.month),
                              unsigned(t.day), unsigned(t.hour), unsigned(t.minute), unsigned(t.second));
            else
                std::snprintf(textOut, size, "%lu", (unsigned long)seconds);
            break;
        }
        default:
            break;  // codes 3-9 and unknown codes have no text
    }
}

void AttrFormatItemWith(const AttributeItem* item, const AttrFixedTexts* texts, char* textOut, u32 size) {
    if (size == 0) return;
    char value[kAttrValueTextSize];
    const char* shown = value;
    // The first match wins, and the value buffer is filled only in the last branch; the others
    // point at existing text.
    if (item->state & kAttrStateNotNamedValue) shown = texts->notNamedValue;
    else if (item->header.flags & kAttrFlagEcho) shown = texts->echo;
    else if (item->valueName[0]) shown = item->valueName;
    else AttrFormatValue(item->header.type, AttrItemValue(item), texts, value, sizeof value);
    // The pointer comparison tells which text was chosen, so that the precision keeps the read of
    // valueName inside its array even without a NUL.
    const int shownMax = shown == item->valueName ? int(sizeof item->valueName) : int(kAttrValueTextSize);
    std::snprintf(textOut, size, "%.*s    \t%.*s", int(sizeof item->name), item->name, shownMax, shown);
}

// Works in two passes: the first checks characters, digit count and capacity, and the second
// writes. This is what leaves the outputs untouched on failure.
int AttrParseHexString(u8* bytesOut, u32 capacity, u32* count, const char* text) {
    u32 digits = 0;
    for (const char* p = text; *p; ++p) {
        if (IsBlank(*p)) continue;
        if (StrictHexDigit(*p) == 0xFFFF) return -1;
        ++digits;
    }
    // "0a 1" has three digits and is refused, while "0 a" is accepted as the byte 0x0A because
    // blanks may split a pair.
    if (digits == 0 || digits % 2 != 0 || digits / 2 > capacity) return -1;
    u32 n = 0;
    bool high = true;
    for (const char* p = text; *p; ++p) {
        if (IsBlank(*p)) continue;
        const u8 d = u8(StrictHexDigit(*p));
        // The high digit assigns, clearing whatever the buffer held; the low digit is OR-ed in and
        // completes the byte, so n advances only then.
        if (high) bytesOut[n] = u8(d << 4);
        else bytesOut[n++] |= d;
        high = !high;
    }
    *count = n;
    return 0;
}

int AttrParseHexNumber(u32* value, const char* text) {
    u32 x = 0, n = 0;
    for (const char* p = text; *p; ++p, ++n) {
        const u16 d = StrictHexDigit(*p);
        // Refusing a ninth digit before the shift keeps the top digit from being lost. Leading
        // zeros count too, so "000000001" fails, as does a "0x" prefix.
        if (d == 0xFFFF || n == 8) return -1;
        x = (x << 4) | d;
    }
    if (n == 0) return -1;
    *value = x;
    return 0;
}

bool AttrValuesEqual(u32 existingType, AttrValue existing, AttrValue searched) {
    // Addresses need no reversal here, since byte order cannot change whether two numbers are
    // equal.
    if (IsNumber(existingType) || existingType == kAttrAddress)
        return NumberAt(existing, 0, 4) == NumberAt(searched, 0, 4);
    switch (existingType) {
        case kAttrText:
        case kAttrTextToo: {
            u32 a = 0, b = 0;
            const char* x = TextAt(existing, 0, &a);
            const char* y = TextAt(searched, 0, &b);
            // Both lengths stop before the NUL, so a text stored with its NUL equals the same text
            // stored without one.
            return a == b && std::memcmp(x, y, a) == 0;
        }
        case kAttrOctets:
            return existing.length == searched.length && std::memcmp(existing.data, searched.data, existing.length) == 0;
        case kAttrAddressOrPool:
        case kAttrIpxOrPool:
            // The arguments are not interchangeable: only the searched length is compared, so
            // existing may be longer, and an empty searched value matches. Where existing is
            // shorter, its missing bytes count as 0.
            for (u32 i = 0; i < searched.length; ++i)
                if (ByteAt(existing, i) != searched.data[i]) return false;
            return true;
        case kAttrNoValue:
            return true;
        default:
            return false;
    }
}

bool AttrValueLess(u32 newType, AttrValue newValue, AttrValue existing) {
    // The comparison is strict, so a new number is not placed before an equal one.
    if (IsNumber(newType)) return NumberAt(newValue, 0, 4) < NumberAt(existing, 0, 4);
    u32 a = 0, b = 0;
    switch (newType) {
        case kAttrText:
        case kAttrTextToo: {
            const char* x = TextAt(newValue, 0, &a);
            const char* y = TextAt(existing, 0, &b);
            return TextCompareNoCaseN(x, a, y, b) < 0;
        }
        case kAttrAddress:
            return Reversed(NumberAt(newValue, 0, 4)) < Reversed(NumberAt(existing, 0, 4));
        case kAttrOctets: {
            const u32 n = newValue.length < existing.length ? newValue.length : existing.length;
            const int c = n ? std::memcmp(newValue.data, existing.data, n) : 0;
            // When the common bytes agree the shorter string goes first: 01 02 comes before 01 02
            // 03, and equal strings give false.
            return c < 0 || (c == 0 && newValue.length < existing.length);
        }
        case kAttrAddressOrPool:
        case kAttrIpxOrPool:
            // The new value's form alone picks the comparison; existing is read from offset 4 in
            // that same way.
            if (IsPool(newValue)) {
                const char* x = TextAt(newValue, 4, &a);
                const char* y = TextAt(existing, 4, &b);
                return TextCompareNoCaseN(x, a, y, b) < 0;
            }
            if (newType == kAttrAddressOrPool)
                return Reversed(NumberAt(newValue, 4, 4)) < Reversed(NumberAt(existing, 4, 4));
            // IPX networks are compared as plain numbers, without the reversal used for addresses.
            return NumberAt(newValue, 4, 4) < NumberAt(existing, 4, 4);
        case kAttrNoValue:
            // True even between two such values, so this function is a test for inserting and not
            // a strict ordering fit for a sort.
            return true;
        default:
            return false;
    }
}
