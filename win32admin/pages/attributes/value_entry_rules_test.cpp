// Attribute value entry without its controls: the form of each type (control
// and prompt, new and current, check list and others), the (type, text) to
// (result, message, bytes) table, the host-order storing of a resolved
// name, the round trip of every current text through the parse, in UTC,
// in a zone with daylight saving time and in one without, and the stored
// values an untouched Change keeps though their text would not read back.
#include "attributes/value_entry_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "attributes/attr_kinds.h"
#include "testing/attredit_fixture.h"
#include "testing/zoneguard.h"

namespace {

using namespace attrtest;

// Builds a dictionary entry that both the check list and the return list accept. The name matters
// only with hasValues: the parse looks a chosen value up by attribute name, so "Service-Type" has
// to be one for which the dictionary names values, such as "Outbound" = 5.
DictAttr Attr(u32 type, bool hasValues = false) {
    DictAttr a = {};
    std::snprintf(a.name, sizeof a.name, "%s", hasValues ? "Service-Type" : "Some-Attribute");
    a.type = type;
    a.flags = kDictCheckList | kDictReturnList;
    a.hasValues = hasValues ? 1 : 0;
    return a;
}

// Prints just the header.length bytes that count as the value, so a wrong length shows up as a
// different string. The length must not exceed the size of item.data. An item of length 0 gives
// "".
std::string Hex(const AttributeItem& item) {
    std::string s;
    // Room for a blank, two hex digits and the NUL, which is the longest piece written, as in "
    // 5a".
    char b[4];
    for (u32 i = 0; i < item.header.length; ++i) {
        std::snprintf(b, sizeof b, i ? " %02x" : "%02x", item.data[i]);
        s += b;
    }
    return s;
}

// A resolver that knows "localhost" (127.0.0.1) and "gw.example" (10.9.8.7),
// in network order as the socket library gives them.
int FakeResolve(void* context, const char* host, u32* address) {
    // Counts the call through context, which therefore has to point to an int. A test may pass a
    // null context only when its input never gets as far as resolving a name.
    ++*static_cast<int*>(context);
    const u8 local[4] = {127, 0, 0, 1}, gw[4] = {10, 9, 8, 7};
    // The bytes are copied in text order, 7f 00 00 01, whatever the host's byte order. ReadAddress
    // then swaps them, so on a little-endian machine 0x0100007F becomes 0x7F000001 and is stored
    // as 01 00 00 7f. An unknown name leaves *address unwritten.
    if (std::strcmp(host, "localhost") == 0) return std::memcpy(address, local, 4), 1;
    if (std::strcmp(host, "gw.example") == 0) return std::memcpy(address, gw, 4), 1;
    return 0;
}

// The outcome together with the instance after the call, so that a test can also check what a
// refusal left in the item.
struct Parsed {
    ValueEntryResult result;
    AttributeItem item;
};

// Reads text as for a new value: current stays null, so the shortcut for an untouched edit cannot
// apply and the text is really parsed. chosen serves as both the named value and the pool; the
// form's control and the pool box decide which of the two is looked at.
Parsed Parse(const DictAttr& attr, const char* text, bool pool = false, const char* chosen = nullptr,
             u16 kind = kAttrListReturn) {
    // Static, so one dictionary is built on the first call and shared by the later ones; the parse
    // gets its value table from here.
    static Dict dict;
    ValueEntryInput in = {&attr, ValueEntryFormFor(attr, kind, false), chosen, pool, chosen, text};
    Parsed p;
    p.item = AttrNewInstance(attr);
    int resolves = 0;
    p.result = ValueEntryParseInput(in, dict.values(), FakeResolve, &resolves, &p.item);
    return p;
}

// The rows cover what changes a form: the prompt differs between a new and a current value (text
// 7518 and 7523), the pool controls go away in the check list, and named values turn an edit into
// the list except for the no-value and pool types. Types 5 and 21 have no prompt of their own, so
// they expect prompt 0 with keepPrompt set.
TEST(ValueEntryRules, FormOfEachType) {
    struct Case {
        u32 type;
        bool hasValues;
        u16 kind;
        bool current;
        ValueEntryControl control;
        u16 prompt;
        bool keep;
        bool pools;
    } cases[] = {
        {kAttrText, false, kAttrListCheck, false, kValueEdit, 7518, false, false},
        {kAttrTextToo, false, kAttrListReturn, true, kValueEdit, 7523, false, false},
        {kAttrInteger, false, kAttrListReturn, false, kValueEdit, 7519, false, false},
        {kAttrDecimal8, false, kAttrListReturn, true, kValueEdit, 7524, false, false},
        {kAttrDecimal16, false, kAttrListTunnel, false, kValueEdit, 7519, false, false},
        {kAttrAddress, false, kAttrListReturn, false, kValueEdit, 7520, false, false},
        {kAttrAddress, false, kAttrListReturn, true, kValueEdit, 7525, false, false},
        {kAttrOctets, false, kAttrListReturn, false, kValueEdit, 7559, false, false},
        {kAttrOctets, false, kAttrListReturn, true, kValueEdit, 7645, false, false},
        {kAttrHex8, false, kAttrListReturn, false, kValueEdit, 7555, false, false},
        {kAttrHex32, false, kAttrListReturn, true, kValueEdit, 7644, false, false},
        {kAttrDate, false, kAttrListReturn, false, kValueEdit, 7517, false, false},
        {kAttrDate, false, kAttrListReturn, true, kValueEdit, 7522, false, false},
        {kAttrNoValue, false, kAttrListReturn, false, kValueNoControl, 0, false, false},
        {kAttrNoValue, true, kAttrListReturn, false, kValueNoControl, 0, false, false},
        {kAttrAddressOrPool, false, kAttrListCheck, false, kValueEditOrPool, 7525, false, false},
        {kAttrAddressOrPool, false, kAttrListReturn, false, kValueEditOrPool, 7548, false, true},
        {kAttrAddressOrPool, true, kAttrListTunnel, true, kValueEditOrPool, 7548, false, true},
        {kAttrIpxOrPool, false, kAttrListCheck, true, kValueEditOrPool, 7529, false, false},
        {kAttrIpxOrPool, false, kAttrListReturn, false, kValueEditOrPool, 7647, false, true},
        {kAttrInteger, true, kAttrListCheck, false, kValueNamedList, 7516, false, false},
        {kAttrInteger, true, kAttrListCheck, true, kValueNamedList, 7521, false, false},
        {kAttrText, true, kAttrListReturn, false, kValueNamedList, 7516, false, false},
        {5, false, kAttrListReturn, false, kValueEdit, 0, true, false},
        {21, false, kAttrListReturn, true, kValueEdit, 0, true, false},
    };
    for (const Case& c : cases) {
        const ValueEntryForm f = ValueEntryFormFor(Attr(c.type, c.hasValues), c.kind, c.current);
        const std::string what = "type " + std::to_string(c.type) + " kind " + std::to_string(c.kind) +
                                 (c.current ? " current" : " new") + (c.hasValues ? " named" : "");
        EXPECT_EQ(f.control, c.control) << what;
        EXPECT_EQ(f.prompt, c.prompt) << what;
        EXPECT_EQ(f.keepPrompt, c.keep) << what;
        EXPECT_EQ(f.pools, c.pools) << what;
    }
}

// Each row goes through Parse with the pool box unchecked and the return list, so address-or-pool
// rows reach the edit too. The date row expects seconds since 1970 for a local time equal to UTC,
// and this test sets no zone itself.
TEST(ValueEntryRules, ParseTable) {
    // 253 bytes is the most an instance holds. The string ends in a blank, so appending "a5" gives
    // a well-formed 254th byte, and the refusal of that row comes from the size alone.
    const std::string hex253 = [] {
        std::string s;
        for (int i = 0; i < 253; ++i) s += "a5 ";
        return s;
    }();
    const std::string long300(300, 'x');
    // Numbers are clamped while their digits are read, before the range check. "99999999999"
    // becomes 4294967295, which is over 65535 and gives 1132 for the 16-bit type, while the 32-bit
    // type accepts the clamped value.
    struct Case {
        u32 type;
        std::string text;
        bool ok;
        u16 message;
        // Numbers are stored low byte first in the width of their type: 42 is "2a 00 00 00" as an
        // integer, while 255 in the 8-bit type is just "ff".
        std::string bytes;  // the data written, when ok
    } cases[] = {
        {kAttrInteger, "42  ", true, 0, "2a 00 00 00"},
        {kAttrInteger, "42\t", true, 0, "2a 00 00 00"},
        {kAttrInteger, " 42", false, 1124, ""},
        {kAttrInteger, "-1", false, 1124, ""},
        {kAttrInteger, "+1", false, 1124, ""},
        {kAttrInteger, "4x", false, 1124, ""},
        {kAttrInteger, "", true, 0, "00 00 00 00"},
        {kAttrInteger, "010", true, 0, "0a 00 00 00"},  // decimal, never octal
        {kAttrInteger, "09", true, 0, "09 00 00 00"},
        {kAttrInteger, "4294967295", true, 0, "ff ff ff ff"},
        {kAttrInteger, "4294967296", true, 0, "ff ff ff ff"},
        {kAttrInteger, "123456789012345678901234567890", true, 0, "ff ff ff ff"},
        {kAttrDecimal8, "255", true, 0, "ff"},
        {kAttrDecimal8, "256", false, 1133, ""},
        {kAttrDecimal8, "0255", true, 0, "ff"},
        {kAttrDecimal16, "65535", true, 0, "ff ff"},
        {kAttrDecimal16, "65536", false, 1132, ""},
        {kAttrDecimal16, "99999999999", false, 1132, ""},
        {kAttrHex16, "ffff", true, 0, "ff ff"},
        {kAttrHex16, "10000", false, 1136, ""},
        {kAttrHex16, "0x10", false, 1135, ""},
        {kAttrHex8, "FF", true, 0, "ff"},
        {kAttrHex8, "100", false, 1137, ""},
        {kAttrHex32, "deadBEEF", true, 0, "ef be ad de"},
        {kAttrHex32, "123456789", false, 1135, ""},
        {kAttrHex32, "", false, 1135, ""},
        {kAttrOctets, "0a 1b", true, 0, "0a 1b"},
        {kAttrOctets, "0a1b2c3d 4e", true, 0, "0a 1b 2c 3d 4e"},
        {kAttrOctets, "0a1", false, 1134, ""},
        {kAttrOctets, "", false, 1134, ""},
        {kAttrOctets, "0x0a", false, 1134, ""},
        {kAttrOctets, hex253 + "a5", false, 1134, ""},  // 254 bytes: more than an instance holds
        {kAttrText, "hello  ", true, 0, "68 65 6c 6c 6f 00"},
        {kAttrText, "  hi", true, 0, "20 20 68 69 00"},
        {kAttrTextToo, "", true, 0, "00"},
        {kAttrAddress, "10.1.2.3", true, 0, "03 02 01 0a"},
        {kAttrAddress, "localhost", true, 0, "01 00 00 7f"},  // host order: 0x7F000001
        {kAttrAddress, "gw.example ", true, 0, "07 08 09 0a"},
        {kAttrAddress, "nowhere.invalid", false, 0, ""},      // the resolver's own box
        {kAttrAddressOrPool, "10.1.2.3", true, 0, "00 00 00 00 03 02 01 0a"},
        {kAttrAddressOrPool, "localhost", true, 0, "00 00 00 00 01 00 00 7f"},
        {kAttrIpxOrPool, "ABCD", true, 0, "00 00 00 00 cd ab 00 00"},
        {kAttrIpxOrPool, "123456789", false, 1208, ""},
        {kAttrIpxOrPool, "", false, 1208, ""},
        {kAttrIpxOrPool, "12 34", false, 1208, ""},
        {kAttrDate, "2000/1/2 03:04:05", true, 0, "25 c0 6e 38"},  // 946782245
        {kAttrDate, "1969/12/31", false, 1123, ""},
        {kAttrDate, "2000-01-02", false, 1123, ""},
        {kAttrNoValue, "ignored", true, 0, ""},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(Attr(c.type), c.text.c_str());
        const std::string what = "type " + std::to_string(c.type) + " '" + c.text.substr(0, 40) + "'";
        EXPECT_EQ(p.result.ok, c.ok) << what;
        // A refusal with message 0 is the unresolved host name: the resolver has already told the
        // user, so the caller must not show a second box.
        EXPECT_EQ(p.result.message, c.message) << what;
        EXPECT_EQ(p.result.focusEdit, !c.ok) << what << ": after each refusal the focus goes to the edit";
        // A new instance starts with length 0 and is written only after a good parse, so a length
        // still at 0 shows that a refusal did not store a half-built value.
        if (c.ok) EXPECT_EQ(Hex(p.item), c.bytes) << what;
        else EXPECT_EQ(p.item.header.length, 0) << what << ": a refused entry writes nothing";
    }

    // The longest accepted byte string and text.
    Parsed p = Parse(Attr(kAttrOctets), hex253.c_str());
    // The trailing blank of hex253 is trimmed before the hex is parsed, so exactly 253 bytes
    // remain and the limit itself is accepted.
    EXPECT_TRUE(p.result.ok);
    EXPECT_EQ(p.item.header.length, 253);
    p = Parse(Attr(kAttrText), long300.c_str());
    EXPECT_TRUE(p.result.ok);
    // PutText leaves room for 253 - 0 - 1 = 252 characters. The other 48 are dropped without a
    // refusal, unlike an overlong byte string, which is refused.
    EXPECT_EQ(p.item.header.length, 253) << "252 characters and the NUL: what an instance holds";
    EXPECT_EQ(p.item.data[252], 0);
}

TEST(ValueEntryRules, PoolsAndNamedValues) {
    // A pool: {1, name and NUL}; the RAS-client entry is stored as its text.
    Parsed p = Parse(Attr(kAttrAddressOrPool), "", true, kValueRasClientPool);
    ASSERT_TRUE(p.result.ok);
    // 4 bytes for the pool marker, 31 characters of the name and its NUL.
    EXPECT_EQ(p.item.header.length, 36);
    EXPECT_EQ(Hex(p.item).substr(0, 11), "01 00 00 00");
    EXPECT_STREQ(reinterpret_cast<const char*>(p.item.data + 4), kValueRasClientPool);
    // The edit holds a valid network number, but a checked pool box is handled before the text is
    // read, so "1234" must leave no trace in the result.
    p = Parse(Attr(kAttrIpxOrPool), "1234", true, "IPX-NETS");
    ASSERT_TRUE(p.result.ok);
    EXPECT_EQ(Hex(p.item), "01 00 00 00 49 50 58 2d 4e 45 54 53 00");
    // Checked without a choice.
    p = Parse(Attr(kAttrIpxOrPool), "1234", true, nullptr);
    EXPECT_FALSE(p.result.ok);
    EXPECT_EQ(p.result.message, 7549);
    EXPECT_FALSE(p.result.focusEdit) << "the focus stays where it is";
    // In the check list there is no pool choice: the text is read.
    p = Parse(Attr(kAttrAddressOrPool), "10.1.2.3", true, "X", kAttrListCheck);
    ASSERT_TRUE(p.result.ok);
    // Four zero bytes that mark an address rather than a pool, then the four address bytes.
    EXPECT_EQ(p.item.header.length, 8);
    // A long pool name is cut so the value stays within what an instance holds.
    const std::string longPool(300, 'P');
    p = Parse(Attr(kAttrAddressOrPool), "", true, longPool.c_str());
    ASSERT_TRUE(p.result.ok);
    // The name starts at offset 4, so 253 - 4 - 1 = 248 characters of it fit: 4 + 248 + 1 = 253.
    EXPECT_EQ(p.item.header.length, 253);
    EXPECT_EQ(p.item.data[252], 0);

    // A named value: its number, length 4, and its name.
    p = Parse(Attr(kAttrInteger, true), "", false, "Outbound");
    ASSERT_TRUE(p.result.ok);
    EXPECT_EQ(Hex(p.item), "05 00 00 00");
    EXPECT_STREQ(p.item.valueName, "Outbound");
    // With the named list as the control, the text is never looked at: "42" would be a good
    // integer, yet the missing choice refuses the entry.
    p = Parse(Attr(kAttrInteger, true), "42", false, nullptr);
    EXPECT_FALSE(p.result.ok) << "nothing chosen";
    EXPECT_EQ(p.result.message, 0);
    EXPECT_FALSE(p.result.focusEdit);

    // Codes without an entry leave the instance as it is.
    AttributeItem item = AttrNewInstance(Attr(7));
    // Marks the instance with a length and a byte that a new one would not have, so that a store
    // of "55" or of an empty value would be noticed.
    item.header.length = 3;
    item.data[0] = 9;
    const DictAttr seven = Attr(7);
    ValueEntryInput in = {&seven, ValueEntryFormFor(seven, kAttrListReturn, false), nullptr, false, nullptr, "55"};
    // The null value table and the null context are never used here: type 7 has no entry of its
    // own, so the parse returns before any lookup or name resolution.
    EXPECT_TRUE(ValueEntryParseInput(in, nullptr, FakeResolve, nullptr, &item).ok);
    EXPECT_EQ(item.header.length, 3);
    EXPECT_EQ(item.data[0], 9);
}

TEST(ValueEntryRules, AChangedValueIsZeroedPastItsLength) {
    const DictAttr attr = Attr(kAttrText);
    AttributeItem item = AttrNewInstance(attr);
    // Fills the whole array with a non-zero byte. The store copies the complete zero-initialized
    // buffer and not just the new value, and without this fill a shorter copy would pass
    // unnoticed.
    std::memset(item.data, 'z', sizeof item.data);
    std::snprintf(item.valueName, sizeof item.valueName, "old");
    ValueEntryInput in = {&attr, ValueEntryFormFor(attr, kAttrListReturn, true), nullptr, false, nullptr, "ab"};
    ASSERT_TRUE(ValueEntryParseInput(in, nullptr, FakeResolve, nullptr, &item).ok);
    EXPECT_EQ(item.header.length, 3);
    // Starts at 2, the NUL that ends "ab", and runs to the end of the array, so no byte of a
    // longer old value can survive behind the new one.
    for (u32 i = 2; i < sizeof item.data; ++i) ASSERT_EQ(item.data[i], 0) << i;
    // The old name has to go as well: a typed value has no name, and a stale one would describe a
    // value the instance no longer holds.
    EXPECT_STREQ(item.valueName, "");
}

// Every value shown for changing parses back to the same bytes.
void ExpectRoundTrips(const char* zone) {
    // The zone is only a label for failure messages here. The caller has to set the time zone
    // first, because the date rows are shown and read in local time.
    SCOPED_TRACE(zone);
    struct Value {
        u32 type;
        std::vector<u8> data;
    } values[] = {
        {kAttrText, {'a', ' ', 'b', 0}},
        {kAttrTextToo, {0}},
        {kAttrInteger, {0xff, 0xff, 0xff, 0xff}},
        {kAttrInteger, {0, 0, 0, 0}},
        {kAttrDecimal8, {200}},
        {kAttrDecimal16, {0x34, 0x12}},
        {kAttrAddress, {3, 2, 1, 10}},
        {kAttrOctets, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {kAttrOctets, std::vector<u8>(253, 0x5a)},
        {kAttrHex8, {0x0f}},
        {kAttrHex16, {0xcd, 0xab}},
        {kAttrHex32, {1, 0, 0, 0x80}},
        {kAttrAddressOrPool, {0, 0, 0, 0, 1, 0, 0, 127}},
        {kAttrIpxOrPool, {0, 0, 0, 0, 0x0d, 0xf0, 0xad, 0x0b}},
        {kAttrIpxOrPool, {0, 0, 0, 0, 1, 0, 0, 0}},
        {kAttrDate, {0x80, 0x15, 0x5e, 0x39}},  // 2000-07-01 16:00 UTC: summer
        {kAttrDate, {0x10, 0x84, 0x6f, 0x38}},  // 2000-01-02 17:00 UTC: winter
        {kAttrDate, {0x40, 0x3b, 0x06, 0x7e}},  // 2036-12-31 12:00 UTC: the last day of the range
    };
    for (const Value& v : values) {
        const DictAttr attr = Attr(v.type);
        // The longest text is that of the 253-byte row: 506 digits plus 63 blanks between groups
        // of four bytes, 569 characters and a NUL. A smaller buffer would cut it, and the cut text
        // would not read back.
        char text[700];
        ValueEntryCurrentText(v.type, {v.data.data(), u32(v.data.size())}, text, sizeof text);
        const Parsed p = Parse(attr, text);
        const std::string what = "type " + std::to_string(v.type) + " '" + text + "'";
        ASSERT_TRUE(p.result.ok) << what;
        // Compared before the bytes, since the next check takes as many bytes from the item as the
        // original has and would not notice a longer result.
        ASSERT_EQ(p.item.header.length, v.data.size()) << what;
        EXPECT_EQ(std::vector<u8>(p.item.data, p.item.data + v.data.size()), v.data) << what;
    }
    // A pool value shows its name; checked with that name chosen, it reads back.
    const u8 pool[] = {1, 0, 0, 0, 'V', 'P', 'N', 0};
    char text[64];
    ValueEntryCurrentText(kAttrAddressOrPool, {pool, sizeof pool}, text, sizeof text);
    EXPECT_STREQ(text, "VPN");
    EXPECT_TRUE(ValueEntryIsPool(kAttrAddressOrPool, {pool, sizeof pool}));
    // A pool does not come back through the edit: its shown name is handed in as the chosen pool
    // with the box checked, and the edit is left empty.
    const Parsed p = Parse(Attr(kAttrAddressOrPool), "", true, text);
    ASSERT_EQ(p.item.header.length, sizeof pool);
    EXPECT_EQ(std::memcmp(p.item.data, pool, sizeof pool), 0);
}

TEST(ValueEntryRules, CurrentTextsRoundTripInUtc) { ExpectRoundTrips("UTC"); }

TEST(ValueEntryRules, CurrentTextsRoundTripWithDaylightSavingTime) {
    // Has to be set before the helper runs and stay alive to the end of the test, as the check of
    // the shown summer date depends on it too.
    ZoneGuard zone("EST5EDT");
    ExpectRoundTrips("EST5EDT");
    // The summer date is shown in daylight time.
    const u8 summer[] = {0x80, 0x15, 0x5e, 0x39};
    char text[64];
    ValueEntryCurrentText(kAttrDate, {summer, 4}, text, sizeof text);
    // The value is 16:00 UTC. Daylight time in this zone is four hours behind UTC, which gives
    // 12:00; standard time would have shown 11:00.
    EXPECT_STREQ(text, "2000/7/1 12:00:00");
}

TEST(ValueEntryRules, CurrentTextsRoundTripEastOfUtcWithoutDaylightSavingTime) {
    // In this notation a positive offset lies west of UTC, so -1 means one hour east.
    ZoneGuard zone("XXX-1");
    ExpectRoundTrips("XXX-1");
    // The first second of 1970 is 01:00 here, and reads back.
    const u8 epoch[] = {0, 0, 0, 0};
    char text[64];
    ValueEntryCurrentText(kAttrDate, {epoch, 4}, text, sizeof text);
    EXPECT_STREQ(text, "1970/1/1 01:00:00");
    // The date is accepted because its local year is 1970. West of UTC the same stored 0 shows a
    // 1969 time, which the parse refuses when typed.
    const Parsed p = Parse(Attr(kAttrDate), text);
    ASSERT_TRUE(p.result.ok);
    EXPECT_EQ(Hex(p.item), "00 00 00 00");
}

// An instance of attr holding data.
AttributeItem Stored(const DictAttr& attr, const std::vector<u8>& data) {
    // Writes the bytes directly instead of parsing a text, so a test can set up values the entry
    // itself would not produce, such as a one-byte number stored in two bytes. data must fit into
    // item.data.
    AttributeItem item = AttrNewInstance(attr);
    std::memcpy(item.data, data.data(), data.size());
    item.header.length = u16(data.size());
    return item;
}

// The Change dialog's reading: stored is the value the entry was set up with.
Parsed ParseCurrent(const DictAttr& attr, const AttributeItem& stored, const char* text, bool pool = false,
                    const char* chosen = nullptr) {
    // Asking for the new-value form makes no difference here, because the parse uses the form's
    // control and pools and not its prompt.
    ValueEntryInput in = {&attr, ValueEntryFormFor(attr, kAttrListReturn, false), chosen, pool, chosen, text};
    const AttrValue current = AttrItemValue(&stored);
    // The input keeps a pointer to this local, so it has to outlive the parse call.
    in.current = &current;
    Parsed p;
    // The item starts as a copy of the stored value, as the parse expects when current is set:
    // keeping the value means not touching the item.
    p.item = stored;
    int resolves = 0;
    p.result = ValueEntryParseInput(in, nullptr, FakeResolve, &resolves, &p.item);
    return p;
}

// Stored values whose text the entry refuses, or reads back to other bytes:
// while the edit still shows that text, an OK keeps the value as stored;
// typed, the same text is read as any other.
TEST(ValueEntryRules, AnUntouchedCurrentValueIsKeptAsStored) {
    // Each row fails to read back for its own reason. The text "a " loses its blank and would be
    // stored as "a" with length 2 instead of 3; the number shows only its first byte, 255, and
    // would come back with length 1 instead of 2.
    struct Case {
        const char* what;
        const char* zone;
        u32 type;
        std::vector<u8> data;
        const char* shown;
    } const cases[] = {
        {"a date of 0 west of UTC: 1969 there", "EST5EDT", kAttrDate, {0, 0, 0, 0}, "1969/12/31 19:00:00"},
        {"a date of 0 far west of UTC", "XXX11", kAttrDate, {0, 0, 0, 0}, "1969/12/31 13:00:00"},
        {"a date after 2036", "UTC", kAttrDate, {0x40, 0x2c, 0xf6, 0x7e}, "2037/7/1 12:00:00"},
        {"a text ending in a blank", "UTC", kAttrText, {'a', ' ', 0}, "a "},
        {"a one-byte number stored in two bytes", "UTC", kAttrDecimal8, {0xff, 0x01}, "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneGuard zone(c.zone);
        const DictAttr attr = Attr(c.type);
        const AttributeItem stored = Stored(attr, c.data);
        char text[64];
        ValueEntryCurrentText(c.type, AttrItemValue(&stored), text, sizeof text);
        // Stops the row if the shown text is not the expected one, since the checks below only
        // mean something for exactly this text.
        ASSERT_STREQ(text, c.shown);
        const Parsed typed = Parse(attr, text);
        // Either outcome will do, a refusal or other bytes. This proves that the row needs the
        // shortcut: if the text read back to the stored value, keeping it would show nothing.
        EXPECT_FALSE(typed.result.ok && Hex(typed.item) == Hex(stored)) << "typed, the text is not the stored value";
        const Parsed kept = ParseCurrent(attr, stored, text);
        ASSERT_TRUE(kept.result.ok);
        EXPECT_EQ(Hex(kept.item), Hex(stored));
        // A text that differs by a blank is read.
        const Parsed changed = ParseCurrent(attr, stored, (std::string(text) + " x").c_str());
        EXPECT_FALSE(changed.result.ok && Hex(changed.item) == Hex(stored));
    }
}

TEST(ValueEntryRules, AnUntouchedDateInTheRepeatedHourKeepsWhichOfTheTwoItIs) {
    ZoneGuard zone("EST5EDT");
    // 2000-10-29 01:30 is 05:30 UTC in summer time and 06:30 UTC in winter
    // time: the text is the same, and a typed one reads as one of them.
    const DictAttr attr = Attr(kAttrDate);
    const Parsed typed = Parse(attr, "2000/10/29 01:30:00");
    ASSERT_TRUE(typed.result.ok);
    // The two values are 0x39FBB5D8 and 0x39FBC3E8, 3600 seconds apart, and both show as 01:30.
    const u8 summer[] = {0xd8, 0xb5, 0xfb, 0x39}, winter[] = {0xe8, 0xc3, 0xfb, 0x39};
    // Which of the two a typed 01:30 becomes is left to the platform, so the test finds out first
    // and accepts either.
    const bool readAsSummer = std::memcmp(typed.item.data, summer, 4) == 0;
    ASSERT_TRUE(readAsSummer || std::memcmp(typed.item.data, winter, 4) == 0) << Hex(typed.item);
    // Storing the one that typing does not give makes the test sharp: if the untouched text were
    // parsed after all, the value would move by an hour.
    const u8* other = readAsSummer ? winter : summer;
    // The two pointers select the vector's range constructor and copy the four bytes between them.
    const AttributeItem stored = Stored(attr, {other, other + 4});
    char text[64];
    ValueEntryCurrentText(kAttrDate, AttrItemValue(&stored), text, sizeof text);
    ASSERT_STREQ(text, "2000/10/29 01:30:00");
    const Parsed kept = ParseCurrent(attr, stored, text);
    ASSERT_TRUE(kept.result.ok);
    EXPECT_EQ(Hex(kept.item), Hex(stored));
}

TEST(ValueEntryRules, AnUntouchedAddressIsReadWhenThePoolBoxIsChecked) {
    const DictAttr attr = Attr(kAttrAddressOrPool);
    const AttributeItem stored = Stored(attr, {0, 0, 0, 0, 3, 2, 1, 10});
    // The text equals the current value, which would normally keep it. The pool box is tested
    // before that comparison, so the choice of a pool wins over an untouched edit.
    const Parsed p = ParseCurrent(attr, stored, "10.1.2.3", true, "VPN");
    ASSERT_TRUE(p.result.ok);
    EXPECT_EQ(Hex(p.item), "01 00 00 00 56 50 4e 00") << "the pool chosen";
}

TEST(ValueEntryRules, CurrentTextsOfEachType) {
    // Several rows store more bytes than their type shows: the 16-bit hex value has three bytes
    // and only the low two appear. A network number is padded to eight upper-case digits, while
    // the hex types are lower-case and unpadded.
    struct Case {
        u32 type;
        std::vector<u8> data;
        const char* text;
    } cases[] = {
        {kAttrInteger, {0x2a, 0, 0, 0}, "42"},
        {kAttrDecimal8, {0xff, 0x01}, "255"},  // one byte counts
        {kAttrHex16, {0xcd, 0xab, 0x01}, "abcd"},
        {kAttrHex32, {0xef, 0xbe, 0xad, 0xde}, "deadbeef"},
        {kAttrAddress, {3, 2, 1, 10}, "10.1.2.3"},
        {kAttrOctets, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e}, "0a1b2c3d 4e"},
        {kAttrAddressOrPool, {0, 0, 0, 0, 3, 2, 1, 10}, "10.1.2.3"},
        {kAttrIpxOrPool, {0, 0, 0, 0, 0xcd, 0xab, 0, 0}, "0000ABCD"},
        {kAttrDate, {0x25, 0xc0, 0x6e, 0x38}, "2000/1/2 03:04:05"},
        {kAttrNoValue, {}, ""},
        {6, {1, 2}, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that the rows expecting "" prove that the function writes an empty
        // text and does not just leave the buffer alone.
        char text[64] = "untouched";
        ValueEntryCurrentText(c.type, {c.data.data(), u32(c.data.size())}, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.type;
    }
    // Room for four characters and the NUL. The full text would be "01020304 0506", so the cut
    // falls after the second byte and the result is still terminated.
    char small[5];
    const u8 octets[] = {1, 2, 3, 4, 5, 6};
    ValueEntryCurrentText(kAttrOctets, {octets, 6}, small, sizeof small);
    EXPECT_STREQ(small, "0102");
}

}  // namespace
