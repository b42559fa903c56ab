// Attribute value types: the text form of every code, the list line and
// its precedence, bounded output, hex text and parsers, equality and order
// tables. Runs with TZ=UTC (set for every test by the harness).
#include "model/attrvalue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<u8>;

// The order of the three texts matters: the tests below expect the first for type 17, the second
// for an item with the Echo and in-effect flags, and the third for state kAttrStateNotNamedValue.
const AttrFixedTexts kTexts = {"N/A", "<Echo received or default value>", "---------"};

Bytes Le32(u32 x) { return {u8(x), u8(x >> 8), u8(x >> 16), u8(x >> 24)}; }
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The NUL is part of the value's length: "abc" gives 4 bytes. Rows that need a text without its
// NUL list their characters instead.
Bytes Text(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}
// Borrows the vector's bytes without copying them. The vector must outlive the view, which a
// temporary does only until the end of the full expression that makes the call.
AttrValue V(const Bytes& b) { return {b.data(), u32(b.size())}; }

// The buffer starts as '#' characters rather than zeros, so an empty result must come from a NUL
// that AttrFormatValue wrote itself.
std::string Shown(u32 type, const Bytes& data) {
    char out[kAttrValueTextSize];
    std::memset(out, '#', sizeof out);
    AttrFormatValue(type, V(data), &kTexts, out, sizeof out);
    return out;
}

// For types 18 and 20 the first 32-bit word picks the form: 0 is followed by a number (an address
// or a network), 1 by a pool name, shown in angle brackets. The date row is 951782400 for midnight
// of 2000/2/29 plus 45296 seconds, which is 12:34:56.
TEST(AttrValueText, OneRowPerType) {
    struct Case {
        u32 type;
        Bytes data;
        const char* text;
    } cases[] = {
        {0, Text("hello"), "hello"},
        {0, {'a', 'b', 'c'}, "abc"},  // no NUL within the length
        {16, Text("same as 0"), "same as 0"},
        {1, Le32(0xFFFFFFFF), "4294967295"},
        {1, Le32(0), "0"},
        {2, Le32(0x0A010203), "10.1.2.3"},
        {10, {1, 2, 3, 4, 5, 6}, "0x01020304 0506"},
        {11, {0xFF}, "0xff"},
        {11, {0x12, 0x34}, "0x12"},  // one byte is the value
        {12, {0x34, 0x12}, "0x1234"},
        {13, Le32(0xDEADBEEF), "0xdeadbeef"},
        {14, {200}, "200"},
        {15, {0x34, 0x12}, "4660"},
        {17, {}, "N/A"},
        {18, Cat(Le32(0), Le32(0x0A000001)), "10.0.0.1"},
        {18, Cat(Le32(1), Text("Pool-A")), "<Pool-A>"},
        {19, Le32(0), "1970/1/1 00:00:00"},
        {19, Le32(951827696), "2000/2/29 12:34:56"},
        {20, Cat(Le32(0), Le32(0x00ABCDEF)), "0x00ABCDEF"},
        {20, Cat(Le32(1), Text("IPX-1")), "<IPX-1>"},
        {3, Le32(1), ""},
        {9, Le32(1), ""},
        {21, Le32(1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.type, c.data), c.text) << "type " << c.type;
}

// With a conversion that returns false, the date falls back to its plain decimal seconds instead
// of an empty text.
TEST(AttrValueText, ADateTheConversionRefusesShowsItsSeconds) {
    AttrSetLocalTimeFn([](u32, AttrLocalTime*) { return false; });
    EXPECT_EQ(Shown(19, Le32(951827696)), "951827696");
    // The replacement stays in force between calls, so it has to be taken back here or later tests
    // would see it too. The next line proves that a null pointer brings the normal conversion
    // back.
    AttrSetLocalTimeFn(nullptr);
    EXPECT_EQ(Shown(19, Le32(951827696)), "2000/2/29 12:34:56");
}

// Bytes are written in groups of four with a blank between groups and none at the end: 8 bytes
// give one blank, 9 bytes give two.
TEST(AttrValueText, HexTextByLength) {
    const Bytes all = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xA8, 0xFF};
    struct Case {
        u32 length;
        const char* text;
    } cases[] = {
        {0, ""}, {1, "01"}, {4, "01020304"}, {5, "01020304 05"}, {8, "01020304 050607a8"}, {9, "01020304 050607a8 ff"},
    };
    for (const Case& c : cases) {
        char out[64];
        // The returned length leaves out the NUL.
        EXPECT_EQ(AttrFormatHex(out, sizeof out, all.data(), c.length), std::strlen(c.text));
        EXPECT_EQ(std::string(out), c.text) << c.length;
        // A type 10 value is the same text behind "0x", so a value of no bytes shows as "0x"
        // alone.
        EXPECT_EQ(Shown(10, Bytes(all.begin(), all.begin() + c.length)), std::string("0x") + c.text);
    }
    char small[6] = "zzzzz";
    // A size of 4 leaves room for three characters and the NUL, so the text may stop in the middle
    // of a byte's two digits: "010".
    EXPECT_EQ(AttrFormatHex(small, 4, all.data(), 8), 3u) << "cut to the buffer";
    EXPECT_STREQ(small, "010");
    EXPECT_EQ(small[5], '\0');
}

