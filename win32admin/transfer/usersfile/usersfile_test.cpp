// Users files over files in memory: the record grammar (comments,
// continuation, push-back, the end of the file, CR LF, Ctrl-Z, overlong
// names, lines and records, the scratch object's name), items and values by type, passwords (the PAP
// digest, the masked form), the conversion through the import, product
// and master dictionaries, and dates in zones with daylight saving time.
#include "usersfile/usersfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/md5.h"
#include "model/secret.h"
#include "testing/import_fixture.h"
#include "testing/zoneguard.h"

namespace {

// One parsed item as the tests compare it.
struct Item {
    std::string name;
    u32 type;
    std::string value;  // hex of the data bytes (a masked password: salt and 128 bytes)
    bool error;
};

struct Read {
    std::string name;
    std::string text;
    bool refused;
    u32 lineAfter;  // the reader's line counter once the record is read
};

class UsersFileTest : public ImportLogTest {
protected:
    UsersFileTest() : ImportLogTest("usersfile") {}
    void SetUp() override {
        ImportLogTest::SetUp();
        TestHeap::Reset();
    }
    void TearDown() override {
        EXPECT_EQ(TestHeap::live, 0) << "every item freed";
        ImportLogTest::TearDown();
    }

    std::vector<Read> ReadAll(const std::string& file, size_t chunk = 4096) {
        MemoryInput input;
        input.bytes = file;
        input.chunk = chunk;
        static UsersFileReader reader;
        static UsersFileRecord record;
        reader = UsersFileReader{};
        reader.input = input.in;
        UsersFileRewind(&reader);
        std::vector<Read> out;
        while (UsersFileReadRecord(&reader, &record) == 0)
            out.push_back({record.userName, std::string(record.text, record.length), record.refused, reader.lineCounter});
        return out;
    }

