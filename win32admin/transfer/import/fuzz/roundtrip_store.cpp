// The round trip's store and dictionary (see roundtrip_store.h).
#include "roundtrip_store.h"

#include <cstdlib>
#include <cstring>

#include "model/attrvalue.h"
#include "model/typedlist.h"
#include "rif/rifforms.h"
#include "rif/rifwriter.h"
#include "testing/transfer_memory.h"

namespace {

// The classes besides the 13 user classes.
const char* const kClasses[] = {kRifClientClass,   kRifProfileClass, kRifProxyClass,  kRifTunnelClass,
                                kRifMessagesClass, kRifPolicyClass,  kRifIpPoolClass, kRifIpxPoolClass};
constexpr u8 kClassCount = sizeof kClasses / sizeof kClasses[0];
constexpr u8 kUserClassCount = 13;

struct AttrRow {
    const char* name;
    u32 number;
    u32 type;
};
// Every value type, 3 and 7 among them (refused by the reader).
const AttrRow kAttrs[] = {
    {"Service-Type", 6, kAttrInteger},       {"Framed-Protocol", 7, kAttrInteger},
    {"Framed-IP-Address", 8, kAttrAddressOrPool}, {"Framed-IPX-Network", 23, kAttrIpxOrPool},
    {"Login-IP-Host", 14, kAttrAddress},     {"Class", 25, kAttrOctets},
    {"Filter-Id", 11, kAttrText},            {"Reply-Message", 18, kAttrTextToo},
    {"Callback-Number", 19, kAttrNoValue},   {"Framed-Routing", 10, kAttrHex8},
    {"Framed-MTU", 12, kAttrHex16},          {"Acct-Interim", 85, kAttrHex32},
    {"Login-Service", 15, kAttrDecimal8},    {"Port-Limit", 62, kAttrDecimal16},
    {"Expiration", 21, kAttrDate},           {"Session-Timeout", 27, kAttrInteger},
    {"Odd-Seven", 99, 7},                    {"Odd-Three", 98, 3},
};
struct ValueRow {
    const char* attr;
    const char* name;
    u32 number;
};
const ValueRow kValues[] = {
    {"Service-Type", "Framed-User", 2}, {"Service-Type", "Login-User", 1}, {"Framed-Protocol", "PPP", 1},
    {"Framed-Routing", "Broadcast", 1}, {"Login-Service", "Telnet", 0},    {"Port-Limit", "Many", 0x1234},
    {"Session-Timeout", "Forever", 0xFFFFFFFF},
};

// The master dictionary of the trip: every attribute in both lists.
TestDictionary& Dictionary() {
    static TestDictionary dictionary;
    if (dictionary.attrs->count == 0) {
        for (const AttrRow& r : kAttrs) dictionary.Attr(r.name, r.number, r.type, kDictCheckList | kDictReturnList);
        for (const ValueRow& r : kValues) dictionary.Value(r.attr, r.name, r.number);
    }
    return dictionary;
}

// Names the text lines and selection lists have to cope with: the scratch
// name in three cases, names at and past the bounds of a stored name and of
// a line, and names holding what the file's grammar uses.
const std::string kObjectNames[] = {
    "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Abcdefghijklmnopqrstuvwxyz",
    std::string(253, 'N'),        std::string(254, 'N'),        std::string(609, 'L'),
    std::string(610, 'L'),        " LEADING",                   "A=B",
    "CR\rX",                      "LF\nX",                      "TRAILING  ",
    "^CARET",                     "#HASH[[[00000001]]]",        "lower-case",
    "\xe9t\xe9",                    "CTRL\x1aZ",
};
const std::string kPropertyNames[] = {
    "Name=Value", "Br[[[acket", "Line\r\nBreak", "Lf\nOnly", " Leading-Blank", "Caret^", "Single[Bracket",
    "#Hash", "Trailing-Blank ", "Property-Name-Of-Forty-Characters-Long-X", "\xe9l\xe9ment", "^Caret-First", "x",
    "Two  Blanks", "Tab\tIn", "]]]Close", "Ctrl\x1aZ",
};
const std::string kAccountNames[] = {
    "ALICE\r\n    Group=EVERYONE", "a=b", " lead", "trail ", "CR\rONLY", "^up", "#1", "x[[[y", "ctrl\x1az",
};
const char kNameChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.^#[]~ =\xe9";
// Text bytes: the grammar's characters, NUL, CR, LF, Ctrl-Z (the end of a
// file read as text) and bytes above 0x7F.
const char kTextChars[] = "abcXYZ019 .-_=^#[]\t\r\n\x01\x1a\x1f\x7f\x80\xe9\xff";
constexpr size_t kTextCharCount = sizeof kTextChars;  // the NUL too

template <size_t N>
const std::string& Pick(const std::string (&table)[N], FuzzBytes& in) {
    return table[in.Byte() % N];
}

// A name of 1 to most characters, its length chosen by b.
std::string PlainName(FuzzBytes& in, u8 b, size_t most) {
    const size_t length = 1 + b % most;
    std::string s;
    for (size_t i = 0; i < length; ++i) s.push_back(kNameChars[in.Byte() % (sizeof kNameChars - 1)]);
    return s;
}

std::string ObjectName(FuzzBytes& in) {
    const u8 b = in.Byte();
    return b >= 0xF0 ? Pick(kObjectNames, in) : PlainName(in, b, 10);
}

std::string AccountName(FuzzBytes& in) {
    const u8 b = in.Byte();
    return b >= 0xF8 ? Pick(kAccountNames, in) : PlainName(in, b, 12);
}

// A text's characters, then its NUL, no NUL, NULs of padding, or a NUL
// and bytes after it.
std::string Text(FuzzBytes& in, size_t most) {
    const u8 b = in.Byte();
    const size_t length = b >= 0xF8 ? most - 8 + b % 8 : b % 24;
    std::string s;
    for (size_t i = 0; i < length; ++i) s.push_back(kTextChars[in.Byte() % kTextCharCount]);
    switch (in.Byte() % 8) {
        case 0: break;
        case 1: s += std::string(1 + in.Byte() % 4, '\0'); break;
        case 2: s += std::string(1, '\0') + in.Raw(1 + in.Byte() % 3); break;
        default: s.push_back('\0'); break;
    }
    return s;
}

// A scalar's bytes: mostly short, now and then around the 256-byte bound.
std::string Blob(FuzzBytes& in) {
    const u8 b = in.Byte();
    return in.Raw(b >= 0xE0 ? 248 + b % 16 : b % 24);
}

std::string Le32(u32 x) { return std::string{char(x), char(x >> 8), char(x >> 16), char(x >> 24)}; }

// The most octets whose text form ("%8.8lx " groups of four, then pairs)
// fits the attribute line of a property of nameLength characters.
size_t OctetsThatFit(size_t nameLength) {
    const size_t head = 4 + nameLength + sizeof " [[[0000 0000 0000]]]=" - 1;
    size_t n = 260;
    while (n > 0 && head + 2 * n + (n - 1) / 4 > kRifLineMax) --n;
    return n;
}

// A pool name of the address-or-pool types, "^" in front now and then.
std::string PoolName(FuzzBytes& in, u32 type) {
    const u8 b = in.Byte();
    if (b % 5 == 0) return type == kAttrAddressOrPool ? "^10.0.0.5" : "^0000ABCD";
    std::string name = b % 5 == 1 ? "^" : "";
    return name + Text(in, 40);
}

std::string InstanceData(FuzzBytes& in, const char* property, u32 type, u16 flags) {
    switch (type) {
        case kAttrText:
        case kAttrTextToo: return Text(in, 258);
        case kAttrInteger:
        case kAttrHex32:
        case kAttrDate:
        case kAttrAddress: {
            const u8 b = in.Byte();
            if (b < 0x40) {  // a named number, when the attribute has one
                for (const ValueRow& v : kValues)
                    if (std::strcmp(v.attr, property) == 0 && b % 2 == 0) return Le32(v.number);
            }
            return Le32(u32(b) | (u32(in.Byte()) << 8) | (u32(in.Byte()) << 16) | (u32(in.Byte()) << 24));
        }
        case kAttrHex8:
        case kAttrDecimal8: return in.Raw(1);
        case kAttrHex16:
        case kAttrDecimal16: return in.Raw(2);
        case 5: return in.Raw(in.Byte() % 20);
        case 6: return in.Raw(4 + in.Byte() % 136);  // the salt, then the masked bytes
        case kAttrOctets: {
            const u8 b = in.Byte();
            size_t n = b >= 0xE0 ? 240 + b % 24 : b % 40;
            const size_t fit = OctetsThatFit(std::strlen(property));
            if (!(flags & kAttrFlagEcho) && n > fit) n = fit;
            return in.Raw(n);
        }
        case kAttrNoValue: return in.Byte() % 8 == 0 ? in.Raw(2) : "";
        case kAttrAddressOrPool:
        case kAttrIpxOrPool:
            if (in.Byte() % 3 == 0) return Le32(0) + in.Raw(4);
            return Le32(kAttrPoolForm) + PoolName(in, type);
        default: return in.Raw(in.Byte() % 12);
    }
}

const u16 kFlags[] = {0x21, 0x11, 0x01, 0x10, 0x20, 0x29, 0x19, 0x00, 0x03, 0x25, 0x09, 0xFFFF};
const u32 kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 26, 0x100};

