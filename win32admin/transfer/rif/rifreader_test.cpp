// The ".rif" reader over files in memory: lines and their ends (LF, CR LF
// and CR, in any block size), levels, the "=" and "^=" forms, attribute
// lines by type, named values, the class match and the logged errors.
#include "rif/rifreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resource.h"
#include "rif/rifforms.h"
#include "shared/transferlog.h"
#include "testing/transfer_fixture.h"

namespace {

const std::string kHeader = "Radius Import Export Version 1.0\n";

struct Parsed {
    u16 level;
    std::string name;
    bool hasValue;
    std::string value;  // valueLength bytes of the value, or of the entry block for an attribute line
    u16 length;
    bool attribute;
    u32 lineNo;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
    return text;
}

// The reader on an import.log of its own; the counts start at 0.
class ReaderTest : public ::testing::Test {
protected:
    ScratchDirectory dir{"rifreader"};
    void SetUp() override {
        gImportErrorCount = gImportWarningCount = 0;
        ASSERT_EQ(TransferLogOpen(kTransferLogImport, "test.rif"), 0);
    }
    void TearDown() override { TransferLogClose(kTransferLogImport); }

    // Every line after the header, as RifParseLine leaves it.
    std::vector<Parsed> ParseAll(const std::string& file, int scanOnly = 0, const DictValueTable* values = nullptr,
                                 size_t chunk = 4096) {
        MemoryInput input;
        input.bytes = file;
        input.chunk = chunk;
        reader = RifReader{};
        reader.input = input.in;
        reader.values = values;
        RifReaderRewind(&reader);
        RifReadLine(&reader);
        std::vector<Parsed> out;
        while (RifReadLine(&reader)) {
            RifUpdateLevel(&reader);
            RifParseLine(&reader, scanOnly);
            const RifLevel& l = reader.levels[reader.level];
            Parsed p{reader.level, l.name, l.value != nullptr, "", l.valueLength, reader.attributeLine,
                     reader.lineCounter};
            if (reader.attributeLine) p.value.assign(reinterpret_cast<const char*>(reader.entry), l.valueLength);
            else if (l.value) p.value.assign(l.value, l.valueLength);
            out.push_back(p);
        }
        return out;
    }
    // The one property line's result, under a profile.
    Parsed One(const std::string& line, int scanOnly = 0, const DictValueTable* values = nullptr) {
        const auto all = ParseAll(kHeader + "Profile\n  P\n" + line + "\n", scanOnly, values);
        EXPECT_EQ(all.size(), 3u);
        return all.size() == 3 ? all[2] : Parsed{};
    }
    // What the reader logged since the log was opened (the heading left out).
    std::string Logged() {
        TransferLogClose(kTransferLogImport);
        std::string log = ReadWholeFile(dir.File("import.log"));
        TransferLogOpen(kTransferLogImport, "test.rif");
        const size_t start = log.find("\r\r\n", log.rfind("Importing data")) + 3;
        const size_t summary = log.rfind('\n', log.rfind(" Import Errors logged")) + 1;
        return log.substr(start, summary - start);
    }
    RifReader reader{};
};

// ---- Lines and levels ----

const std::string kSample = kHeader +
                            "Messages\n"
                            "  Default-Reject-Msg\n"
                            "\n"
                            "    Message-Text=a=b\n"
                            "Client\n"
                            "  NAS1\n"
                            "    IPAddress^=0A0b1\n"
                            "Profile\n"
                            "  DIALUP\n"
                            "    Session-Timeout [[[0000 0021 0001]]]=1500";  // no line end

struct LineEnd {
    const char* name;
    const char* end;
    bool counted;  // LFs number the lines
};

TEST_F(ReaderTest, LfCrLfAndCrFilesParseAlikeInAnyBlockSize) {
    const LineEnd ends[] = {{"LF", "\n", true}, {"CR LF", "\r\n", true}, {"CR", "\r", false}};
    for (const LineEnd& end : ends) {
        for (size_t chunk : {size_t(1), size_t(3), size_t(256), size_t(4096)}) {
            SCOPED_TRACE(std::string(end.name) + " in blocks of " + std::to_string(chunk));
            const auto p = ParseAll(Replace(kSample, "\n", end.end), 0, nullptr, chunk);
            ASSERT_EQ(p.size(), 9u);
            const u16 levels[] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
            const u32 lines[] = {2, 3, 5, 6, 7, 8, 9, 10, 10};  // the last line has no LF of its own
            for (size_t i = 0; i < p.size(); ++i) {
                EXPECT_EQ(p[i].level, levels[i]) << i;
                EXPECT_EQ(p[i].lineNo, end.counted ? lines[i] : 0u) << i;
            }
            EXPECT_EQ(p[0].name, "Messages");
            EXPECT_FALSE(p[0].hasValue);
            EXPECT_EQ(p[1].name, "Default-Reject-Msg");
            EXPECT_EQ(p[2].name, "Message-Text");
            EXPECT_EQ(p[2].value, std::string("a=b\0", 4));
            EXPECT_EQ(p[2].length, 4);
            EXPECT_EQ(p[5].name, "IPAddress");
            EXPECT_EQ(HexOf(p[5].value), "0a 0b") << "pairs in either case, the odd last digit dropped";
            EXPECT_TRUE(p[8].attribute);
            EXPECT_EQ(p[8].name, "Session-Timeout");
            EXPECT_EQ(HexOf(p[8].value), "01 00 00 00 01 00 04 00 21 00 dc 05 00 00");
            EXPECT_EQ(p[8].length, 14);
        }
    }
    EXPECT_EQ(gImportErrorCount, 0);
    EXPECT_EQ(Logged(), "");
}

TEST_F(ReaderTest, LineNumbersNameTheLineInErrors) {
    const std::string file = kHeader + "Profile\n\n  P\n    Lonely\n";
    ParseAll(file);
    ParseAll(Replace(file, "\n", "\r\n"));
    EXPECT_EQ(Logged(), "Syntax Error: Line No. 5  Property = 'Lonely' \r\r\n"
                        "Syntax Error: Line No. 5  Property = 'Lonely' \r\r\n");
    EXPECT_EQ(gImportErrorCount, 2);
}

TEST_F(ReaderTest, ALongLineKeepsItsFirst611CharactersAndIsAnError) {
    const std::string name = "Filter-Id [[[0000 0021 0000]]]=";
    const std::string longLine = "    " + name + std::string(700 - 4 - name.size(), 'x');
    const auto p = ParseAll(kHeader + "Profile\n  P\n" + longLine + "\n    Idle-Timeout [[[0000 0021 0001]]]=5\n");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2].length, 10 + (611 - 4 - name.size()) + 1) << "the value as cut";
    EXPECT_EQ(p[3].name, "Idle-Timeout");
    EXPECT_EQ(HexOf(p[3].value), "01 00 00 00 01 00 04 00 21 00 05 00 00 00");
    EXPECT_EQ(Logged(), "Syntax Error: Line No. 4  Line longer than 611 characters - Property = 'Filter-Id [[[0000 "
                        "0021 0000]]]' \r\r\n");
    EXPECT_EQ(gImportErrorCount, 1);
}