    // One record of the given text through the parse, with the items of
    // both lists written out.
    struct Parsed {
        int result;
        std::vector<Item> check, reply;
    };
    Parsed ParseText(const std::string& text, const UsersFileParse& parse, const char* user = "u") {
        UsersFileRecord record{};
        std::snprintf(record.userName, sizeof record.userName, "%s", user);
        std::snprintf(record.text, sizeof record.text, "%s", text.c_str());
        record.length = u32(text.size());
        ImportItem* check = nullptr;
        ImportItem* reply = nullptr;
        Parsed p{UsersFileParseRecord(&parse, &record, &check, &reply), {}, {}};
        auto list = [](const ImportItem* items, std::vector<Item>* out) {
            for (const ImportItem* i = items; i; i = i->next) {
                const u32 bytes = i->type == 6 ? i->length + 4u : i->length;
                out->push_back({i->name, i->type, HexOf(std::string(reinterpret_cast<const char*>(i->value), bytes)),
                                i->error != 0});
            }
        };
        list(check, &p.check);
        list(reply, &p.reply);
        if (p.result != 0) {
            EXPECT_EQ(check, nullptr);
            EXPECT_EQ(reply, nullptr);
        }
        UsersFileFreeItems(&parse, check);
        UsersFileFreeItems(&parse, reply);
        return p;
    }
    UsersFileDictionaries dicts;
};

// ---- The record grammar ----

TEST_F(UsersFileTest, TheFixtureGivesItsRecordsInAnyBlockSizeWithLfOrCrLf) {
    for (const char* end : {"\n", "\r\n"})
        for (size_t chunk : {size_t(1), size_t(7), size_t(4096)}) {
            SCOPED_TRACE(std::string(end[0] == '\r' ? "CR LF" : "LF") + " in blocks of " + std::to_string(chunk));
            std::string file = kUsersFileFixture;
            for (size_t at = 0; (at = file.find('\n', at)) != std::string::npos; at += std::strlen(end))
                file.replace(at, 1, end);
            const auto r = ReadAll(file, chunk);
            ASSERT_EQ(r.size(), 3u);
            EXPECT_EQ(r[0].name, "alice");
            EXPECT_EQ(r[0].text, "Password = \"secret\", Expiration = \"Jan 12 1999\"\n"
                                 "Service-Type = Framed-User,Framed-Address = 10.0.0.5,Filter-Id = \"std filter\"");
            EXPECT_EQ(r[1].name, "bob");
            EXPECT_EQ(r[1].text, "Password = \"pw\"\nFramed-Protocol = PPP");
            EXPECT_EQ(r[1].lineAfter, 8u) << "carol's line was looked at, not taken";
            EXPECT_EQ(r[2].name, "dave");
            EXPECT_EQ(r[2].text, "Password = \"x\", Nonexistent = 1\n");
            EXPECT_EQ(r[2].lineAfter, 11u);
            for (const Read& x : r) EXPECT_FALSE(x.refused);
            EXPECT_EQ(Logged(), "Warning: Missing mandatory password for user 'carol' at line 9 \r\n"
                                "Warning: Premature end of file encountered. \r\n");
        }
    EXPECT_EQ(gImportErrorCount, 0) << "grammar warnings raise only the log's count";
    EXPECT_EQ(gImportWarningCount, 0);
}

struct GrammarCase {
    const char* what;
    std::string file;
    std::vector<Read> records;  // lineAfter 0: not checked; a refused record keeps no text
    std::string log;
};

TEST_F(UsersFileTest, GrammarCases) {
    const std::string longName(254, 'n');
    const std::string longLine = "u " + std::string(4100, 'x') + "\n";
    std::string longRecord = "u a=1\n";
    for (int i = 0; i < 50; ++i) longRecord += "\t" + std::string(90, 'y') + ",\n";
    longRecord += "v b=2\n\n";
    const GrammarCase cases[] = {
        {"a comma before the check line's LF is warned about", "u a=1,\n\n", {{"u", "a=1,\n", false, 0}},
         "Warning: Trailing comma on check attribute line at line. 1 \r\n"},
        {"a comment inside a record does not end it", "u a=1\n\tb=2,\n#note\n\tc=3\n\n",
         {{"u", "a=1\nb=2,c=3", false, 0}}, ""},
        {"a line that is not indented is given back", "u a=1\n\tb=2\nv c=3\n\n",
         {{"u", "a=1\nb=2", false, 2}, {"v", "c=3\n", false, 4}}, ""},
        {"an indented empty line ends the record", "u a=1\n\tb=2,\n \t \n\tc=3\nv d=4\n\n",
         {{"u", "a=1\nb=2,", false, 3}, {"v", "d=4\n", false, 6}}, ""},
        {"an empty line ends the record", "u a=1\n\tb=2,\n\n\tc=3\n", {{"u", "a=1\nb=2,", false, 3}}, ""},
        {"the end of the file while the record goes on", "u a=1\n\tb=2,",
         {{"u", "a=1\nb=2,", false, 2}}, "Warning: Premature end of file encountered. \r\n"},
        {"the end of the file after the user's line", "u a=1", {{"u", "a=1", false, 1}},
         "Warning: Premature end of file encountered. \r\n"},
        {"a comma ends the user's line and the file without a line end", "u a=1,", {{"u", "a=1,", false, 1}},
         "Warning: Premature end of file encountered. \r\n"},
        {"a Ctrl-Z ends the file", "u a=1\n\x1Av b=2\n", {{"u", "a=1\n", false, 1}},
         "Warning: Premature end of file encountered. \r\n"},
        {"a lone CR is no line end", "u a=1\rv b=2\r", {{"u", "a=1\rv b=2\r", false, 1}},
         "Warning: Premature end of file encountered. \r\n"},
        {"nothing but comments, empty and indented lines", "# only\n\n  indented\n\tmore\n", {}, ""},
        {"blanks and tabs after the name are passed over", "u \t  a=1\n\n", {{"u", "a=1\n", false, 2}}, ""},
        {"a name of 254 characters is refused", longName + " a=1\n\n",
         {{std::string(253, 'n'), "", true, 2}}, "Parse Error: User name longer than 253 characters at line 1 \r\n"},
        {"the scratch object's name in any case is refused",
         "AbcdefghijklmnopqrstuvwxyZ a=1\n\tb=2\nv c=3\n\n",
         {{"AbcdefghijklmnopqrstuvwxyZ", "", true, 2}, {"v", "c=3\n", false, 4}},
         "Error: Reserved user name 'AbcdefghijklmnopqrstuvwxyZ' not imported at line 1 \r\n"},
        {"a name that only begins like it is kept", "abcdefghijklmnopqrstuvwxyz0 a=1\n\n",
         {{"abcdefghijklmnopqrstuvwxyz0", "a=1\n", false, 2}}, ""},
        {"a line of more than 4095 characters is refused", longLine + "v b=2\n\n",
         {{"u", "", true, 1}, {"v", "b=2\n", false, 3}},
         "Parse Error: Line longer than 4095 characters at line 1 \r\n"},
        {"a record of more than 4095 characters is refused", longRecord,
         {{"u", "", true, 51}, {"v", "b=2\n", false, 53}},
         "Parse Error: User record longer than 4095 characters at line 46 \r\n"},
        {"a long comment line stays a comment", "#" + std::string(5000, 'c') + "\nu a=1\n\n",
         {{"u", "a=1\n", false, 3}}, ""},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ReadAll(c.file, 5);
        ASSERT_EQ(r.size(), c.records.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].name, c.records[i].name) << i;
            EXPECT_EQ(r[i].text, c.records[i].text) << i;
            EXPECT_EQ(r[i].refused, c.records[i].refused) << i;
            if (c.records[i].lineAfter) {
                EXPECT_EQ(r[i].lineAfter, c.records[i].lineAfter) << i;
            }
        }
        EXPECT_EQ(Logged(), c.log);
    }
}