// Zeroing the item first leaves the value name empty and the flags and state at 0, so each test
// sets just what it is about. The name must fit item.name and the data item.data, as neither copy
// is bounded.
AttributeItem Item(const char* name, u32 type, const Bytes& data) {
    AttributeItem item = {};
    std::strcpy(item.name, name);
    item.header.type = u16(type);
    item.header.length = u16(data.size());
    std::memcpy(item.data, data.data(), data.size());
    return item;
}

// One byte more than size is allocated and kept as '#', which shows a write past the end. The
// default of 700 is enough for the longest line here, 607 characters.
std::string Line(const AttributeItem& item, u32 size = 700) {
    std::vector<char> out(size + 1, '#');
    AttrFormatItemWith(&item, &kTexts, out.data(), size);
    EXPECT_EQ(out[size], '#') << "nothing past the buffer";
    return out.data();
}

// Each step adds a stronger source while the weaker ones stay set, so a pass proves the
// precedence: number, then value name, then the echo text, then the state's text. The name is
// followed by four blanks and a tab.
TEST(AttrFormatItem, ValueTextPrecedence) {
    AttributeItem item = Item("Service-Type", 1, Le32(2));
    EXPECT_EQ(Line(item), "Service-Type    \t2");
    std::strcpy(item.valueName, "Framed");
    EXPECT_EQ(Line(item), "Service-Type    \tFramed") << "the value name before the number";
    item.header.flags = kAttrFlagEcho | kAttrFlagInEffect;
    EXPECT_EQ(Line(item), "Service-Type    \t<Echo received or default value>");
    item.state = kAttrStateNotNamedValue;
    EXPECT_EQ(Line(item), "Service-Type    \t---------") << "state 0x10 first, even with Echo and a name";
    AttributeItem none = Item("Exclusive", 17, {});
    EXPECT_EQ(Line(none), "Exclusive    \tN/A");
}

// The sums below are name, then 5 for the four blanks and the tab, then 2 for "0x", then the hex
// digits. A full group takes 9 characters with its blank.
TEST(AttrFormatItem, LongLinesAreCutToTheBufferAndStoredLengthsClamped) {
    AttributeItem item = Item(std::string(31, 'N').c_str(), 10, Bytes(252, 0xAB));
    const std::string whole = Line(item);
    EXPECT_EQ(whole.size(), 31 + 5 + 2 + 62 * 9 + 8);  // 252 bytes: 62 groups with a blank, one without
    // A buffer of 320 holds 319 characters and the NUL, and those must be the start of the uncut
    // line.
    EXPECT_EQ(Line(item, 320), whole.substr(0, 319));
    EXPECT_EQ(Line(item, 1), "");
    // A header claiming more than is held reads only the held bytes.
    item.header.length = 0xFFFF;
    // The whole array is filled, since the read now goes beyond the 252 bytes that Item stored.
    std::memset(item.data, 0xCD, sizeof item.data);
    const std::string clamped = Line(item);
    // 253 bytes are 63 full groups, each followed by a blank, and one last byte of two digits: 607
    // characters.
    EXPECT_EQ(clamped.size(), 31 + 5 + 2 + 63 * 9 + 2) << "253 bytes";
    EXPECT_EQ(AttrItemValue(&item).length, kAttrValueHeld);
    AttributeItem text = Item("Reply-Message", 0, Bytes(256, 'x'));
    text.header.length = 300;
    EXPECT_EQ(Line(text).size(), 13 + 5 + 253u) << "a text without its NUL stops at the held bytes";
}

// Digits are paired after blanks are dropped, so an odd number of digits, or none, is refused. The
// "0x" prefix is refused as well, because 'x' is no digit.
TEST(AttrParseHex, StringTable) {
    struct Case {
        const char* text;
        int result;
        Bytes bytes;
    } cases[] = {
        {"0a 1B\t2c", 0, {0x0A, 0x1B, 0x2C}},
        {"  12\r\n34  ", 0, {0x12, 0x34}},
        {"0 a", 0, {0x0A}},  // blanks anywhere, even inside a pair
        {"abc", -1, {}},
        {"", -1, {}},
        {" \t ", -1, {}},
        {"0x12", -1, {}},
        {"12g4", -1, {}},
        {"\x15\x15", -1, {}},  // control characters are no digits
        {"0102030405", -1, {}},  // more than the capacity of 4
    };
    for (const Case& c : cases) {
        // The fill bytes and the count of 99 are markers that a refused text must leave as they
        // are.
        u8 out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        u32 count = 99;
        EXPECT_EQ(AttrParseHexString(out, sizeof out, &count, c.text), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(Bytes(out, out + count), c.bytes) << c.text;
        } else {
            EXPECT_EQ(count, 99u) << c.text;
            // This matters for "12g4" and "0102030405", which begin with good pairs: nothing may
            // reach the output until the whole text has been accepted.
            EXPECT_EQ(out[0], 0xEE) << c.text;
        }
    }
}

