// The ".rif" writer: the text form of every value type, property lines in
// both forms and the limits of a line and a value, the failed write, and
// the fixed tables of class names and forms.
#include "rif/rifwriter.h"

#include <gtest/gtest.h>

#include <string>

#include "model/attrvalue.h"
#include "rif/rifforms.h"
#include "shared/transferlog.h"
#include "testing/transfer_fixture.h"

namespace {

// Checks the writer from the outside: the text of stored attribute values, the exact bytes of
// finished lines, the limits, a failing output, and the tables about classes and properties. Item
// builds the stored instances that the RifFormatValue tests use. The writer tests share a fixture
// that opens the export log and collects output in memory, so both the bytes and the count of
// logged errors can be compared.
AttributeItem Item(u16 type, const std::string& data, u16 flags = 0x21, const char* name = "X") {
    AttributeItem item{};
    std::snprintf(item.name, sizeof item.name, "%s", name);
    item.header = {type, u16(data.size()), flags};
    std::memcpy(item.data, data.data(), data.size() < 256 ? data.size() : 256);
    return item;
}

// One row of the table below. The item is held by value, so rows can be built in place or copied
// from a prepared item.
struct FormCase {
    const char* what;
    AttributeItem item;
    int text;  // 1 text form, 0 hex form
    const char* expected;
};

TEST(RifFormatValue, EveryTypeHasItsTextForm) {
    TestDictionary dict;
    dict.Attr("Service-Type", 6, 1).Value("Service-Type", "Framed-User", 2);
    // The explicit length 4 matters: a std::string made from the bare literal would stop at the
    // first zero byte. The bytes are read low byte first, so 02 00 00 00 is the number 2.
    AttributeItem named = Item(1, std::string("\x02\0\0\0", 4), 0x11, "Service-Type");
    std::snprintf(named.valueName, sizeof named.valueName, "Framed-User");
    // Keeps the value name and changes only the attribute name. The dictionary has no "Other", so
    // the text is "#Framed-User" without the bracketed number.
    AttributeItem namedNoValues = named;
    std::snprintf(namedNoValues.name, sizeof namedNoValues.name, "Other");
    // Numbers are stored low byte first: DC 05 00 00 is 0x05DC, or 1500, and 80 43 6D 38 is
    // 0x386D4380, or 946684800. In the pool types a first number of 0 selects the address or
    // network after it, written with "^"; any other first number selects the pool name. Rows that
    // expect 0 also expect an empty text, because the buffer is cleared before the form is chosen.
    const FormCase cases[] = {
        {"text", Item(0, std::string("std.ppp\0", 8)), 1, "std.ppp"},
        {"text with padding", Item(16, std::string("ab\0\0\0", 5)), 1, "ab"},
        {"empty text", Item(0, std::string("\0", 1)), 1, ""},
        {"text without NUL", Item(0, "abc"), 1, "abc"},
        {"text holding CR LF", Item(0, std::string("a\r\nb\0", 5)), 0, ""},
        {"text holding LF", Item(16, std::string("a\nb", 3)), 0, ""},
        {"text going on after a NUL", Item(0, std::string("a\0b\0", 4)), 0, ""},
        {"integer", Item(1, std::string("\xdc\x05\0\0", 4)), 1, "1500"},
        {"large integer as %ld", Item(1, "\xff\xff\xff\xff"), 1, "-1"},
        {"one-byte integer", Item(11, "\x2a"), 1, "42"},
        {"two-byte integer, missing bytes 0", Item(15, "\x01"), 1, "1"},
        {"date", Item(19, "\x80\x43\x6d\x38"), 1, "946684800"},
        {"address", Item(2, std::string("\x01\0\0\x0a", 4)), 1, "10.0.0.1"},
        {"octets", Item(10, "\x01\x02\x03\x04\x05\x06"), 1, "01020304 0506"},
        {"no octets: the empty hex form", Item(10, ""), 0, ""},
        {"no value", Item(17, ""), 1, ""},
        {"address or pool: address", Item(18, std::string("\0\0\0\0\x05\0\0\x0a", 8)), 1, "^10.0.0.5"},
        {"address or pool: pool", Item(18, std::string("\x01\0\0\0DIALUP\0", 11)), 1, "DIALUP"},
        {"address or pool: pool name with CR", Item(18, std::string("\x01\0\0\0A\rB\0", 8)), 0, ""},
        {"address or pool: pool name beginning with ^", Item(18, std::string("\x01\0\0\0^10.0.0.5\0", 14)), 0, ""},
        {"address or pool: pool name with ^ inside", Item(18, std::string("\x01\0\0\0A^B\0", 8)), 1, "A^B"},
        {"IPX or pool: network", Item(20, std::string("\0\0\0\0\xcd\xab\0\0", 8)), 1, "^0000ABCD"},
        {"IPX or pool: pool", Item(20, std::string("\x01\0\0\0NETS\0", 9)), 1, "NETS"},
        {"IPX or pool: pool name beginning with ^", Item(20, std::string("\x01\0\0\0^NETS\0", 10)), 0, ""},
        {"Echo", Item(1, std::string("\x05\0\0\0", 4), 0x29), 0, ""},
        {"Echo without data", Item(0, "", 0x29), 0, ""},
        {"PAP digest", Item(5, std::string(16, 'x')), 0, ""},
        {"masked password", Item(6, std::string(20, 'x')), 0, ""},
        {"type 7", Item(7, "1234"), 0, ""},
        {"type 21", Item(21, "1234"), 0, ""},
        {"named value", named, 1, "#Framed-User[[[00000002]]]"},
        {"named value the dictionary lacks", namedNoValues, 1, "#Framed-User"},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        char text[kRifValueTextSize];
        // Fills the buffer with a non-zero byte, so that the check of the last byte below fails if
        // RifFormatValue clears only a part.
        std::memset(text, 'Z', sizeof text);
        EXPECT_EQ(RifFormatValue(&c.item, dict.attrs, text, sizeof text), c.text);
        EXPECT_STREQ(text, c.expected);
        EXPECT_EQ(text[sizeof text - 1], '\0') << "the whole buffer is cleared";
    }
}

// The dictionary says type 2 and the item says type 1 for the same attribute. The item has no
// value name, so the dictionary is not consulted and the bytes 05 00 00 00 become "5".
TEST(RifFormatValue, TheStoredTypeChoosesTheFormNeverTheDictionarys) {
    TestDictionary dict;
    dict.Attr("Framed-IP-Address", 8, 2);
    const AttributeItem item = Item(1, std::string("\x05\0\0\0", 4), 0x21, "Framed-IP-Address");
    char text[kRifValueTextSize];
    EXPECT_EQ(RifFormatValue(&item, dict.attrs, text, sizeof text), 1);
    EXPECT_STREQ(text, "5") << "as the bracket's type 1, not as an address";
}

TEST(RifFormatValue, LongOctetsFitTheTextBuffer) {
    const AttributeItem item = Item(10, std::string(253, '\xab'));
    char text[kRifValueTextSize];
    // A null dictionary is allowed here because it is read only for an item with a value name.
    EXPECT_EQ(RifFormatValue(&item, nullptr, text, sizeof text), 1);
    // 253 bytes are 63 groups of four and one byte over. A full group takes 8 digits and a blank,
    // the last byte 2 digits: 63 * 9 + 2 = 569, which fits in 759.
    EXPECT_EQ(std::strlen(text), 63u * 9 + 2);
}

TEST(RifTextNeedsHex, OnlyLineBreaksCtrlZAndBytesAfterTheNul) {
    EXPECT_FALSE(RifTextNeedsHex(reinterpret_cast<const u8*>("abc\0\0"), 5));
    EXPECT_FALSE(RifTextNeedsHex(reinterpret_cast<const u8*>("abc"), 3));
    EXPECT_FALSE(RifTextNeedsHex(reinterpret_cast<const u8*>("a\tb"), 3));
    // Length 3 covers "ab" and the NUL; the CR lies at index 3 and must not be looked at.
    EXPECT_FALSE(RifTextNeedsHex(reinterpret_cast<const u8*>("ab\0\r"), 3)) << "only length bytes count";
    EXPECT_TRUE(RifTextNeedsHex(reinterpret_cast<const u8*>("a\rb"), 3));
    EXPECT_TRUE(RifTextNeedsHex(reinterpret_cast<const u8*>("a\nb"), 3));
    // The literal is split because "b" is a hex digit and would otherwise be taken into the \x1a
    // escape.
    EXPECT_TRUE(RifTextNeedsHex(reinterpret_cast<const u8*>("a\x1a" "b"), 3)) << "a text-mode read ends at Ctrl-Z";
    EXPECT_TRUE(RifTextNeedsHex(reinterpret_cast<const u8*>("a\0b"), 3));
}

// The log must be open before a test runs: TransferLogPrintf drops lines and counts nothing
// without a stream, so the checks of the count would prove nothing. Opening also sets the count
// back to 0 for each test.
class WriterTest : public ::testing::Test {
protected:
    ScratchDirectory dir{"rifwriter"};
    MemoryOutput memory;
    void SetUp() override { ASSERT_EQ(TransferLogOpen(kTransferLogExport, "w.rif"), 0); }
    void TearDown() override { TransferLogClose(kTransferLogExport); }
};

TEST_F(WriterTest, PropertyLinesInTextAndHexForm) {
    const u8 bytes[] = {0x0a, 0x00, 0x00, 0x01};
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "IPAddress", bytes, 4, 2, 0), 0);
    // The length 12 is used only for the 256-byte check in text form. The value ends at its NUL,
    // so "tail" is not written.
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "Product", reinterpret_cast<const u8*>("Generic\0tail"), 12, 2, 1), 0);
    // An empty value in hex form still gets its "^=".
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "Empty", bytes, 0, 2, 0), 0);
    EXPECT_EQ(RifWriteLine(&memory.out, 0, "Client"), 0);
    EXPECT_EQ(RifWriteLine(&memory.out, 1, "NAS1"), 0);
    // Three pieces make one line here: 3 levels give 6 blanks, then the text, then CR LF.
    EXPECT_EQ(RifWriteIndent(&memory.out, 3), 0);
    EXPECT_EQ(RifWriteText(&memory.out, "x"), 0);
    EXPECT_EQ(RifWriteLineEnd(&memory.out), 0);
    EXPECT_EQ(memory.bytes,
              "    IPAddress^=0A000001\r\n"
              "    Product=Generic\r\n"
              "    Empty^=\r\n"
              "Client\r\n"
              "  NAS1\r\n"
              "      x\r\n");
    EXPECT_EQ(TransferLogCount(kTransferLogExport), 0);
}