// ---- Items and values ----

TEST_F(UsersFileTest, TheFixturesAliceBecomesTheStoredItems) {
    const auto p = ParseText("Password = \"secret\", Expiration = \"Jan 12 1999\"\n"
                             "Service-Type = Framed-User,Framed-Address = 10.0.0.5,Filter-Id = \"std filter\"",
                             dicts.Parse(), "alice");
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.check.size(), 2u);
    EXPECT_EQ(p.check[0].name, "--Password");
    EXPECT_EQ(p.check[0].type, 6u);
    EXPECT_EQ(p.check[0].value.substr(0, 12), "04 03 02 01 ") << "the salt first";
    EXPECT_EQ(p.check[1].name, "Expiration");
    EXPECT_EQ(p.check[1].type, 19u);
    EXPECT_EQ(p.check[1].value, "80 90 9a 36") << "916099200: midnight of 12 January 1999";
    ASSERT_EQ(p.reply.size(), 3u);
    EXPECT_EQ(p.reply[0].name, "Service-Type");
    EXPECT_EQ(p.reply[0].value, "02 00 00 00");
    EXPECT_EQ(p.reply[1].name, "Framed-IP-Address");
    EXPECT_EQ(p.reply[1].type, 18u) << "the master dictionary's type 18 for an address";
    EXPECT_EQ(p.reply[1].value, "00 00 00 00 05 00 00 0a");
    EXPECT_EQ(p.reply[2].name, "Filter-Id");
    EXPECT_EQ(p.reply[2].value, HexOf(std::string("std filter\0", 11)));
    EXPECT_EQ(Logged(), "Warning: attribute 'Expiration' is not defined in the master dictionary\r\r\n");
    EXPECT_EQ(gImportWarningCount, 1);
    EXPECT_EQ(gImportErrorCount, 0);
}

struct ValueCase {
    const char* what;
    const char* text;  // the check items; no reply items
    int result;
    std::vector<Item> check;
    std::string log;
    u16 errors;
    u16 warnings;
};

