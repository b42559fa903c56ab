// The Add New User dialog's rules as tables: the pages by capability, the
// entries that typed names and NT accounts make, and the names refused.
#include "users/add_user_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using K = AddUserPageKind;
using R = AddUserRefusal;
using F = AddUserTypedForm;

// Joins the three fields into one line so that a single comparison covers them. An entry with
// empty fields prints as "  / ", two spaces before the slash, which is the text the refused rows
// expect.
std::string Show(const AddUserEntry& e) { return std::string(e.className) + " " + e.objectName + " / " + e.displayName; }

}  // namespace

// Native and SecurID are in every row. Bit 0x1 adds Domain, 0x2 Host and 0x400 TACACS+, so 0x403
// gives five pages. The last row, 0xFFFFFBFC, sets the other 29 bits and adds nothing. The pages
// keep one order whichever bits are set.
TEST(AddUserRules, ThePagesFollowTheCapabilities) {
    struct Case {
        u32 caps;
        std::vector<K> pages;
    } const cases[] = {
        {0x0, {K::kNative, K::kSecurId}},
        {0x1, {K::kNative, K::kDomain, K::kSecurId}},
        {0x2, {K::kNative, K::kHost, K::kSecurId}},
        {0x400, {K::kNative, K::kSecurId, K::kTacacs}},
        {0x403, {K::kNative, K::kDomain, K::kHost, K::kSecurId, K::kTacacs}},
        {0xFFFFFBFC, {K::kNative, K::kSecurId}},
    };
    for (const Case& c : cases) {
        // Room for one page of each kind; the returned count says how many were written, and the
        // comparison stops there.
        K out[kAddUserPageKinds];
        const u32 n = AddUserPresentPages(c.caps, out);
        EXPECT_EQ(std::vector<K>(out, out + n), c.pages) << std::hex << c.caps;
    }
}