// Unlike the string parser, this one takes no blanks at all. It accepts one to eight digits, and a
// ninth is refused rather than shifted out of the 32 bits.
TEST(AttrParseHex, NumberTable) {
    struct Case {
        const char* text;
        int result;
        u32 value;
    } cases[] = {
        {"FFFFFFFF", 0, 0xFFFFFFFF}, {"aB", 0, 0xAB}, {"0", 0, 0}, {"00000001", 0, 1},
        {"123456789", -1, 0},        {"", -1, 0},     {" 1", -1, 0}, {"1 ", -1, 0},
        {"0x1", -1, 0},              {"g", -1, 0},
    };
    for (const Case& c : cases) {
        u32 value = 0x5A5A5A5A;
        EXPECT_EQ(AttrParseHexNumber(&value, c.text), c.result) << c.text;
        // A refused text must leave the caller's value alone, so the value column of those rows is
        // not used.
        EXPECT_EQ(value, c.result == 0 ? c.value : 0x5A5A5A5Au) << c.text;
    }
}

// The type passed is that of the existing value, and it decides how both sides are read. Texts and
// pool names compare with case here, while the order table below ignores it. Type 17 is equal even
// against four bytes of data, and codes 3-9 or unknown ones are unequal even for identical bytes.
TEST(AttrValueCompare, EqualityByTheExistingType) {
    struct Case {
        const char* what;
        u32 type;
        Bytes existing, searched;
        bool equal;
    } cases[] = {
        {"texts", 0, Text("abc"), Text("abc"), true},
        {"texts by case", 16, Text("abc"), Text("ABC"), false},
        {"text and its prefix", 0, Text("abc"), Text("ab"), false},
        {"numbers", 1, Le32(5), Le32(5), true},
        {"short number reads as zero-filled", 14, Le32(5), {5}, true},
        {"addresses differ", 2, Le32(0x0A000001), Le32(0x0A000002), false},
        {"dates", 19, Le32(7), Le32(7), true},
        {"octets", 10, {1, 2}, {1, 2}, true},
        {"octets, searched longer", 10, {1, 2}, {1, 2, 3}, false},
        {"octets, trailing zero", 10, {1, 2, 0}, {1, 2}, false},
        {"no octets", 10, {}, {}, true},
        {"pools", 18, Cat(Le32(1), Text("a")), Cat(Le32(1), Text("a")), true},
        {"pool and longer pool", 18, Cat(Le32(1), Text("ab")), Cat(Le32(1), Text("a")), false},
        {"pool names by case", 20, Cat(Le32(1), Text("A")), Cat(Le32(1), Text("a")), false},
        {"networks", 20, Cat(Le32(0), Le32(9)), Cat(Le32(0), Le32(9)), true},
        {"no value", 17, {}, Le32(1), true},
        {"codes 3-9", 5, Le32(1), Le32(1), false},
        {"unknown code", 99, Le32(1), Le32(1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(AttrValuesEqual(c.type, V(c.existing), V(c.searched)), c.equal) << c.what;
}

TEST(AttrValueCompare, OrderByTheNewType) {
    struct Case {
        const char* what;
        u32 type;
        Bytes fresh, existing;
        bool before;
    } cases[] = {
        {"10.0.1.1 before 10.0.0.2", 2, Le32(0x0A000101), Le32(0x0A000002), true},
        {"10.0.0.2 after 10.0.1.1", 2, Le32(0x0A000002), Le32(0x0A000101), false},
        {"texts ignore case", 0, Text("apple"), Text("Banana"), true},
        {"equal texts: after", 16, Text("b"), Text("B"), false},
        {"shorter text first", 0, Text("ab"), Text("abc"), true},
        {"numbers", 1, Le32(3), Le32(10), true},
        {"numbers are unsigned", 13, Le32(0x80000000), Le32(1), false},
        {"octets by bytes", 10, {1, 2}, {1, 3}, true},
        {"octets, shorter first", 10, {1, 2}, {1, 2, 3}, true},
        {"octets, longer after", 10, {1, 2, 3}, {1, 2}, false},
        {"octets unsigned", 10, {0x80}, {0x7F}, false},
        {"pools ignore case", 18, Cat(Le32(1), Text("alpha")), Cat(Le32(1), Text("Beta")), true},
        {"address pool reversed", 18, Cat(Le32(0), Le32(0x0A000101)), Cat(Le32(0), Le32(0x0A000002)), true},
        {"networks", 20, Cat(Le32(0), Le32(1)), Cat(Le32(0), Le32(2)), true},
        {"ipx pools", 20, Cat(Le32(1), Text("b")), Cat(Le32(1), Text("A")), false},
        {"no value goes first", 17, {}, Le32(0), true},
        {"codes 3-9 go last", 4, Le32(0), Le32(9), false},
        {"unknown codes go last", 42, Le32(0), Le32(9), false},
    };
    for (const Case& c : cases) EXPECT_EQ(AttrValueLess(c.type, V(c.fresh), V(c.existing)), c.before) << c.what;
}

}  // namespace