std::string U16(u32 v) { return std::string{char(v), char(v >> 8)}; }

// An attribute property: its count, w1, and one to four instances (now
// and then none), each of the dictionary's type or, less often, any type.
std::string AttributeValue(FuzzBytes& in, const char* property) {
    const i32 at = DictFindAttr(property, RoundTripAttrs());
    const u8 shape = in.Byte();
    // No instances only under the dictionary's names: a property that
    // writes no line cannot show how its name is written.
    const u16 count = shape == 0xFF && at >= 0 ? 0 : 1 + shape % 4;
    const u16 w1 = shape & 0x40 ? in.Word() : 0;
    std::string value = U16(count) + U16(w1);
    for (u16 i = 0; i < count; ++i) {
        const u8 t = in.Byte();
        const u32 type = at >= 0 && t < 0xC0 ? RoundTripAttrs()->entries[at].type : kTypes[t % (sizeof kTypes / 4)];
        const u16 flags = kFlags[in.Byte() % (sizeof kFlags / 2)];
        const std::string data = InstanceData(in, property, type, flags);
        const size_t length = type == 6 ? data.size() - 4 : data.size();
        value += U16(type) + U16(u32(length)) + U16(flags) + data;
    }
    return value;
}

struct Scalars {
    const char* className;
    const char* names[4];
};
// Scalar properties by class, besides the special names.
const Scalars kScalars[] = {
    {kRifClientClass, {"Product", "IPAddress", "Secret", "InactivityTimeout"}},
    {kRifProxyClass, {"Target-Host", "Port", "Strip-Realm", "Secret"}},
    {kRifMessagesClass, {"Message-Text", "Default-Reject", "Notice", "Reply-Text"}},
    {kRifPolicyClass, {"Log-Max-Days", "Accounting", "Flags", "Log-Info"}},
    {kRifTunnelClass, {"--Tunnel-Description", "--Tunnel-Usage-Limit", "--Tunnel-DNIS-List", "Tunnel-Type"}},
};
const char* const kAttributeExtras[] = {"--Password", "--User-Profile", "Vendor-Attribute", "--User-Usage-Limit"};