TEST_F(WriterTest, ValuesOver256BytesAndLinesOver611CharactersAreRefusedUnwritten) {
    const std::string v256(256, '\x11'), v257(257, '\x11');
    const u8* b256 = reinterpret_cast<const u8*>(v256.data());
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "P", b256, 256, 2, 0), 0) << "4 + 1 + 2 + 512 characters";
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "P", reinterpret_cast<const u8*>(v257.data()), 257, 2, 0),
              kRifValueTooLong);
    // The name has 94 characters, so the line would be 4 + 94 + 2 + 512 = 612, one over the limit,
    // although the value itself is allowed.
    const std::string longName(611 - 4 - 2 - 512 + 1, 'N');
    EXPECT_EQ(RifWritePropertyLine(&memory.out, longName.c_str(), b256, 256, 2, 0), kRifLineTooLong);
    // 605 characters fill the line exactly: 4 blanks, "P", "=" and the text make 611. The length
    // passed is just 5, which shows that the text form measures the string itself.
    const std::string text(611 - 4 - 2, 't');
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "P", reinterpret_cast<const u8*>(text.c_str()), 5, 2, 1), 0);
    const std::string longer = text + "t";
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "P", reinterpret_cast<const u8*>(longer.c_str()), 5, 2, 1),
              kRifLineTooLong);
    // One level is 2 blanks, so 609 characters reach 611 and 610 go past it.
    EXPECT_EQ(RifWriteLine(&memory.out, 1, std::string(609, 'o').c_str()), 0);
    EXPECT_EQ(RifWriteLine(&memory.out, 1, std::string(610, 'o').c_str()), kRifLineTooLong);
    // Only the three accepted lines are in memory, 521 + 613 + 613 bytes; a refused line must not
    // leave even its indent.
    EXPECT_EQ(memory.bytes.size(), (4 + 1 + 2 + 512 + 2) + (611 + 2) + (611 + 2));
    EXPECT_EQ(TransferLogCount(kTransferLogExport), 0) << "the caller logs what was refused";
}

