// The Users page's class table, display names and class probe: the load and
// probe orders, the marked forms, and the probe sequence for marked entries
// as tables over a scripted count.
#include "users/user_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "resource.h"

namespace {

using S = std::vector<std::string>;

TEST(UserClasses, LoadOrderProbeOrderAndTypeTexts) {
    S load;
    std::vector<const UsersPageClass*> byProbe;
    for (const UsersPageClass& c : kUsersPageClasses) {
        load.push_back(c.className);
        byProbe.push_back(&c);
    }
    EXPECT_EQ(load, (S{"++b-Native-User", "++h-NT-Domain-User", "++i-NT-Domain-Group", "++j-NT-Host-User",
                       "++k-NT-Host-Group", "++m-SecurID", "++n-SecurID-Prefix", "++o-SecurID-Suffix", "++s-TACACS+",
                       "++t-TACACS+-Prefix", "++u-TACACS+-Suffix", "++q-Unix-User", "++r-Unix_Group"}));
    std::sort(byProbe.begin(), byProbe.end(),
              [](const UsersPageClass* a, const UsersPageClass* b) { return a->probeOrder < b->probeOrder; });
    S probe;
    for (const UsersPageClass* c : byProbe) probe.push_back(std::to_string(c->probeOrder) + " " + c->className);
    EXPECT_EQ(probe, (S{"1 ++b-Native-User", "2 ++h-NT-Domain-User", "3 ++i-NT-Domain-Group", "4 ++j-NT-Host-User",
                        "5 ++k-NT-Host-Group", "6 ++q-Unix-User", "7 ++r-Unix_Group", "8 ++m-SecurID",
                        "9 ++s-TACACS+", "10 ++o-SecurID-Suffix", "11 ++n-SecurID-Prefix",
                        "12 ++u-TACACS+-Suffix", "13 ++t-TACACS+-Prefix"}))
        << "Unix before SecurID; suffixes before prefixes";
    EXPECT_EQ(UserFindClass("++s-TACACS+")->textId, IDS_CLASS_TACACS_USER);
    EXPECT_EQ(UserFindClass("++r-Unix_Group")->textId, IDS_CLASS_UNIX_GROUP);
    EXPECT_EQ(UserFindClass("++e-NDS-User"), nullptr) << "not a class of the Users page";
    EXPECT_EQ(UserFindClass("++B-NATIVE-USER"), nullptr) << "exact";
}

TEST(UserClasses, DisplayNames) {
    struct Case {
        const char* className;
        const char* name;
        u32 size;
        const char* shown;
    } cases[] = {
        {"++b-Native-User", "ALICE", 251, "ALICE"},
        {"++n-SecurID-Prefix", "SID-", 251, "SID-<USERNAME>"},
        {"++t-TACACS+-Prefix", "tac-", 251, "tac-<USERNAME>"},
        {"++o-SecurID-Suffix", "@TOKEN", 251, "<USERNAME>@TOKEN"},
        {"++u-TACACS+-Suffix", ".dialin", 251, "<USERNAME>.dialin"},
        {"++h-NT-Domain-User", "\\\\CORP\\CAROL", 251, "\\\\CORP\\CAROL"},
        {"", "NO-CLASS", 251, "NO-CLASS"},
        {"++o-SecurID-Suffix", "@TOKEN", 8, "<USERNA"},  // cut to fit, terminated
    };
    for (const Case& c : cases) {
        char out[251];
        std::memset(out, 'x', sizeof out);
        UserDisplayName(c.className, c.name, out, c.size);
        EXPECT_STREQ(out, c.shown) << c.className;
    }
    std::string longName(239, 'N');
    char out[kUserDisplayMax + 1];
    UserDisplayName("++n-SecurID-Prefix", longName.c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), longName + "<USERNAME>") << "the longest display name fits 250 characters";
}