std::string PropertyName(FuzzBytes& in, const char* className, bool attributes) {
    const u8 b = in.Byte();
    if (b >= 0xF0) return Pick(kPropertyNames, in);
    const u8 pick = attributes ? b / 6 : b;  // one in six of an attribute class's names is another
    if (attributes && b % 6 != 0) return kAttrs[pick % (sizeof kAttrs / sizeof kAttrs[0])].name;
    for (const Scalars& s : kScalars)
        if (std::strcmp(s.className, className) == 0) return s.names[pick % 4];
    return kAttributeExtras[pick % 4];
}

bool IsPool(const char* className) {
    return std::strcmp(className, kRifIpPoolClass) == 0 || std::strcmp(className, kRifIpxPoolClass) == 0;
}

void FillPool(FuzzBytes& in, MemoryDatabase::Object* object) {
    const u8 b = in.Byte();
    if (b % 4 != 0) {
        std::string desc = Text(in, 200);
        if (b % 4 == 1) desc.resize(256, '\0');  // the pool store's whole description field
        (*object)[kRifPoolDescProperty] = desc;
    }
    if (b % 8 != 1) {
        const size_t ranges = b >= 0xF0 ? 30 + b % 4 : b / 8 % 5;  // 32 ranges of 8 bytes fit a line
        (*object)[kRifPoolRangesProperty] = in.Raw(8 * ranges);
    }
}

void FillObject(FuzzBytes& in, const char* className, MemoryDatabase::Object* object) {
    if (IsPool(className)) return FillPool(in, object);
    const bool attributes = RifIsAttributeProperty(className, "", "Service-Type");
    const u8 n = in.Byte() % 6;
    for (u8 i = 0; i < n; ++i) {
        const std::string name = PropertyName(in, className, attributes);
        if (RifIsAttributeProperty(className, "", name.c_str()))
            (*object)[name] = AttributeValue(in, name.c_str());
        else if (RifIsTextProperty(className, "", name.c_str()))
            (*object)[name] = Text(in, 258);
        else
            (*object)[name] = Blob(in);
    }
}

}  // namespace

const DictAttrTable* RoundTripAttrs() { return Dictionary().attrs; }

const DictValueTable* RoundTripValues() { return Dictionary().values; }

void BuildRoundTripStore(FuzzBytes& in, MemoryDatabase* db) {
    db->accessBatch = in.Byte() % 4;
    for (int i = 0; i < 12 && in.More(); ++i) {
        const u8 c = in.Byte() % (kClassCount + kUserClassCount + 1);
        if (c == kClassCount + kUserClassCount) {  // an administrator: User or Group, level 1 or 2
            const u8 b = in.Byte();
            db->access[b & 1][AccountName(in)] = b & 2 ? 1 : 2;
            continue;
        }
        const char* className = c < kClassCount ? kClasses[c] : TypedNameUserLetters[c - kClassCount].className;
        FillObject(in, className, &db->classes[className][ObjectName(in)]);
    }
}