TEST_F(ReaderTest, LevelsFollowTheLearnedWidths) {
    struct Case {
        const char* name;
        std::string lines;
        std::vector<u16> levels;
    };
    const Case cases[] = {
        {"0, 4, 4, 2", "A\n    B\n    C\n  D\n", {0, 1, 1, 0}},
        {"writer's 0, 2, 4", "A\n  B\n    C\n  D\nE\n", {0, 1, 2, 1, 0}},
        {"deeper than level 3 stays at 3", "A\n B\n  C\n   D\n    E\n  F\n", {0, 1, 2, 3, 3, 2}},
        {"a TAB is no indentation", "A\n\tB\n  C\n", {0, 0, 1}},
        {"between two open widths joins the shallower", "A\n  B\n      C\n    D\n", {0, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = ParseAll(kHeader + c.lines);
        std::vector<u16> levels;
        for (const Parsed& line : p) levels.push_back(line.level);
        EXPECT_EQ(levels, c.levels);
    }
    const auto tab = ParseAll(kHeader + "A\n  \tname=1\n");
    EXPECT_EQ(tab[1].name, "\tname");
}

TEST_F(ReaderTest, ValuesInTextAndHexForm) {
    struct Case {
        const char* line;
        const char* name;
        bool hasValue;
        std::string value;
    };
    const Case cases[] = {
        {"    Message-Text=a=b", "Message-Text", true, std::string("a=b\0", 4)},
        {"    Product=", "Product", true, std::string("\0", 1)},
        {"    =orphan", "", true, std::string("orphan\0", 7)},
        {"    IPAddress^=0A000001", "IPAddress", true, std::string("\x0a\x00\x00\x01", 4)},
        {"    IPAddress^=0a0B", "IPAddress", true, "\x0a\x0b"},
        {"    IPAddress^=0AZZ01", "IPAddress", true, "\x0a"},
        {"    IPAddress^=", "IPAddress", true, ""},
        {"    Weird^x=1", "Weird^x", true, std::string("1\0", 2)},
        {"    Caret^^=686900", "Caret^", true, std::string("hi\0", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Parsed p = ParseAll(kHeader + "Client\n  C\n" + c.line + "\n")[2];
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.hasValue, c.hasValue);
        EXPECT_EQ(HexOf(p.value), HexOf(c.value));
        EXPECT_EQ(p.length, c.value.size());
        EXPECT_FALSE(p.attribute);
    }
    EXPECT_EQ(gImportErrorCount, 0);
}

TEST_F(ReaderTest, LinesWithoutEqualsAreErrorsOnlyWherePropertiesAndAccessEntriesGo) {
    const auto p = ParseAll(kHeader + "Client\n  NAS=ONE\n    Lonely\nAccess\n    User=DOMAIN\\admin\n    Nobody\n");
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[1].name, "NAS");
    EXPECT_FALSE(p[2].hasValue);
    EXPECT_EQ(p[2].length, 0) << "no stale length from an earlier line";
    EXPECT_EQ(p[4].level, 1);
    EXPECT_EQ(p[4].name, "User");
    EXPECT_EQ(p[4].value, std::string("DOMAIN\\admin\0", 13));
    EXPECT_EQ(Logged(), "Syntax Error: Line No. 4  Property = 'Lonely' \r\r\n"
                        "Syntax Error: Line No. 7  Property = 'Nobody' \r\r\n");
    EXPECT_EQ(gImportErrorCount, 2);
}

TEST_F(ReaderTest, ObjectNamesNoObjectMayTakeAreErrors) {
    struct Case {
        const char* what;
        std::string lines;  // after the header
        std::string log;
    };
    const std::string longest(253, 'n'), tooLong(254, 'n');
    const Case cases[] = {
        {"the scratch object's name", "Profile\n  abcdefghijklmnopqrstuvwxyz\n",
         "Error: Reserved object name not imported - Line No. 3  Class = 'Profile' Object = "
         "'abcdefghijklmnopqrstuvwxyz'\r\r\n"},
        {"in upper case, under a class whose names are not upper-cased",
         "Messages\n  ABCDEFGHIJKLMNOPQRSTUVWXYZ\n    Message-Text=x\n",
         "Error: Reserved object name not imported - Line No. 3  Class = 'Messages' Object = "
         "'ABCDEFGHIJKLMNOPQRSTUVWXYZ'\r\r\n"},
        {"names that only begin or end like it", "User\n  abcdefghijklmnopqrstuvwxy\n  Xabcdefghijklmnopqrstuvwxyz\n",
         ""},
        {"an account of that name in the Access section", "Access\n    User=abcdefghijklmnopqrstuvwxyz\n", ""},
        {"253 characters", "Profile\n  " + longest + "\n", ""},
        {"254 characters", "Profile\n  " + tooLong + "\n",
         "Error: Object name over 253 characters not imported - Line No. 3  Class = 'Profile' Object = '" +
             std::string(64, 'n') + "'\r\r\n"},
        {"the name before an \"=\" counts", "Client\n  " + longest + "=" + tooLong + "\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gImportErrorCount = 0;
        ParseAll(kHeader + c.lines);
        EXPECT_EQ(Logged(), c.log);
        EXPECT_EQ(gImportErrorCount, c.log.empty() ? 0 : 1);
    }
}

// ---- Attribute lines ----

struct AttrCase {
    std::string line;
    std::string entry;  // the one-instance value, hex
    std::string log;    // "" for none; %d stands for the line number 4
    u16 errors;
    u16 warnings;
};

std::string WithLineNumber(const std::string& log) { return Replace(log, "%d", "4"); }

// count 1, w1 0, the instance header {type, length, flags 0x21} and the
// data bytes (a masked password's salt among them, not in its length).
std::string Entry(const char* type, unsigned length, const std::string& data) {
    char head[64];
    std::snprintf(head, sizeof head, "01 00 00 00 %s 00 %02x 00 21 00", type, length);
    return std::string(head) + " " + HexOf(data);
}

// Values one byte within and one byte over the most an instance holds (253).
const std::string kText252(252, 't'), kText253(253, 't');
const std::string kBytes253(253, '\xab'), kBytes254(254, '\xab');
std::string HexDigits(const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", b);
        out += pair;
    }
    return out;
}
const char kOverHeld[] = "Error: Attribute value over 253 bytes not imported - Line No. %d  Class = 'Profile' Object = "
                         "'P' Property = 'X'\r\r\n";

class AttrLineTest : public ReaderTest {
public:
    using ReaderTest::Logged;
    using ReaderTest::One;
};

void RunAttrCases(AttrLineTest* t, const std::vector<AttrCase>& cases, int scanOnly, const DictValueTable* values) {
    for (const AttrCase& c : cases) {
        SCOPED_TRACE(c.line);
        gImportErrorCount = gImportWarningCount = 0;
        const Parsed p = t->One(c.line, scanOnly, values);
        EXPECT_TRUE(p.attribute);
        EXPECT_EQ(HexOf(p.value), c.entry);
        EXPECT_EQ(t->Logged(), WithLineNumber(c.log));
        EXPECT_EQ(gImportErrorCount, c.errors);
        EXPECT_EQ(gImportWarningCount, c.warnings);
    }
}

TEST_F(AttrLineTest, ValuesConvertByTheBracketsType) {
    RunAttrCases(this,
                 {
                     {"    Session-Timeout [[[0000 0021 0001]]]=1500", "01 00 00 00 01 00 04 00 21 00 dc 05 00 00", "", 0, 0},
                     {"    Session-Timeout [[[0003 0011 0001]]]=-1", "01 00 03 00 01 00 04 00 11 00 ff ff ff ff", "", 0, 0},
                     {"    X [[[0 21 1]]]=2147483647", "01 00 00 00 01 00 04 00 21 00 ff ff ff 7f", "", 0, 0},
                     {"    X [[[0 21 1]]]=-2147483648", "01 00 00 00 01 00 04 00 21 00 00 00 00 80", "", 0, 0},
                     {"    X [[[0 21 1]]]^=0102", "01 00 00 00 01 00 04 00 21 00 01 02 00 00", "", 0, 0},
                     {"    X [[[0 21 000b]]]=300", "01 00 00 00 0b 00 01 00 21 00 2c", "", 0, 0},
                     {"    X [[[0 21 000c]]]=300", "01 00 00 00 0c 00 02 00 21 00 2c 01", "", 0, 0},
                     {"    X [[[0 21 000d]]]=300", "01 00 00 00 0d 00 04 00 21 00 2c 01 00 00", "", 0, 0},
                     {"    X [[[0 21 000e]]]=7", "01 00 00 00 0e 00 01 00 21 00 07", "", 0, 0},
                     {"    X [[[0 21 000f]]]=7", "01 00 00 00 0f 00 02 00 21 00 07 00", "", 0, 0},
                     {"    X [[[0 21 0013]]]=946684800", "01 00 00 00 13 00 04 00 21 00 80 43 6d 38", "", 0, 0},
                     {"    Filter-Id [[[0 21 0]]]=std.ppp", "01 00 00 00 00 00 08 00 21 00 73 74 64 2e 70 70 70 00", "", 0, 0},
                     {"    Filter-Id [[[0 21 0]]]=", "01 00 00 00 00 00 01 00 21 00 00", "", 0, 0},
                     {"    Filter-Id [[[0 21 0010]]]=ab", "01 00 00 00 10 00 03 00 21 00 61 62 00", "", 0, 0},
                     {"    Filter-Id [[[0 21 0]]]^=0d0a", "01 00 00 00 00 00 02 00 21 00 0d 0a", "", 0, 0},
                     {"    Framed-IP-Address [[[0 21 2]]]=10.0.0.1", "01 00 00 00 02 00 04 00 21 00 01 00 00 0a", "", 0, 0},
                     {"    Framed-IP-Address [[[0 21 2]]]=0.0.0.0", "01 00 00 00 02 00 04 00 21 00 00 00 00 00", "", 0, 0},
                     {"    Framed-IP-Address [[[0 21 2]]]^=0100000A", "01 00 00 00 02 00 04 00 21 00 01 00 00 0a", "", 0, 0},
                     {"    Class [[[0 21 000a]]]=01020304 0506", "01 00 00 00 0a 00 06 00 21 00 01 02 03 04 05 06", "", 0, 0},
                     {"    Class [[[0 21 000a]]]^=0102", "01 00 00 00 0a 00 02 00 21 00 01 02", "", 0, 0},
                     {"    Class [[[0 21 000a]]]^=", "01 00 00 00 0a 00 00 00 21 00", "", 0, 0},
                     {"    Callback [[[0 29 0011]]]=", "01 00 00 00 11 00 00 00 29 00", "", 0, 0},
                     {"    Callback [[[0 29 0011]]]^=0102", "01 00 00 00 11 00 00 00 29 00", "", 0, 0},
                     {"    Framed-IP-Address [[[0 21 0012]]]=^10.0.0.5",
                      "01 00 00 00 12 00 08 00 21 00 00 00 00 00 05 00 00 0a", "", 0, 0},
                     {"    Framed-IP-Address [[[0 21 0012]]]=DIALUP",
                      "01 00 00 00 12 00 0b 00 21 00 01 00 00 00 44 49 41 4c 55 50 00", "", 0, 0},
                     {"    Framed-IP-Address [[[0 21 0012]]]^=0000000007010a0a",
                      "01 00 00 00 12 00 08 00 21 00 00 00 00 00 07 01 0a 0a", "", 0, 0},
                     {"    Framed-IPX-Network [[[0 21 0014]]]=^0000ABCD",
                      "01 00 00 00 14 00 08 00 21 00 00 00 00 00 cd ab 00 00", "", 0, 0},
                     {"    Framed-IPX-Network [[[0 21 0014]]]=NETS",
                      "01 00 00 00 14 00 09 00 21 00 01 00 00 00 4e 45 54 53 00", "", 0, 0},
                     {"    X [[[0 21 0001]]]^=", "01 00 00 00 01 00 00 00 21 00", "", 0, 0},
                     {"    X [[[0 21 0007]]]^=", "01 00 00 00 07 00 00 00 21 00", "", 0, 0},
                     {"    X [[[0 21 0006]]]^=0102030405", "01 00 00 00 06 00 01 00 21 00 01 02 03 04 05", "", 0, 0},
                     // The most an instance holds: 253 bytes.
                     {"    X [[[0 21 0]]]=" + kText252, Entry("00", 253, kText252 + '\0'), "", 0, 0},
                     {"    X [[[0 21 000a]]]^=" + HexDigits(kBytes253), Entry("0a", 253, kBytes253), "", 0, 0},
                     {"    X [[[0 21 0006]]]^=01020304" + HexDigits(kBytes253),
                      Entry("06", 253, "\x01\x02\x03\x04" + kBytes253), "", 0, 0},
                     {"    X [[[0 21 0012]]]=" + std::string(248, 'p'),
                      Entry("12", 253, std::string("\x01\0\0\0", 4) + std::string(248, 'p') + '\0'), "", 0, 0},
                 },
                 0, nullptr);
}

TEST_F(AttrLineTest, MaskedPasswordsKeepTheirSalt) {
    std::string hex = "34120000";
    for (int i = 0; i < 128; ++i) hex += "A5";
    const Parsed p = One("    --Password [[[0000 0011 0006]]]^=" + hex);
    ASSERT_EQ(p.value.size(), 4u + 6 + 132);
    EXPECT_EQ(HexOf(p.value.substr(0, 14)), "01 00 00 00 06 00 80 00 11 00 34 12 00 00");
    EXPECT_EQ(p.length, 142);
    EXPECT_EQ(gImportErrorCount, 0);
}

TEST_F(AttrLineTest, RefusedBracketsAndValuesAreLoggedWithoutSecrets) {
    RunAttrCases(this,
                 {
                     {"    X [[[0000 0021]]]=5", "01 00 00 00 00 00 00 00 00 00",
                      "Syntax Error: Line No. %d  Property = 'X' Value = '5'\r\r\n", 1, 0},
                     {"    --Password [[[0000 0011]]]=secret", "01 00 00 00 00 00 00 00 00 00",
                      "Syntax Error: Line No. %d  Property = '--Password' \r\r\n", 1, 0},
                     {"    X [[[0000 0011]]]^=41424344", "01 00 00 00 00 00 00 00 00 00",
                      "Syntax Error: Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 10000 1]]]=5", "01 00 00 00 00 00 00 00 00 00",
                      "Syntax Error: Line No. %d  Property = 'X' Value = '5'\r\r\n", 1, 0},
                     {"    X [[[0000 0021 0007]]]=5", "01 00 00 00 07 00 00 00 21 00",
                      "Syntax Error: Invalid Attribute type (7) at Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 3]]]=5", "01 00 00 00 03 00 00 00 21 00",
                      "Syntax Error: Invalid Attribute type (3) at Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 4]]]=5", "01 00 00 00 04 00 00 00 21 00",
                      "Syntax Error: Invalid Attribute type (4) at Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 8]]]=5", "01 00 00 00 08 00 00 00 21 00",
                      "Syntax Error: Invalid Attribute type (8) at Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 9]]]^=05", "01 00 00 00 09 00 00 00 21 00",
                      "Syntax Error: Invalid Attribute type (9) at Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 15]]]=5", "01 00 00 00 15 00 00 00 21 00",
                      "Syntax Error: Invalid Attribute type (21) at Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 1]]]=12a", "01 00 00 00 01 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 1]]]=2147483648", "01 00 00 00 01 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 1]]]=", "01 00 00 00 01 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    X [[[0 21 13]]]=#Noon[[[0000000C]]]", "01 00 00 00 13 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'X' \r\r\n", 1, 0},
                     {"    Framed-IP-Address [[[0 21 2]]]=10.0.0", "01 00 00 00 02 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'Framed-IP-Address' \r\r\n", 1, 0},
                     {"    Framed-IP-Address [[[0 21 2]]]=10.0.0.256", "01 00 00 00 02 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'Framed-IP-Address' \r\r\n", 1, 0},
                     {"    Class [[[0 21 000a]]]=", "01 00 00 00 0a 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'Class' \r\r\n", 1, 0},
                     {"    Class [[[0 21 000a]]]=0102x", "01 00 00 00 0a 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'Class' \r\r\n", 1, 0},
                     {"    Framed-IP-Address [[[0 21 0012]]]=^10.0.0", "01 00 00 00 12 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'Framed-IP-Address' \r\r\n", 1, 0},
                     {"    Framed-IPX-Network [[[0 21 0014]]]=^xyz", "01 00 00 00 14 00 00 00 21 00",
                      "Syntax Error: Line No. %d  Property = 'Framed-IPX-Network' \r\r\n", 1, 0},
                     // A masked password too short to hold its salt and a byte after it.
                     {"    --Password [[[0000 0011 0006]]]^=010203", "01 00 00 00 06 00 00 00 11 00",
                      "Syntax Error: Line No. %d  Property = '--Password' \r\r\n", 1, 0},
                     {"    --Password [[[0000 0011 0006]]]^=01020304", "01 00 00 00 06 00 00 00 11 00",
                      "Syntax Error: Line No. %d  Property = '--Password' \r\r\n", 1, 0},
                     {"    --Password [[[0000 0011 0006]]]^=", "01 00 00 00 06 00 00 00 11 00",
                      "Syntax Error: Line No. %d  Property = '--Password' \r\r\n", 1, 0},
                     {"    --Password [[[0000 0011 0006]]]=abc", "01 00 00 00 06 00 00 00 11 00",
                      "Syntax Error: Line No. %d  Property = '--Password' \r\r\n", 1, 0},
                     // One byte over the most an instance holds.
                     {"    X [[[0 21 0]]]=" + kText253, "01 00 00 00 00 00 00 00 21 00", kOverHeld, 1, 0},
                     {"    X [[[0 21 000a]]]^=" + HexDigits(kBytes254), "01 00 00 00 0a 00 00 00 21 00", kOverHeld, 1, 0},
                     {"    X [[[0 21 0006]]]^=01020304" + HexDigits(kBytes254), "01 00 00 00 06 00 00 00 21 00",
                      kOverHeld, 1, 0},
                     {"    X [[[0 21 0012]]]=" + std::string(249, 'p'), "01 00 00 00 12 00 00 00 21 00", kOverHeld, 1,
                      0},
                 },
                 0, nullptr);
}

TEST_F(AttrLineTest, NamedValuesComeFromTheMasterDictionaryInTheImportPass) {
    TestDictionary dict;
    dict.Attr("Service-Type", 6, 1).Value("Service-Type", "Framed-User", 2).Value("Service-Type", "Login-User", 1);
    RunAttrCases(this,
                 {
                     {"    Service-Type [[[0000 0011 0001]]]=#Framed-User[[[00000002]]]",
                      "01 00 00 00 01 00 04 00 11 00 02 00 00 00", "", 0, 0},
                     {"    Service-Type [[[0000 0011 0001]]]=#Framed-User[[[00000009]]]",
                      "01 00 00 00 01 00 04 00 11 00 02 00 00 00", "", 0, 0},
                     {"    Service-Type [[[0 11 000b]]]=#Gone[[[0000002A]]]", "01 00 00 00 0b 00 01 00 11 00 2a", "", 0, 1},
                     {"    Service-Type [[[0 11 1]]]=#Gone[[[zz]]]", "01 00 00 00 01 00 00 00 11 00",
                      "Syntax Error: Line No. %d  Property = 'Service-Type' \r\r\n", 1, 0},
                     {"    Service-Type [[[0 11 1]]]=#Framed-User", "01 00 00 00 01 00 00 00 11 00",
                      "Syntax Error: Invalid Data type -  Line No. %d  Property = 'Service-Type' \r\r\n", 1, 0},
                 },
                 0, dict.values);
    // The scan pass only checks the form: no lookup, no warning, no error.
    RunAttrCases(this,
                 {
                     {"    Service-Type [[[0 11 1]]]=#Gone[[[zz]]]", "01 00 00 00 01 00 04 00 11 00 00 00 00 00", "", 0, 0},
                     {"    Service-Type [[[0 11 1]]]=#Framed-User", "01 00 00 00 01 00 00 00 11 00",
                      "Syntax Error: Invalid Data type -  Line No. %d  Property = 'Service-Type' \r\r\n", 1, 0},
                 },
                 1, dict.values);
}

// ---- Classes ----

TEST_F(ReaderTest, ClassLinesSelectTheirClassInTheFixedOrder) {
    struct Case {
        const char* classText;
        const char* object;
        u16 listId;
        u16 page;
        const char* className;
        const char* objectAfter;
        char flag;  // C client, M messages, P policy, A access
    };
    const Case cases[] = {
        {"Client", "nas1", IDC_SEL_CLIENT_LIST, 1, "Client", "NAS1", 'C'},
        {"client", "nas1", IDC_SEL_CLIENT_LIST, 1, "Client", "NAS1", 'C'},
        {"Native-User", "alice", IDC_SEL_USER_LIST, 2, "++b-Native-User", "ALICE\tE", 0},
        {"User", "bob", IDC_SEL_USER_LIST, 2, "++b-Native-User", "BOB\tE", 0},
        {"NT-Domain-User", "corp\\carol", IDC_SEL_USER_LIST, 2, "++h-NT-Domain-User", "CORP\\CAROL\tK", 0},
        {"Unix_Group", "staff", IDC_SEL_USER_LIST, 2, "++r-Unix_Group", "STAFF\tU", 0},
        {"TACACS+-Suffix", "@x", IDC_SEL_USER_LIST, 2, "++u-TACACS+-Suffix", "@X\tX", 0},
        {"Profile", "dialup", IDC_SEL_PROFILE_LIST, 3, "++a-Profile", "DIALUP", 0},
        {"Proxy", "<roaming>", IDC_SEL_PROXY_LIST, 4, "++l-Proxy", "<ROAMING>", 0},
        {"Tunnel", "t1", IDC_SEL_TUNNEL_LIST, 5, "++p-Tunnel", "T1", 0},
        {"Pool", "p1", IDC_SEL_POOL_LIST, 6, "IP-Addr-Pool", "P1\tR", 0},
        {"IP-Addr-Pool", "p1", IDC_SEL_POOL_LIST, 6, "IP-Addr-Pool", "P1\tR", 0},
        {"IPX-Addr-Pool", "nets", IDC_SEL_POOL_LIST, 6, "IPX-Addr-Pool", "NETS\tS", 0},
        {"Messages", "Default-Reject-Msg", 0, 0, "Messages", "Default-Reject-Msg", 'M'},
        {"Policy", "Log-Info", 0, 0, "Policy", "Log-Info", 'P'},
        {"Access", "User", 0, 0, "Access", "User", 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classText) + " / " + c.object);
        RifReader r{};
        char object[kRifCopySize] = "";
        std::snprintf(object, sizeof object, "%s", c.object);
        u16 page = 99;
        EXPECT_EQ(RifMatchClass(&r, c.classText, object, sizeof object, &page), c.listId);
        EXPECT_EQ(page, c.page);
        EXPECT_STREQ(r.className, c.className);
        EXPECT_STREQ(object, c.objectAfter);
        EXPECT_EQ(r.isClient, c.flag == 'C');
        EXPECT_EQ(r.isMessages, c.flag == 'M');
        EXPECT_EQ(r.isPolicy, c.flag == 'P');
        EXPECT_EQ(r.isAccess, c.flag == 'A');
    }
    EXPECT_EQ(gImportErrorCount, 0);
}

TEST_F(ReaderTest, ClassesThatMatchNothingAreLogged) {
    for (const char* text : {"", "User ", "Nothing"}) {
        RifReader r{};
        std::snprintf(r.className, sizeof r.className, "%s", "stale");
        r.isClient = true;
        char object[16] = "obj";
        u16 page = 99;
        EXPECT_EQ(RifMatchClass(&r, text, object, sizeof object, &page), 0) << text;
        EXPECT_EQ(page, 0);
        EXPECT_STREQ(r.className, "");
        EXPECT_FALSE(r.isClient);
        EXPECT_STREQ(object, "obj");
    }
    EXPECT_EQ(Logged(), "Error: Undefined Class '''' at Line No. 0 \r\r\n"
                        "Error: Undefined Class ''User '' at Line No. 0 \r\r\n"
                        "Error: Undefined Class ''Nothing'' at Line No. 0 \r\r\n");
    EXPECT_EQ(gImportErrorCount, 3);
}

TEST_F(ReaderTest, TheLetterIsAppendedOnlyWhereItFits) {
    RifReader r{};
    char object[6] = "abc";
    u16 page = 0;
    EXPECT_EQ(RifMatchClass(&r, "User", object, sizeof object, &page), IDC_SEL_USER_LIST);
    EXPECT_STREQ(object, "ABC\tE");
    char full[5] = "abcd";
    RifMatchClass(&r, "User", full, sizeof full, &page);
    EXPECT_STREQ(full, "ABCD");
    EXPECT_EQ(r.letter, 'E');
}

TEST(RifSuffixMatch, TheShorterMatchesTheEndOfTheLongerIgnoringCase) {
    EXPECT_EQ(RifSuffixMatch("Native-User", "++b-Native-User"), 0);
    EXPECT_EQ(RifSuffixMatch("user", "++b-Native-User"), 0);
    EXPECT_EQ(RifSuffixMatch("++b-Native-User", "User"), 0);
    EXPECT_EQ(RifSuffixMatch("IPX-Addr-Pool", "IP-Addr-Pool"), 1);
    EXPECT_EQ(RifSuffixMatch("", "Client"), 1);
    EXPECT_EQ(RifSuffixMatch("Client", ""), 1);
    EXPECT_EQ(RifClassRow("s"), RifClassRow("Messages")) << "the first match in the order wins";
}

TEST(RifAccessTypeCode, TypesByNameIgnoringCase) {
    EXPECT_EQ(RifAccessTypeCode("User"), 0);
    EXPECT_EQ(RifAccessTypeCode("GROUP"), 1);
    EXPECT_EQ(RifAccessTypeCode("Admin"), 0xFFFF);
    EXPECT_EQ(RifAccessTypeCode(""), 0xFFFF);
}

TEST_F(ReaderTest, RewindStartsOverAndClearsEveryLevel) {
    MemoryInput input;
    input.bytes = kSample;
    reader = RifReader{};
    reader.input = input.in;
    RifReaderRewind(&reader);
    while (RifReadLine(&reader)) {
        RifUpdateLevel(&reader);
        RifParseLine(&reader, 0);
    }
    EXPECT_EQ(reader.level, 2);
    RifReaderRewind(&reader);
    EXPECT_EQ(reader.level, 0);
    EXPECT_EQ(reader.lineCounter, 0u);
    for (const RifLevel& l : reader.levels) {
        EXPECT_STREQ(l.name, "");
        EXPECT_EQ(l.value, nullptr);
    }
    EXPECT_EQ(RifReadLine(&reader), 32u);
    EXPECT_STREQ(reader.line, "Radius Import Export Version 1.0");
}

TEST_F(ReaderTest, ClearingDeeperLevelsEmptiesThem) {
    ParseAll(kSample);
    reader.level = 1;
    RifClearDeeperLevels(&reader);
    EXPECT_STREQ(reader.levels[2].name, "");
    EXPECT_EQ(reader.levels[2].valueLength, 0);
    EXPECT_STREQ(reader.levels[1].name, "DIALUP");
}

}  // namespace
