// The stand-in account browser's fixture text: places and accounts in the
// file's order, switches, and a clear error for every bad line.
#include <gtest/gtest.h>

#include "fixture.h"

using vosktral::EnumSettings;
using vosktral::Fixture;
using vosktral::ParseFixture;

TEST(VosktralFixture, PlacesAndAccountsKeepTheirOrder) {
    Fixture f;
    std::string error;
    // The CR LF after RADIUS-PC and the indented lines check that blanks around a line never reach
    // a name, while the blank inside "Domain Admins" stays.
    ASSERT_TRUE(ParseFixture("# comment\n"
                             "domain CORVANE\n"
                             "    user ALICE\n"
                             "    group Domain Admins\n"
                             "    user BOB\n"
                             "host RADIUS-PC\r\n"
                             "    group Administrators\n",
                             &f, &error))
        << error;
    // ASSERT rather than EXPECT: a wrong size must end the test before the elements are indexed.
    ASSERT_EQ(f.domains.size(), 1u);
    EXPECT_EQ(f.domains[0].name, "CORVANE");
    // BOB follows a group line yet still joins ALICE, since a group line doesn't change the
    // current place.
    EXPECT_EQ(f.domains[0].users, (std::vector<std::string>{"ALICE", "BOB"}));
    EXPECT_EQ(f.domains[0].groups, (std::vector<std::string>{"Domain Admins"}));
    ASSERT_EQ(f.hosts.size(), 1u);
    EXPECT_EQ(f.hosts[0].name, "RADIUS-PC");
    // Comparing addresses shows that the lookup returns the fixture's own element, here despite
    // the different case.
    EXPECT_EQ(f.FindHost("radius-pc"), &f.hosts[0]);
    // Domains and hosts are searched apart, so a host's name finds no domain.
    EXPECT_EQ(f.FindDomain("RADIUS-PC"), nullptr);
    EXPECT_FALSE(f.domainEnum.startFails);
    EXPECT_EQ(f.domainEnum.delayMs, 0u);
}

TEST(VosktralFixture, ThisComputerIsAHostOfItsOwnName) {
    Fixture f;
    std::string error;
    ASSERT_TRUE(ParseFixture("host NAS-GATE\n"
                             "this-computer\n"
                             "    user Operator\n"
                             "    group Administrators\n"
                             "host OTHER\n",
                             &f, &error, "WORKSTATION7"))
        << error;
    ASSERT_EQ(f.hosts.size(), 3u);
    // The name comes from the last argument of ParseFixture, not from the text, and the host takes
    // its turn between the two named ones.
    EXPECT_EQ(f.hosts[1].name, "WORKSTATION7") << "in the file's order";
    EXPECT_EQ(f.hosts[1].users, (std::vector<std::string>{"Operator"}));
    EXPECT_EQ(f.hosts[1].groups, (std::vector<std::string>{"Administrators"}));
    EXPECT_EQ(f.FindHost("workstation7"), &f.hosts[1]);
    // The host line after the accounts starts a new place, so OTHER gets none of them.
    EXPECT_TRUE(f.hosts[2].users.empty());
}

TEST(VosktralFixture, SwitchesSetTheBehaviour) {
    Fixture f;
    std::string error;
    ASSERT_TRUE(ParseFixture("set domain-start fail\nset host-result failed\n"
                             "set domain-delay 250\nset host-delay never\nset bind fail\n",
                             &f, &error))
        << error;
    EXPECT_TRUE(f.domainEnum.startFails);
    // Each switch set for one kind is also checked on the other, which would expose a prefix that
    // led to the wrong settings.
    EXPECT_FALSE(f.hostEnum.startFails);
    EXPECT_TRUE(f.hostEnum.endsFailed);
    EXPECT_FALSE(f.domainEnum.endsFailed);
    EXPECT_EQ(f.domainEnum.delayMs, 250u);
    EXPECT_EQ(f.hostEnum.delayMs, EnumSettings::kNever);
    EXPECT_TRUE(f.bindFails);
}

TEST(VosktralFixture, BadLinesAreNamedAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"user ALICE\n", "line 1: an account outside a domain or host"},
        {"domain\n", "line 1: a place needs a name"},
        {"domain D\n  user\n", "line 2: an account needs a name"},
        {"\n\nset domain-start maybe\n", "line 3: unknown switch or value"},
        {"set domain-delay 12x\n", "line 1: unknown switch or value"},
        {"set colour blue\n", "line 1: unknown switch or value"},
        {"machine M\n", "line 1: unknown line"},
        {"this-computer RADIUS-PC\n", "line 1: this-computer takes no name"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Set to the opposite of its default: had a failed parse written a fresh fixture to f, the
        // flag would be false again.
        f.bindFails = true;
        std::string error;
        // A computer name is passed, so the this-computer case can fail only for the extra text
        // after the word.
        EXPECT_FALSE(ParseFixture(c.text, &f, &error, "WORKSTATION7")) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(f.bindFails) << "left alone: " << c.text;
    }
    // Without the computer's name there is no host to name after it.
    Fixture f;
    std::string error;
    EXPECT_FALSE(ParseFixture("host H\nthis-computer\n", &f, &error));
    EXPECT_EQ(error, "line 2: this computer's name is unknown");
}
