// Attribute lines of the ".rif" reader: the bracket "[[[w1 flags type]]]"
// and the value converted by the instance's type into the entry block
// (see rifreader.h).
#include <cstring>

#include "model/attritem.h"
#include "model/attrvalue.h"
#include "rif/numberlength.h"
#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "rif/rifreader_internal.h"

namespace {

constexpr u32 kEntryData = 10;  // count, w1, then the instance header
constexpr u32 kDataCapacity = kRifEntrySize - kEntryData;

// TooLong: an instance longer than one that the attribute editors hold.
enum class Converted { Ok, Syntax, RefusedType, Logged, TooLong };

// One bracket number as "%x" reads it: blanks, an optional 0x, hex digits.
// false when there are no digits; values past 0xFFFFFFFF stay above it.
bool BracketNumber(const char** text, u32* value) {
    const char* p = *text;
    while (*p == ' ' || *p == '\t') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && RifHexValue(p[2]) >= 0) p += 2;
    if (RifHexValue(*p) < 0) return false;
    u32 v = 0;
    for (; RifHexValue(*p) >= 0; ++p) v = v > 0x0FFFFFFF ? 0xFFFFFFFF : (v << 4) | u32(RifHexValue(*p));
    *value = v;
    *text = p;
    return true;
}

// A decimal as the writer's "%ld" gives it: an optional sign and digits,
// nothing else, within -2147483648 .. 2147483647.
bool Decimal(const char* text, u32* value) {
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    if (*text < '0' || *text > '9') return false;
    unsigned long long v = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        v = v * 10 + u32(*text - '0');
        if (v > 2147483648ull) return false;
    }
    if (*text || (!negative && v > 2147483647ull)) return false;
    *value = negative ? u32(0u - u32(v)) : u32(v);
    return true;
}

// The number in a named value's bracket text "0000000N]]]".
bool BracketHex(const char* text, u32* value) {
    u32 v = 0, n = 0;
    for (; RifHexValue(*text) >= 0; ++text, ++n) {
        if (n == 8) return false;
        v = (v << 4) | u32(RifHexValue(*text));
    }
    if (n == 0 || std::strcmp(text, "]]]") != 0) return false;
    *value = v;
    return true;
}

struct Line {
    RifReader* reader;
    RifLevel* level;
    bool hex;
    int scanOnly;
};

void LogSyntax(const Line& line) {
    RifLogError("Syntax Error: Line No. %lu  Property = '%s' \r\n", (unsigned long)line.reader->lineCounter,
                line.level->name);
}

// "#Name[[[0000000N]]]": the number of the master dictionary's named value,
// else the bracket's number with a warning.
Converted NamedNumber(const Line& line, u32* number) {
    char* value = line.level->value;
    char* open = std::strstr(value, "[[[");
    if (!open) {
        RifLogError("Syntax Error: Invalid Data type -  Line No. %lu  Property = '%s' \r\n",
                    (unsigned long)line.reader->lineCounter, line.level->name);
        return Converted::Logged;
    }
    *open = '\0';
    *number = 0;
    if (line.scanOnly) return Converted::Ok;
    const i32 found = DictGetValueNumber(line.level->name, value + 1, line.reader->values);
    if (found != -1) {
        *number = u32(found);
        return Converted::Ok;
    }
    if (!BracketHex(open + 3, number)) return Converted::Syntax;
    RifCountWarning();
    return Converted::Ok;
}