// A server holding some objects; every count asked is logged "class name".
struct Objects {
    std::set<std::string> held;
    S asked;
    u16 failing = 0;  // a status every count answers with, when not 0
    static u16 Count(void* self, const char* className, const char* name, u16* count) {
        auto* o = static_cast<Objects*>(self);
        const std::string key = std::string(className) + " " + name;
        o->asked.push_back(key);
        if (o->failing) {
            *count = 1;  // a failed request's count is never used
            return o->failing;
        }
        *count = o->held.count(key) ? 1 : 0;
        return 0;
    }
};

const S kDirect = {"++b-Native-User", "++h-NT-Domain-User", "++i-NT-Domain-Group", "++j-NT-Host-User",
                   "++k-NT-Host-Group", "++q-Unix-User",     "++r-Unix_Group",      "++m-SecurID",
                   "++s-TACACS+"};

// The first n (all nine by default) direct probes of text.
S DirectProbes(const std::string& text, size_t n = 9) {
    S out;
    for (size_t i = 0; i < n && i < kDirect.size(); ++i) out.push_back(kDirect[i] + " " + text);
    return out;
}

S Concat(S a, const S& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UserClasses, ProbeTable) {
    struct Case {
        const char* text;
        std::set<std::string> held;
        const char* className;  // nullptr: none answered
        const char* name;
        S asked;
    } cases[] = {
        {"ALICE", {"++b-Native-User ALICE"}, "++b-Native-User", "ALICE", {"++b-Native-User ALICE"}},
        {"erin", {"++q-Unix-User erin"}, "++q-Unix-User", "erin", DirectProbes("erin", 6)},
        {"<USERNAME>ABC", {"++o-SecurID-Suffix ABC"}, "++o-SecurID-Suffix", "ABC",
         Concat(DirectProbes("<USERNAME>ABC"), {"++o-SecurID-Suffix ABC"})},
        {"<USERNAME>ABC", {"++u-TACACS+-Suffix ABC"}, "++u-TACACS+-Suffix", "ABC",
         Concat(DirectProbes("<USERNAME>ABC"), {"++o-SecurID-Suffix ABC", "++u-TACACS+-Suffix ABC"})},
        {"ABC<USERNAME>", {"++n-SecurID-Prefix ABC"}, "++n-SecurID-Prefix", "ABC",
         Concat(DirectProbes("ABC<USERNAME>"), {"++n-SecurID-Prefix ABC"})},
        {"ABC<USERNAME>", {"++t-TACACS+-Prefix ABC"}, "++t-TACACS+-Prefix", "ABC",
         Concat(DirectProbes("ABC<USERNAME>"), {"++n-SecurID-Prefix ABC", "++t-TACACS+-Prefix ABC"})},
        // The marker compares case-sensitively.
        {"<username>ABC", {"++o-SecurID-Suffix ABC"}, nullptr, "", DirectProbes("<username>ABC")},
        // A direct class wins over the marked forms.
        {"<USERNAME>X", {"++s-TACACS+ <USERNAME>X", "++o-SecurID-Suffix X"}, "++s-TACACS+", "<USERNAME>X",
         DirectProbes("<USERNAME>X")},
        {"GONE", {}, nullptr, "", DirectProbes("GONE")},
    };
    for (const Case& c : cases) {
        Objects objects;
        objects.held = c.held;
        char name[kUserNameMax + 1] = "stale";
        const UsersPageClass* found = UserProbeClass(c.text, Objects::Count, &objects, name, sizeof name);
        EXPECT_STREQ(found ? found->className : "(none)", c.className ? c.className : "(none)") << c.text;
        EXPECT_STREQ(name, c.name) << c.text;
        EXPECT_EQ(objects.asked, c.asked) << c.text;
    }
}

TEST(UserClasses, AFailedCountIsNoAnswer) {
    Objects objects;
    objects.held = {"++b-Native-User ALICE"};
    objects.failing = 0x68;
    char name[kUserNameMax + 1];
    EXPECT_EQ(UserProbeClass("ALICE<USERNAME>", Objects::Count, &objects, name, sizeof name), nullptr);
    EXPECT_EQ(objects.asked.size(), 11u) << "nine direct classes and both prefix classes asked";
    EXPECT_STREQ(name, "");
}

}  // namespace