TEST_F(WriterTest, AShortWriteIsLoggedAndGives110) {
    // "Radius" takes 6 of the 8 bytes. "Client" with its CR LF needs 8 more, so that write and the
    // next fall short.
    memory.failAfter = 8;
    EXPECT_EQ(RifWriteText(&memory.out, "Radius"), 0);
    EXPECT_EQ(RifWriteLine(&memory.out, 0, "Client"), kRifWriteFailed);
    EXPECT_EQ(RifWritePropertyLine(&memory.out, "Product", reinterpret_cast<const u8*>("x"), 2, 2, 1), kRifWriteFailed);
    EXPECT_EQ(TransferLogCount(kTransferLogExport), 2);
    // Closing writes the summary and flushes the file, so the log can be read whole.
    TransferLogClose(kTransferLogExport);
    const std::string log = ReadWholeFile(dir.File("export.log"));
    // The header line is formatted with CR LF and its LF is translated again, hence CR CR LF. The
    // error lines end in a plain LF and come out as CR LF.
    EXPECT_NE(log.find("'w.rif'\r\r\nError: Unable to write to file\r\nError: Unable to write to file\r\n2 Export"),
              std::string::npos)
        << log;
    TransferLogOpen(kTransferLogExport, "w.rif");
}

// The class marker, "++", a letter and "-", is dropped from the name; a name without it comes back
// unchanged, and so does "++", which is too short to hold one.
TEST(RifForms, ClassHeaderNames) {
    EXPECT_STREQ(RifClassHeaderName("++b-Native-User"), "Native-User");
    EXPECT_STREQ(RifClassHeaderName("++a-Profile"), "Profile");
    EXPECT_STREQ(RifClassHeaderName("Client"), "Client");
    EXPECT_STREQ(RifClassHeaderName("IPX-Addr-Pool"), "IPX-Addr-Pool");
    EXPECT_STREQ(RifClassHeaderName("++"), "++");
}