// The instance's data from the value, by type. *length the data bytes,
// *salt set for a type-6 value that carries its salt in front.
Converted Convert(const Line& line, u32 type, u8* data, u32* length, bool* salt) {
    const u8* bytes = reinterpret_cast<const u8*>(line.level->value);
    const u32 n = line.level->valueLength;
    const char* text = line.level->value;
    *length = 0;
    *salt = false;
    switch (type) {
        case kAttrText:
        case 5:
        case kAttrTextToo:
            std::memcpy(data, bytes, n);
            *length = n;
            return Converted::Ok;
        case kRifMaskedType:
            // Only a value with masked bytes after its salt makes a whole
            // instance: a shorter one would be stored without its salt.
            if (n <= kRifSaltSize) return Converted::Syntax;
            std::memcpy(data, bytes, n);
            *length = n - kRifSaltSize;
            *salt = true;
            return Converted::Ok;
        case kAttrInteger:
        case kAttrHex8:
        case kAttrHex16:
        case kAttrHex32:
        case kAttrDecimal8:
        case kAttrDecimal16:
        case kAttrDate: {
            u32 number = 0;
            if (line.hex) {
                number = RifNumberOf(bytes, n);
            } else if (text[0] == '#' && RifTypeTakesNamedValue(type)) {
                const Converted named = NamedNumber(line, &number);
                if (named != Converted::Ok) return named;
            } else if (!Decimal(text, &number)) {
                return Converted::Syntax;
            }
            RifPutU32(data, number);
            *length = ImportNumberLength(type);
            return Converted::Ok;
        }
        case kAttrAddress:
        case kAttrOctets:
        case kAttrAddressOrPool:
        case kAttrIpxOrPool:
            if (line.hex) {  // the bytes are the instance's data
                std::memcpy(data, bytes, n);
                *length = n;
                return Converted::Ok;
            }
            break;
        case kAttrNoValue: return Converted::Ok;
        default: return Converted::RefusedType;
    }
    // Text forms of the types 2, 10, 18 and 20.
    u32 number = 0;
    switch (type) {
        case kAttrAddress:
            if (!ParseDottedQuad(text, &number)) return Converted::Syntax;
            RifPutU32(data, number);
            *length = 4;
            return Converted::Ok;
        case kAttrOctets:
            if (AttrParseHexString(data, kDataCapacity, length, text) != 0) {
                *length = 0;
                return Converted::Syntax;
            }
            return Converted::Ok;
        default:  // 18 and 20
            if (text[0] != '^') {
                RifPutU32(data, kAttrPoolForm);
                std::memcpy(data + 4, bytes, n);
                *length = 4 + n;
                return Converted::Ok;
            }
            if (type == kAttrAddressOrPool ? !ParseDottedQuad(text + 1, &number)
                                           : AttrParseHexNumber(&number, text + 1) != 0)
                return Converted::Syntax;
            RifPutU32(data, 0);
            RifPutU32(data + 4, number);
            *length = 8;
            return Converted::Ok;
    }
}

}  // namespace

void RifParseAttributeLine(RifReader* reader, RifLevel* level, char* bracket, bool hexForm, int scanOnly) {
    const Line line = {reader, level, hexForm, scanOnly};
    u32 w1 = 0, flags = 0, type = 0;
    const char* p = bracket + 3;
    const bool three = BracketNumber(&p, &w1) && BracketNumber(&p, &flags) && BracketNumber(&p, &type);
    // The name ends before the blank the writer puts in front of "[[[".
    if (bracket > level->name) bracket[-1] = '\0';
    else bracket[0] = '\0';
    reader->attributeLine = true;

    u8* entry = reader->entry;
    std::memset(entry, 0, kEntryData);
    RifPutU16(entry, 1);
    u32 length = 0;
    bool salt = false;
    if (!three || w1 > 0xFFFF || flags > 0xFFFF || type > 0xFFFF) {
        // The value is left out for hex lines (bytes, such as a password's)
        // and for "--Password" in any form.
        if (hexForm || std::strcmp(level->name, "--Password") == 0)
            LogSyntax(line);
        else
            RifLogError("Syntax Error: Line No. %lu  Property = '%s' Value = '%s'\r\n",
                        (unsigned long)reader->lineCounter, level->name, level->value);
    } else {
        RifPutU16(entry + 2, w1);
        RifPutU16(entry + 4, type);
        RifPutU16(entry + 8, flags);
        // A value without bytes is an instance without data, except for a
        // masked password, which needs its salt.
        if (level->valueLength != 0 || type == kRifMaskedType) {
            Converted result = Convert(line, type, entry + kEntryData, &length, &salt);
            // A line cut at 611 characters has been logged already.
            if (result == Converted::Ok && length > kAttrValueHeld && !reader->lineCut) result = Converted::TooLong;
            switch (result) {
                case Converted::Ok:
                case Converted::Logged: break;
                case Converted::Syntax: LogSyntax(line); break;
                case Converted::RefusedType:
                    RifLogError("Syntax Error: Invalid Attribute type (%lu) at Line No. %lu  Property = '%s' \r\n",
                                (unsigned long)type, (unsigned long)reader->lineCounter, level->name);
                    break;
                case Converted::TooLong:
                    RifLogError("Error: Attribute value over %lu bytes not imported - Line No. %lu  Class = '%s' "
                                "Object = '%s' Property = '%s'\r\n",
                                (unsigned long)kAttrValueHeld, (unsigned long)reader->lineCounter,
                                reader->levels[0].name, reader->levels[1].name, level->name);
                    break;
            }
            if (result != Converted::Ok) {
                length = 0;
                salt = false;
            }
        }
    }
    RifPutU16(entry + 6, length);
    level->valueLength = u16(kEntryData + length + (salt ? 4 : 0));
}
