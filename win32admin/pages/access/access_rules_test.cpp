// The Access page's grant rules as tables: which notifications grant, the
// exact name and type each sends, and names that do not fit.
#include "access/access_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exercises the grant rules with plain strings, needing neither a window nor a server. The first
// test runs a table of kinds, domains and accounts through AccessGrantName; the other two put
// names on both sides of a buffer's limit. The result variables start with values no grant
// produces, so a refusal can be seen to empty the name and leave the type alone.
struct GrantCase {
    u32 kind;
    const char* domain;  // NULL: a local grant
    const char* account;
    bool grants;
    const char* name;
    u16 type;
};

}  // namespace

TEST(AccessRules, OnlyAccountKindsWithAPlaceAndANameGrant) {
    const GrantCase cases[] = {
        {kBrowseKindUser, "DOM", "acct", true, "DOM\\acct", kAccessTypeUser},
        {kBrowseKindGroup, "DOM", "Domain Admins", true, "DOM\\Domain Admins", kAccessTypeGroup},
        {kBrowseKindUser, nullptr, "acct", true, "acct", kAccessTypeUser},
        {kBrowseKindGroup, nullptr, "Administrators", true, "Administrators", kAccessTypeGroup},
        // A domain or host double-click never grants "DOMAIN\".
        {kBrowseKindDomain, "DOM", "DOM", false, "", 9},
        {kBrowseKindHost, "DOM", "PC", false, "", 9},
        {kBrowseKindDomain, nullptr, "DOM", false, "", 9},
        {kBrowseKindHost, nullptr, "PC", false, "", 9},
        {4, nullptr, "acct", false, "", 9},
        {kBrowseKindUser, "", "acct", false, "", 9},
        {kBrowseKindUser, "DOM", "", false, "", 9},
        {kBrowseKindGroup, nullptr, "", false, "", 9},
        {kBrowseKindUser, "DOM", nullptr, false, "", 9},
    };
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + (c.domain ? c.domain : "(local)") + " " +
                     (c.account ? c.account : "(null)"));
        char out[kAccessGrantNameSize];
        std::memset(out, 'x', sizeof out);
        // 9 is neither account type; the refused rows expect it back, which shows that *type is
        // written on success alone.
        u16 type = 9;
        EXPECT_EQ(AccessGrantName(c.kind, c.domain, c.account, out, sizeof out, &type), c.grants);
        EXPECT_STREQ(out, c.name);
        EXPECT_EQ(type, c.type);
    }
}

TEST(AccessRules, NamesThatDoNotFitAreRefusedNotCut) {
    const std::string domain(15, 'D');
    // 15 + 1 + 503 + 1 = 520 bytes, exactly kAccessGrantNameSize; one more character must be
    // refused.
    const std::string account(kAccessGrantNameSize - 17, 'a');  // DOMAIN + '\' + account + NUL fills out
    char out[kAccessGrantNameSize];
    u16 type = 9;
    EXPECT_TRUE(AccessGrantName(kBrowseKindUser, domain.c_str(), account.c_str(), out, sizeof out, &type));
    EXPECT_EQ(std::string(out), domain + "\\" + account);
    const std::string longer = account + "b";
    // The successful call above wrote 0 here, so the marker is set again before the refusal.
    type = 9;
    EXPECT_FALSE(AccessGrantName(kBrowseKindUser, domain.c_str(), longer.c_str(), out, sizeof out, &type));
    EXPECT_STREQ(out, "");
    EXPECT_EQ(type, 9);
    EXPECT_FALSE(AccessGrantName(kBrowseKindGroup, nullptr, "abc", out, 3, &type)) << "no room for the NUL";
    // Three characters and the NUL take exactly the 4 bytes allowed.
    EXPECT_TRUE(AccessGrantName(kBrowseKindGroup, nullptr, "abc", out, 4, &type));
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(type, kAccessTypeGroup);
}

TEST(AccessRules, NamesAreCopiedWholeOrNotAtAll) {
    char out[8];
    EXPECT_TRUE(AccessCopyName("CORVANE", out, sizeof out));
    EXPECT_STREQ(out, "CORVANE");
    // Eight characters need 9 bytes with the NUL; the seven of CORVANE just filled the 8.
    EXPECT_FALSE(AccessCopyName("CORVANE1", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(AccessCopyName("", out, sizeof out));
    EXPECT_FALSE(AccessCopyName(nullptr, out, sizeof out));
    EXPECT_TRUE(AccessIsAccountKind(kBrowseKindUser));
    EXPECT_TRUE(AccessIsAccountKind(kBrowseKindGroup));
    EXPECT_FALSE(AccessIsAccountKind(kBrowseKindDomain));
    EXPECT_FALSE(AccessIsAccountKind(kBrowseKindHost));
}
