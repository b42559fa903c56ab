// User classes and typed-name lists: the class table row by row, the
// authentication-method rule over capability sets, the letter table and
// captions, and the layout of one typed-name item.
#include "model/userclass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/typedlist.h"
#include "resource.h"

namespace {

// Compares the user-class table, the offering rule and the typed-name functions with expected
// values written out in full, so a changed table row has to be changed here as well. The class
// table is checked first, then which of its codes UserClassOffered lets through for given platform
// and capability bits. The letter table is checked against the class table, because its class
// names must exist there. The last tests follow a letter to its caption id and an item's text to
// its layout.
TEST(UserClassTable, HoldsTheEighteenClassesInCodeOrder) {
    struct Row {
        u16 platform;
        u32 caps;
        const char* name;
        u16 text;
    };
    // The array has UserClassCount elements, so an extra row does not compile, and a forgotten one
    // leaves a null name that fails the name comparison.
    const Row rows[UserClassCount] = {
        {7, 0, "++b-Native-User", 1059},      {2, 0, "++e-NDS-User", 1060},
        {2, 0, "++f-NDS-Group", 1061},        {2, 0, "++g-NDS-Context", 1062},
        {3, 0, "++c-Bindery-User", 1063},     {3, 0, "++d-Bindery-Group", 1064},
        {4, 0x1, "++h-NT-Domain-User", 1065}, {4, 0x1, "++i-NT-Domain-Group", 1066},
        {4, 0x2, "++j-NT-Host-User", 1067},   {4, 0x2, "++k-NT-Host-Group", 1068},
        {7, 0, "++m-SecurID", 1082},          {7, 0, "++n-SecurID-Prefix", 1083},
        {7, 0, "++o-SecurID-Suffix", 1084},   {4, 0x40, "++q-Unix-User", 1085},
        {4, 0x40, "++r-Unix_Group", 1086},    {0, 0, "++s-TACACS+", 0},
        {0, 0, "++t-TACACS+-Prefix", 0},      {0, 0, "++u-TACACS+-Suffix", 0},
    };
    EXPECT_EQ(UserClassCount, 18u);
    for (u32 i = 0; i < UserClassCount; ++i) {
        const UserClassEntry& e = UserClassTable[i];
        // A class's code is also its row index, so the order of rows matters: code 14 must be the
        // row of "++r-Unix_Group".
        EXPECT_EQ(e.code, i);
        EXPECT_EQ(e.platformMask, rows[i].platform) << rows[i].name;
        EXPECT_EQ(e.capabilityMask, rows[i].caps) << rows[i].name;
        EXPECT_STREQ(e.className, rows[i].name);
        EXPECT_EQ(e.textId, rows[i].text) << rows[i].name;
    }
}

TEST(UserClassTable, AuthenticationMethodsFollowPlatformAndCapabilities) {
    struct Case {
        u32 caps;
        std::vector<u16> codes;
    };
    // The loop below passes platform mask 4. Codes 0, 10, 11 and 12 have mask 7 and need no
    // capability, so they appear in each case. 0x43 is 0x40, 0x2 and 0x1 together and so joins the
    // three sets before it. Setting all bits adds nothing more: the remaining masks 2, 3 and 0
    // share no bit with 4.
    const Case cases[] = {
        {0, {0, 10, 11, 12}},
        {0x1, {0, 6, 7, 10, 11, 12}},
        {0x2, {0, 8, 9, 10, 11, 12}},
        {0x40, {0, 10, 11, 12, 13, 14}},
        {0x43, {0, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {0xFFFFFFFF, {0, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        std::vector<u16> offered;
        for (const UserClassEntry& e : UserClassTable)
            if (UserClassOffered(e, 4, c.caps)) offered.push_back(e.code);
        EXPECT_EQ(offered, c.codes) << "caps " << c.caps;
    }
    // Another platform: the NDS and Bindery classes, never the TACACS+ ones.
    std::vector<u16> offered;
    for (const UserClassEntry& e : UserClassTable)
        if (UserClassOffered(e, 2, 0)) offered.push_back(e.code);
    // Masks 7, 2 and 3 share bit 2 and pass. The classes with mask 4 drop out on the platform
    // alone, before their capabilities could matter.
    EXPECT_EQ(offered, (std::vector<u16>{0, 1, 2, 3, 4, 5, 10, 11, 12}));
}

TEST(TypedNameLetterTable, TwoTablesEachEndedByANullClass) {
    std::string userLetters;
    const TypedNameLetter* row = TypedNameLetterTable[0];
    // The null class name is the only end mark; the loop leaves row on it, so the pointer
    // difference below counts the letters without the terminator.
    for (; row->className; ++row) userLetters += row->letter;
    EXPECT_EQ(userLetters, "EKLMNOPQTUVWX");
    EXPECT_EQ(row - TypedNameLetterTable[0], 13);
    // Index 9 is the letter U in the string above. R and S are absent from that string; S is found
    // in the second table.
    EXPECT_STREQ(TypedNameLetterTable[0][9].className, "++r-Unix_Group");
    EXPECT_STREQ(TypedNameLetterTable[1][0].className, "IP-Addr-Pool");
    EXPECT_EQ(TypedNameLetterTable[1][1].letter, 'S');
    EXPECT_EQ(TypedNameLetterTable[1][2].className, nullptr);
    // Every user class with a letter is a class of the class table.
    for (row = TypedNameLetterTable[0]; row->className; ++row) {
        bool found = false;
        // This comparison respects case, unlike TypedNameFindLetter, so the two tables must spell
        // a class identically.
        for (const UserClassEntry& e : UserClassTable) found |= std::strcmp(e.className, row->className) == 0;
        EXPECT_TRUE(found) << row->className;
    }
}

TEST(TypedNameLetterTable, ClassesAreLookedUpInBothTablesIgnoringCase) {
    EXPECT_EQ(TypedNameFindLetter("++h-NT-Domain-User"), 'K');
    EXPECT_EQ(TypedNameFindLetter("++H-nt-domain-user"), 'K');
    EXPECT_EQ(TypedNameFindLetter("ipx-addr-pool"), 'S');
    EXPECT_EQ(TypedNameFindLetter("++u-TACACS+-Suffix"), 'X');
    EXPECT_EQ(TypedNameFindLetter("++e-NDS-User"), 0) << "no letter";
    EXPECT_EQ(TypedNameFindLetter("++r-Unix-Group"), 0) << "the class has an underscore";
    EXPECT_EQ(TypedNameFindLetter(nullptr), 0);
}

TEST(TypedNameCaptions, EachLetterHasItsCaptionAndTheRestAreGroup) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZa";
    // Ids pair with the letters by position. 1058 is the fallback caption, and the final
    // lower-case 'a' gets it while 'A' gets 1057, so letters are matched by case.
    const u16 ids[] = {1057, 1058, 1057, 1058, 2010, 1058, 1058, 1058, 1058, 1058, 2016, 2017, 2018, 2019,
                       2040, 2041, 2042, 2046, 2047, 2050, 2051, 2052, 2053, 2054, 1058, 1058, 1058};
    // Stops the test before the loop could read past the end of ids.
    ASSERT_EQ(letters.size(), sizeof ids / sizeof ids[0]);
    for (size_t i = 0; i < letters.size(); ++i) EXPECT_EQ(TypedNameCaptionId(letters[i]), ids[i]) << letters[i];
    EXPECT_TRUE(TypedNameIsPoolLetter('R'));
    EXPECT_TRUE(TypedNameIsPoolLetter('S'));
    EXPECT_FALSE(TypedNameIsPoolLetter('T'));
    char text[16];
    TypedNameFormatCaption(text, sizeof text, "Domain User");
    EXPECT_STREQ(text, " (Domain User)");
    // The size counts the closing NUL: 6 bytes hold the five characters " (Dom", and the closing
    // bracket is lost.
    TypedNameFormatCaption(text, 6, "Domain User");
    EXPECT_STREQ(text, " (Dom") << "cut to fit";
}

TEST(TypedListLayout, TheCasesOfAnItem) {
    // The two widths differ so that a caption placed in the wrong column shows in columnLeft.
    const TypedColumnWidths widths = {.other = 90, .pool = 30};
    struct Case {
        const char* what;
        std::string text;
        i32 left;
        bool draw;
        u32 nameLength;
        i32 nameLeft;
        bool caption;
        char letter;
        u16 captionId;
        i32 columnLeft;
    };
    // The item's right edge is 200, and the caption column starts its width to the left of it. A
    // left of 0 or 1 gives a name position of 2, while 10 stays 10. A letter counts only when the
    // TAB is the last character but one, so "A\tBC" is a plain name of four characters.
    const Case cases[] = {
        {"a domain user", "SMITH\tK", 0, true, 5, 2, true, 'K', IDS_TYPED_DOMAIN_USER, 200 - 90},
        {"a pool: the pool column", "DIALUP\tR", 0, true, 6, 2, true, 'R', IDS_TYPED_IP, 200 - 30},
        {"an unlisted letter", "X\tF", 10, true, 1, 10, true, 'F', IDS_TYPED_GROUP, 200 - 90},
        {"one character: nothing at all", "A", 0, false, 0, 0, false, 0, 0, 0},
        {"empty", "", 0, false, 0, 0, false, 0, 0, 0},
        {"a TAB elsewhere: drawn whole", "A\tBC", 0, true, 4, 2, false, 0, 0, 0},
        {"a TAB and a letter only", "\tE", 1, true, 0, 2, true, 'E', IDS_TYPED_NATIVE, 200 - 90},
    };
    for (const Case& c : cases) {
        const TypedItemLayout l = TypedListLayoutItem(c.text.data(), u32(c.text.size()), c.left, 200, widths);
        EXPECT_EQ(l.draw, c.draw) << c.what;
        EXPECT_EQ(l.nameLength, c.nameLength) << c.what;
        EXPECT_EQ(l.nameLeft, c.nameLeft) << c.what;
        EXPECT_EQ(l.hasCaption, c.caption) << c.what;
        EXPECT_EQ(l.letter, c.letter) << c.what;
        EXPECT_EQ(l.captionId, c.captionId) << c.what;
        EXPECT_EQ(l.columnLeft, c.columnLeft) << c.what;
    }
}

}  // namespace