TEST_F(UsersFileTest, ValuesByTypeAndTheirErrors) {
    const ValueCase cases[] = {
        {"separators: blanks, tabs and commas, with or without blanks around =",
         "Service-Type=Login-User,,\t Framed-Protocol\t=\tPPP ,Idle-Limit =7\n", 0,
         {{"Service-Type", 1, "01 00 00 00", false}, {"Framed-Protocol", 1, "01 00 00 00", false},
          {"Idle-Timeout", 14, "07", false}},
         "Warning: attribute 'Idle-Timeout' is not a valid check list attribute\r\r\n", 0, 1},
        {"a quoted value keeps its blanks and commas", "Filter-Id = \"a, b =c\"\n", 0,
         {{"Filter-Id", 0, HexOf(std::string("a, b =c\0", 8)), false}},
         "Warning: attribute 'Filter-Id' is not a valid check list attribute\r\r\n", 0, 1},
        {"an unterminated quote runs to the line's end", "Filter-Id = \"open\n", 0,
         {{"Filter-Id", 0, HexOf(std::string("open\0", 5)), false}},
         "Warning: attribute 'Filter-Id' is not a valid check list attribute\r\r\n", 0, 1},
        {"numbers: decimal from the leading digits, 2 bytes for type 12", "Port-Limit = 0x10, Service-Type = 12abc\n",
         0, {{"Port-Limit", 12, "00 00", false}, {"Service-Type", 1, "0c 00 00 00", false}},
         "Warning: attribute 'Port-Limit' is not a valid check list attribute\r\r\n", 0, 1},
        {"-1 is looked up as a name", "Service-Type = -1\n", 0, {{"Service-Type", 1, "", true}},
         "DataBase Error: Could not find attribute value '-1' for attribute 'Service-Type' in Import dictionary\r\n", 1,
         0},
        {"a number past 32 bits", "Service-Type = 4294967296\n", 0, {{"Service-Type", 1, "", true}},
         "Parse Error: Number '4294967296' out of range for attribute 'Service-Type'\r\n", 1, 0},
        {"an unknown attribute is left out", "Nonexistent = 1, Service-Type = Login-User\n", 0,
         {{"Service-Type", 1, "01 00 00 00", false}},
         "DataBase Error: Could not find attribute 'Nonexistent' in Import dictionary\r\n", 1, 0},
        {"a bad dotted quad", "Login-Host = 10.0.0.256\n", 0, {{"Login-Host", 2, "", true}},
         "Parse Error: Invalid IP address '10.0.0.256' for attribute 'Login-Host'\r\n", 1, 0},
        {"an address", "Login-Host = 192.168.1.2\n", 0, {{"Login-IP-Host", 2, "02 01 a8 c0", false}},
         "Warning: attribute 'Login-IP-Host' is not a valid check list attribute\r\r\n", 0, 1},
        {"bytes in hex, and bad hex", "Class = 0a0B, Class = 0x1\n", 0,
         {{"Class", 10, "0a 0b", false}, {"Class", 10, "", true}},
         "DataBase Error: Invalid hexadecimal string '0x1'\r\n"
         "Warning: attribute 'Class' is not a valid check list attribute\r\r\n"
         "Warning: attribute 'Class' is not a valid check list attribute\r\r\n",
         1, 2},
        {"an IPX network, and a bad one", "IPX-Network = 1A2B, IPX-Network = zz\n", 0,
         {{"Framed-IPX-Network", 20, "00 00 00 00 2b 1a 00 00", false}, {"IPX-Network", 20, "", true}},
         "Parse Error: Invalid IPX network 'zz' for attribute 'IPX-Network'\r\n"
         "Warning: attribute 'Framed-IPX-Network' is not a valid check list attribute\r\r\n",
         1, 1},
        {"a lower-case month", "Expiration = \"jan 12 1999\"\n", 0, {{"Expiration", 19, "", true}},
         "Parse Error: Invalid date 'jan 12 1999' for attribute 'Expiration'\r\n", 1, 0},
        {"a year the dates do not hold", "Expiration = \"Jan 12 2037\"\n", 0, {{"Expiration", 19, "", true}},
         "Parse Error: Invalid date 'Jan 12 2037' for attribute 'Expiration'\r\n", 1, 0},
        {"a date without its year is 0", "Expiration = \"Jan 12\"\n", 0, {{"Expiration", 19, "00 00 00 00", false}},
         "Warning: attribute 'Expiration' is not defined in the master dictionary\r\r\n", 0, 1},
        {"a number the product dictionary lacks", "Orphan = x\n", 0, {{"Orphan", 0, "78 00", true}},
         "DataBase Error: Could not find attribute Id '200' in Product Dictionary. \r\n", 1, 0},
        {"a type no users file can have", "Odd-Type = 1\n", -1, {},
         "Parse Error: Unable to determine attribute type for attribute 'Odd-Type'\r\n"
         "Parse Error: Could not process check list attributes in user record: 'u' \r\n",
         1, 0},
        {"a missing =", "Service-Type Login-User\n", -1, {},
         "Parse Error: Missing '=' after attribute 'Service-Type'\r\n"
         "Parse Error: Could not process check list attributes in user record: 'u' \r\n",
         1, 0},
        {"a name without = at the line's end", "Service-Type = 1, Filter-Id\n", -1, {},
         "Parse Error: Missing '=' after attribute 'Filter-Id'\r\n"
         "Parse Error: Could not process check list attributes in user record: 'u' \r\n",
         1, 0},
        {"an = without a value", "Filter-Id =\n", -1, {},
         "Parse Error: Missing value after attribute 'Filter-Id'\r\n"
         "Parse Error: Could not process check list attributes in user record: 'u' \r\n",
         1, 0},
        {"check items without their LF", "Service-Type = 1", -1, {},
         "Parse Error: Missing new-line character for user record: 'u' \r\n", 0, 0},
        {"a text of 253 characters", "Filter-Id = \"", 0, {}, "", 0, 0},  // filled in below
    };
    for (ValueCase c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.text;
        if (text == "Filter-Id = \"") {
            text += std::string(253, 't') + "\"\n";
            c.check = {{"Filter-Id", 0, "", true}};
            c.log = "Parse Error: Value of attribute 'Filter-Id' longer than 252 characters\r\n"
                    "Warning: attribute 'Filter-Id' is not a valid check list attribute\r\r\n";
            c.errors = 1;
            c.warnings = 1;
        }
        gImportErrorCount = gImportWarningCount = 0;
        const auto p = ParseText(text, dicts.Parse());
        EXPECT_EQ(p.result, c.result);
        ASSERT_EQ(p.check.size(), c.check.size());
        for (size_t i = 0; i < p.check.size(); ++i) {
            EXPECT_EQ(p.check[i].name, c.check[i].name) << i;
            EXPECT_EQ(p.check[i].type, c.check[i].type) << i;
            EXPECT_EQ(p.check[i].error, c.check[i].error) << i;
            if (!c.check[i].error || !c.check[i].value.empty()) {
                EXPECT_EQ(p.check[i].value, c.check[i].value) << i;
            }
        }
        EXPECT_TRUE(p.reply.empty());
        EXPECT_EQ(Logged(), c.log);
        EXPECT_EQ(gImportErrorCount, c.errors);
        EXPECT_EQ(gImportWarningCount, c.warnings);
    }
}