// The TACACS+ flag and the form together pick the class, and the form decides where <USERNAME>
// goes in the display name: after a prefix, before a suffix. The any form shares the class of a
// specific name.
TEST(AddUserRules, TypedNamesMakeTheirEntries) {
    struct Case {
        bool tacacs;
        F form;
        const char* name;
        R refusal;
        const char* shown;
    } const cases[] = {
        {false, F::kSpecific, "ABC", R::kNone, "++m-SecurID ABC / ABC"},
        {false, F::kPrefix, "X", R::kNone, "++n-SecurID-Prefix X / X<USERNAME>"},
        {false, F::kSuffix, "@TOKEN", R::kNone, "++o-SecurID-Suffix @TOKEN / <USERNAME>@TOKEN"},
        {false, F::kAny, "<ANY>", R::kNone, "++m-SecurID <ANY> / <ANY>"},
        {true, F::kSpecific, "abc", R::kNone, "++s-TACACS+ abc / abc"},
        {true, F::kPrefix, "tac-", R::kNone, "++t-TACACS+-Prefix tac- / tac-<USERNAME>"},
        {true, F::kSuffix, ".dialin", R::kNone, "++u-TACACS+-Suffix .dialin / <USERNAME>.dialin"},
        {true, F::kAny, "<ANY>", R::kNone, "++s-TACACS+ <ANY> / <ANY>"},
        // The marker in a prefix or suffix; in a specific name it is a name.
        {false, F::kPrefix, "<USERNAME>", R::kMarkerInAffix, "  / "},
        {true, F::kSuffix, "a<USERNAME>b", R::kMarkerInAffix, "  / "},
        {true, F::kSpecific, "<USERNAME>", R::kNone, "++s-TACACS+ <USERNAME> / <USERNAME>"},
        // The scratch object's name, in any case and any form.
        {true, F::kSpecific, "abcdefghijklmnopqrstuvwxyz", R::kReservedName, "  / "},
        {true, F::kPrefix, "AbcdefghijklmnopqrstuvwxyZ", R::kReservedName, "  / "},
        {false, F::kSuffix, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", R::kReservedName, "  / "},
        {false, F::kSpecific, "", R::kEmpty, "  / "},
    };
    for (const Case& c : cases) {
        AddUserEntry e;
        EXPECT_EQ(AddUserTypedEntry(c.tacacs, c.form, c.name, &e), c.refusal) << c.name;
        // The entry is compared after refusals too, so a refused name must leave nothing in it
        // that a caller could take for a result.
        EXPECT_EQ(Show(e), c.shown) << c.name;
    }
}

TEST(AddUserRules, NativeNamesAreCutAndTheScratchNameRefused) {
    // One record serves the whole test: it still holds ABC when the 26-letter name is refused, so
    // the blank text below shows that a refusal empties it.
    AddUserEntry e;
    EXPECT_EQ(AddUserNativeEntry("ABC", &e), R::kNone);
    EXPECT_EQ(Show(e), "++b-Native-User ABC / ABC");
    EXPECT_EQ(AddUserNativeEntry("ABCDEFGHIJKLMNOPQRSTUVWXYZ", &e), R::kReservedName);
    EXPECT_EQ(Show(e), "  / ");
    EXPECT_EQ(AddUserNativeEntry("ABCDEFGHIJKLMNOPQRSTUVWXY", &e), R::kNone) << "one letter short is a name";
    EXPECT_EQ(AddUserNativeEntry("", &e), R::kEmpty);
    const std::string longName(300, 'N');
    EXPECT_EQ(AddUserNativeEntry(longName.c_str(), &e), R::kNone);
    // 300 characters go in and 239 come out, in both fields; being cut does not count as a
    // refusal.
    EXPECT_EQ(std::string(e.objectName), std::string(239, 'N'));
    EXPECT_EQ(std::string(e.displayName), std::string(239, 'N'));
}

// Kind 2 is a user and 3 a group, and the host flag chooses between the domain and the host
// classes. The object name is \\PLACE\ACCOUNT, so it needs both halves; with either one empty or
// null the result is kEmpty.
TEST(AddUserRules, OnlyAccountsUnderANamedPlaceMakeNtEntries) {
    struct Case {
        bool host;
        u32 kind;
        const char* place;
        const char* account;
        R refusal;
        const char* shown;
    } const cases[] = {
        {false, 2, "CORVANE", "ALICE", R::kNone, "++h-NT-Domain-User \\\\CORVANE\\ALICE / \\\\CORVANE\\ALICE"},
        {false, 3, "CORVANE", "DOMAIN USERS", R::kNone,
         "++i-NT-Domain-Group \\\\CORVANE\\DOMAIN USERS / \\\\CORVANE\\DOMAIN USERS"},
        {true, 2, "RADIUS-PC", "OPERATOR", R::kNone, "++j-NT-Host-User \\\\RADIUS-PC\\OPERATOR / \\\\RADIUS-PC\\OPERATOR"},
        {true, 3, "RADIUS-PC", "USERS", R::kNone, "++k-NT-Host-Group \\\\RADIUS-PC\\USERS / \\\\RADIUS-PC\\USERS"},
        // A domain or host item, an unknown kind, no place or no account.
        {false, 0, "CORVANE", "CORVANE", R::kEmpty, "  / "},
        {true, 1, "RADIUS-PC", "RADIUS-PC", R::kEmpty, "  / "},
        {false, 4, "CORVANE", "ALICE", R::kEmpty, "  / "},
        {false, 2, "", "ALICE", R::kEmpty, "  / "},
        {true, 3, nullptr, "USERS", R::kEmpty, "  / "},
        {false, 2, "CORVANE", "", R::kEmpty, "  / "},
        {false, 2, "CORVANE", nullptr, R::kEmpty, "  / "},
    };
    for (const Case& c : cases) {
        AddUserEntry e;
        EXPECT_EQ(AddUserNtEntry(c.host, c.kind, c.place, c.account, &e), c.refusal) << c.kind << " " << c.shown;
        EXPECT_EQ(Show(e), c.shown);
    }
    // Names from the browser are formatted within the record's bound.
    AddUserEntry e;
    const std::string longAccount(400, 'a');
    EXPECT_EQ(AddUserNtEntry(false, 2, "DOM", longAccount.c_str(), &e), R::kNone);
    EXPECT_EQ(std::string(e.objectName), "\\\\DOM\\" + std::string(239 - 6, 'a'));
}