// No row is both text and attribute, and several are neither. Leading hyphens do not decide: in
// "++p-Tunnel" three names with them are no attributes, while "Tunnel-Type" is one.
TEST(RifForms, WhichPropertyTakesWhichForm) {
    struct Case {
        const char* className;
        const char* property;
        int text;
        int attribute;
    };
    const Case cases[] = {
        {"++a-Profile", "Session-Timeout", 0, 1},
        {"++a-Profile", "--Anything", 0, 1},
        {"++p-Tunnel", "--Tunnel-Description", 0, 0},
        {"++p-Tunnel", "--Tunnel-Usage-Limit", 0, 0},
        {"++p-Tunnel", "--Tunnel-DNIS-List", 0, 0},
        {"++p-Tunnel", "Tunnel-Type", 0, 1},
        {"++b-Native-User", "--User-Usage-Limit", 0, 0},
        {"++b-Native-User", "--Password", 0, 1},
        {"++u-TACACS+-Suffix", "--User-Profile", 0, 1},
        {"++l-Proxy", "Retry-Count", 0, 0},
        {"Messages", "Message-Text", 1, 0},
        {"Client", "Product", 1, 0},
        {"Client", "IPAddress", 0, 0},
        {"IP-Addr-Pool", "Addr-Pool-Desc", 1, 0},
        {"IPX-Addr-Pool", "Addr-Pool-Desc", 1, 0},
        {"IP-Addr-Pool", "Addr-Pool-Ranges", 0, 0},
        {"Policy", "Log-Max-Days", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.property);
        EXPECT_EQ(RifIsTextProperty(c.className, "O", c.property), c.text);
        EXPECT_EQ(RifIsAttributeProperty(c.className, "O", c.property), c.attribute);
    }
}

// A letter counts only together with its class: "K" fits "++h-NT-Domain-User" but not
// "++b-Native-User". Letter 0 does not match "Client".
TEST(RifForms, LettersBelongToTheirClass) {
    EXPECT_TRUE(RifLetterMatchesClass("++b-Native-User", 'E'));
    EXPECT_TRUE(RifLetterMatchesClass("++h-NT-Domain-User", 'K'));
    EXPECT_FALSE(RifLetterMatchesClass("++b-Native-User", 'K'));
    EXPECT_TRUE(RifLetterMatchesClass("IPX-Addr-Pool", 'S'));
    EXPECT_FALSE(RifLetterMatchesClass("IP-Addr-Pool", 'S'));
    EXPECT_FALSE(RifLetterMatchesClass("Client", 0));
}

}  // namespace