TEST_F(UsersFileTest, OverlongTokensAndAttributeNamesAreParseErrors) {
    const std::string token = "Filter-Id = " + std::string(256, 'v') + "\n";
    EXPECT_EQ(ParseText(token, dicts.Parse()).result, -1);
    EXPECT_EQ(Logged(), "Parse Error: Token longer than 255 characters\r\n"
                        "Parse Error: Could not process check list attributes in user record: 'u' \r\n");
    const std::string name = std::string(32, 'N') + " = 1\n";
    EXPECT_EQ(ParseText(name, dicts.Parse()).result, -1);
    EXPECT_EQ(Logged(), "Parse Error: Attribute name longer than 31 characters\r\n"
                        "Parse Error: Could not process check list attributes in user record: 'u' \r\n");
    const std::string reply = "Service-Type = 1\nFilter-Id = x, Bad";
    EXPECT_EQ(ParseText(reply, dicts.Parse()).result, -1);
    EXPECT_EQ(Logged(), "DataBase Error: Could not find attribute 'Bad' in Import dictionary\r\n"
                        "Parse Error: Missing '=' after attribute 'Bad'\r\n"
                        "Parse Error: Could not process reply list attributes in user record: 'u' \r\n");
}

TEST_F(UsersFileTest, TheListChecksWarnButKeepTheItems) {
    const auto p = ParseText("Framed-Address = 10.1.2.3\nService-Type = 2, Password = x", dicts.Parse());
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.check.size(), 1u);
    EXPECT_FALSE(p.check[0].error);
    ASSERT_EQ(p.reply.size(), 2u);
    EXPECT_EQ(p.reply[1].name, "--Password") << "a password among the reply items";
    EXPECT_EQ(Logged(), "Warning: attribute 'Framed-IP-Address' is not a valid check list attribute\r\r\n");
    EXPECT_EQ(gImportWarningCount, 1);
}

TEST_F(UsersFileTest, IgnoreAttributesKeepsOnlyThePassword) {
    const auto p = ParseText("Password = pw, Service-Type = Framed-User\nFilter-Id = f", dicts.Parse(true));
    ASSERT_EQ(p.result, 0);
    ASSERT_EQ(p.check.size(), 1u);
    EXPECT_EQ(p.check[0].name, "--Password");
    EXPECT_TRUE(p.reply.empty());
    EXPECT_EQ(Logged(), "");
}

// ---- Passwords ----

TEST_F(UsersFileTest, PapOnlyStoresTheDigestOfTheText) {
    const auto p = ParseText("Password = \"secret\"\n", dicts.Parse(false, true));
    ASSERT_EQ(p.check.size(), 1u);
    EXPECT_EQ(p.check[0].type, 5u);
    // md5sum of "secret" (without a line end), made once outside the program.
    EXPECT_EQ(p.check[0].value, "5e be 22 94 ec d0 e0 f0 8e ab 76 90 d2 a6 ee 69");
}

