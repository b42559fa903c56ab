// The text form of an attribute instance in the ".rif" writer (see
// rifwriter.h).
#include <cstdio>
#include <cstring>

#include "base/convert.h"
#include "model/attrvalue.h"
#include "rif/rifbytes.h"
#include "rif/rifwriter.h"

namespace {

// The end of a file read as text: the import reads its file so.
constexpr u8 kCtrlZ = 0x1A;

// The stored text up to its first NUL (or its length): 1, or 0 when only
// the hex form keeps it as stored.
int TextForm(const u8* data, u32 length, char* text, u32 size) {
    if (RifTextNeedsHex(data, length)) return 0;
    u32 n = 0;
    while (n < length && data[n] != 0 && n + 1 < size) {
        text[n] = char(data[n]);
        ++n;
    }
    text[n] = '\0';
    return 1;
}

}  // namespace

bool RifTextNeedsHex(const u8* bytes, u32 length) {
    u32 i = 0;
    for (; i < length && bytes[i] != 0; ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == kCtrlZ) return true;
    for (; i < length; ++i)
        if (bytes[i] != 0) return true;
    return false;
}

int RifFormatValue(const AttributeItem* item, const DictAttrTable* attrs, char* text, u32 size) {
    if (size == 0) return 0;
    std::memset(text, 0, size);
    if (item->header.flags & kAttrFlagEcho) return 0;
    const u8* data = item->data;
    const u32 length = item->header.length < kRifValueMax ? item->header.length : kRifValueMax;
    if (item->valueName[0]) {
        const i32 at = DictFindAttr(item->name, attrs);
        if (at >= 0 && attrs->entries[at].hasValues)
            std::snprintf(text, size, "#%s[[[%8.8lX]]]", item->valueName, (unsigned long)RifNumberOf(data, length));
        else
            std::snprintf(text, size, "#%s", item->valueName);
        return 1;
    }
    switch (item->header.type) {
        case kAttrText:
        case kAttrTextToo: return TextForm(data, length, text, size);
        case kAttrInteger:
        case kAttrHex8:
        case kAttrHex16:
        case kAttrHex32:
        case kAttrDecimal8:
        case kAttrDecimal16:
        case kAttrDate:
            std::snprintf(text, size, "%ld", long(i32(RifNumberOf(data, length))));
            return 1;
        case kAttrAddress: FormatDottedQuad(RifNumberOf(data, length), text, size); return 1;
        case kAttrOctets:
            // No data: the empty hex form "^=", since the reader refuses an
            // empty text for this type.
            if (length == 0) return 0;
            AttrFormatHex(text, size, data, length);
            return 1;
        case kAttrNoValue: return 1;
        case kAttrAddressOrPool:
        case kAttrIpxOrPool: {
            const u32 rest = length > 4 ? length - 4 : 0;
            // A pool name beginning with "^" would read back as the other form.
            if (RifNumberOf(data, length) != 0)
                return rest > 0 && data[4] == '^' ? 0 : TextForm(data + 4, rest, text, size);
            const u32 second = RifNumberOf(data + 4, rest);
            if (item->header.type == kAttrAddressOrPool) {
                text[0] = '^';
                if (size > 1) FormatDottedQuad(second, text + 1, size - 1);
            } else {
                std::snprintf(text, size, "^%08lX", (unsigned long)second);
            }
            return 1;
        }
        default: return 0;
    }
}