TEST_F(UsersFileTest, PapOrChapStoresTheMaskedTextAndRefuses128Characters) {
    const auto p = ParseText("Password = \"secret\"\n", dicts.Parse());
    ASSERT_EQ(p.check.size(), 1u);
    EXPECT_EQ(p.check[0].type, 6u);
    MaskedSecret stored{};
    std::string bytes;
    for (size_t i = 0; i < p.check[0].value.size(); i += 3)
        bytes.push_back(char(std::stoi(p.check[0].value.substr(i, 2), nullptr, 16)));
    ASSERT_EQ(bytes.size(), 132u) << "the salt and 128 masked bytes";
    std::memcpy(&stored, bytes.data(), 132);
    char text[129];
    SecretUnmask(&stored, 128, text, sizeof text);
    EXPECT_STREQ(text, "secret");
    MaskedSecret expected;
    SecretMaskSalted("secret", &expected, UsersFileDictionaries::Salt(), 128);
    EXPECT_EQ(std::memcmp(&stored, &expected, 132), 0);

    const auto longest = ParseText("Password = \"" + std::string(127, 'p') + "\"\n", dicts.Parse());
    ASSERT_EQ(longest.check.size(), 1u);
    EXPECT_FALSE(longest.check[0].error);
    const auto tooLong = ParseText("Password = \"" + std::string(128, 'p') + "\"\n", dicts.Parse());
    ASSERT_EQ(tooLong.check.size(), 1u);
    EXPECT_TRUE(tooLong.check[0].error);
    EXPECT_EQ(Logged(), "Parse Error: Password exceeds the maximum supported length of 127 characters\r\n")
        << "the password itself is never logged";
    const auto pap = ParseText("Password = \"" + std::string(128, 'p') + "\"\n", dicts.Parse(false, true));
    EXPECT_FALSE(pap.check[0].error) << "the digest takes any length";
}

TEST_F(UsersFileTest, OnlyTheFirstPasswordIsStored) {
    const auto p = ParseText("Password = one, Password = two\nPassword = three", dicts.Parse(), "bob");
    ASSERT_EQ(p.check.size(), 2u);
    EXPECT_EQ(p.check[0].name, "--Password");
    EXPECT_FALSE(p.check[0].error);
    EXPECT_TRUE(p.check[1].error);
    ASSERT_EQ(p.reply.size(), 1u);
    EXPECT_TRUE(p.reply[0].error);
    EXPECT_EQ(Logged(), "Warning: Only the first password of user 'bob' is stored\r\r\n"
                        "Warning: Only the first password of user 'bob' is stored\r\r\n");
    EXPECT_EQ(gImportWarningCount, 2);
    EXPECT_EQ(gImportErrorCount, 0);
}

// ---- Dates ----

struct DateCase {
    const char* zone;
    const char* text;
    int result;
    u32 seconds;
};

TEST(UsersFileDate, LocalStandardMidnightInAnyZone) {
    const DateCase cases[] = {
        {"UTC", "Jan 12 1999", 0, 916099200},
        {"UTC", "January 1 1970", 0, 0},
        {"UTC", "Feb 29 2000", 0, 951782400},
        {"UTC", "Mar 1 2000", 0, 951868800},
        {"UTC", "Dec 31 2036", 0, 2114294400},
        {"UTC", "Jan,12,\t1999", 0, 916099200},
        {"EST5EDT", "Jan 12 1999", 0, 916099200 + 5 * 3600},
        {"EST5EDT", "Jul 4 1999", 0, 931046400 + 5 * 3600},  // summer: still standard time
        {"CET-1CEST", "Jul 4 1999", 0, 931046400 - 3600},
        {"UTC", "jan 12 1999", -1, 0},
        {"UTC", "Foo 12 1999", -1, 0},
        {"UTC", "Jan 12 1969", -1, 0},
        {"UTC", "Jan 12 2037", -1, 0},
        {"CET-1CEST", "Jan 1 1970", -1, 0},  // before 1970 in UTC
        {"UTC", "Jan 12", 0, 0},
        {"UTC", "", 0, 0},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        ZoneGuard zone(c.zone);
        u32 seconds = 77;
        EXPECT_EQ(UsersFileParseDate(c.text, &seconds), c.result);
        EXPECT_EQ(seconds, c.seconds);
    }
}

}  // namespace
