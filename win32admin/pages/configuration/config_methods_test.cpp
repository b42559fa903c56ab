// The authentication-method list: built from the server's names or from
// the stored Auth-Order and the offered user classes (one table over
// capability sets), the buttons and moves, and the forms written back.
#include "configuration/config_methods.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "resource.h"

namespace {

// Builds lists from byte literals and checks what the moves and the written forms make of them.
// The heap handed to the code counts its outstanding blocks in gBlocks, so a count of 0 at the end
// means nothing leaked. Shown turns a list into strings holding state, name and code, which lets
// one comparison cover content and order. Built owns a list with its names and frees both when it
// leaves scope, so block counts are checked after that scope has closed.
int gBlocks;
void* Alloc(u32 size) {
    ++gBlocks;
    // calloc may answer a request for 0 bytes with null, which the code under test would take for
    // a refusal; asking for 1 avoids that.
    return std::calloc(1, size ? size : 1);
}
void Free(void* block) {
    // Counts down for a null block too, so callers test the pointer first.
    --gBlocks;
    std::free(block);
}
const BlockAllocator kHeap = {Alloc, Free};

// Stands in for the page's string table. An id without a case gives "?", which no expected list
// contains, so an unforeseen class shows up as a mismatch.
const char* TextOf(u16 id) {
    switch (id) {
        case IDS_CLASS_NATIVE_USER: return "Native User";
        case IDS_CLASS_NDS_USER: return "NDS User";
        case IDS_CLASS_DOMAIN_USER: return "NT Domain User";
        case IDS_CLASS_DOMAIN_GROUP: return "NT Domain Group";
        case IDS_CLASS_HOST_USER: return "NT Host User";
        case IDS_CLASS_HOST_GROUP: return "NT Host Group";
        case IDS_CLASS_SECURID_USER: return "SecurID User";
        case IDS_CLASS_SECURID_PREFIX: return "SecurID Prefix";
        case IDS_CLASS_SECURID_SUFFIX: return "SecurID Suffix";
        case IDS_CLASS_UNIX_USER: return "Unix User";
        case IDS_CLASS_UNIX_GROUP: return "Unix Group";
    }
    return "?";
}

// "+Name" for an active entry, "-Name" for an inactive one; the code after
// a colon when it has one.
std::vector<std::string> Shown(const AuthMethodList& list) {
    std::vector<std::string> out;
    for (u32 i = 0; i < list.count; ++i) {
        const AuthMethodEntry& e = list.entries[i];
        std::string s = (e.active ? "+" : "-") + std::string(e.text);
        if (e.code != kAuthMethodNoCode) s += ":" + std::to_string(e.code);
        out.push_back(s);
    }
    return out;
}

// Builds the string byte by byte because zeros are part of the value; a plain C string would end
// at the first one.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(char(v));
    return s;
}

// The entries point into names, so the two are released together. Both tests for null matter after
// a failed build: AuthMethodsFree checks the entries, the destructor checks the names.
struct Built {
    AuthMethodList list{};
    char* names = nullptr;
    ~Built() {
        AuthMethodsFree(&kHeap, &list);
        if (names) Free(names);
    }
};

using S = std::vector<std::string>;

}  // namespace

TEST(ConfigMethods, TheServersNamesComeActiveFirstAndEndAtAnEmptyName) {
    {
        Built b;
        // The two NULs after UPSTREAM form an empty name, so "ignored" must not turn up in the
        // list.
        const char active[] = "Native User\0UPSTREAM\0\0ignored\0";
        const char inactive[] = "SecurID User\0NT Domain User";  // the last name ends with the bytes
        // One less than sizeof drops the literal's own NUL, so "NT Domain User" ends at the length
        // and not at a terminator.
        ASSERT_EQ(AuthMethodsFromNames(&kHeap, active, sizeof active - 1, inactive, sizeof inactive - 1, &b.list,
                                       &b.names),
                  0);
        EXPECT_EQ(Shown(b.list), (S{"+Native User", "+UPSTREAM", "-SecurID User", "-NT Domain User"}));
        EXPECT_EQ(b.list.activeCount, 2);
    }
    EXPECT_EQ(gBlocks, 0) << "every block freed";
}

TEST(ConfigMethods, TheStoredOrderAndTheOfferedClassesAsOneTable) {
    struct Case {
        const char* what;
        // An empty string means that 0 bytes were received; the length is passed along, so odd and
        // cut-off values can be tried.
        std::string order;  // the bytes received
        u32 caps;
        S shown;
    } const cases[] = {
        {"nothing stored, caps 0: every offered class active", "", 0,
         {"+Native User:0", "+SecurID User:10", "+SecurID Prefix:11", "+SecurID Suffix:12"}},
        {"nothing stored, caps 0x43", "", 0x43,
         {"+Native User:0", "+NT Domain User:6", "+NT Domain Group:7", "+NT Host User:8", "+NT Host Group:9",
          "+SecurID User:10", "+SecurID Prefix:11", "+SecurID Suffix:12", "+Unix User:13", "+Unix Group:14"}},
        {"a count of 0 is nothing stored", Bytes({0, 0}), 0,
         {"+Native User:0", "+SecurID User:10", "+SecurID Prefix:11", "+SecurID Suffix:12"}},
        {"stored codes in their order, the other offered classes after them", Bytes({2, 0, 10, 0, 0, 0}), 0x1,
         {"+SecurID User:10", "+Native User:0", "-NT Domain User:6", "-NT Domain Group:7", "-SecurID Prefix:11",
          "-SecurID Suffix:12"}},
        {"an unknown code and a class without text are skipped", Bytes({3, 0, 99, 0, 15, 0, 6, 0}), 0,
         {"+NT Domain User:6", "-Native User:0", "-SecurID User:10", "-SecurID Prefix:11", "-SecurID Suffix:12"}},
        {"a stored class not offered still counts", Bytes({1, 0, 1, 0}), 0,
         {"+NDS User:1", "-Native User:0", "-SecurID User:10", "-SecurID Prefix:11", "-SecurID Suffix:12"}},
        {"the count is kept to the codes received", Bytes({9, 0, 12, 0, 11}), 0,
         {"+SecurID Suffix:12", "-Native User:0", "-SecurID User:10", "-SecurID Prefix:11"}},
        {"a count without codes is nothing stored", Bytes({5, 0}), 0,
         {"+Native User:0", "+SecurID User:10", "+SecurID Prefix:11", "+SecurID Suffix:12"}},
        {"one byte is nothing stored", Bytes({1}), 0,
         {"+Native User:0", "+SecurID User:10", "+SecurID Prefix:11", "+SecurID Suffix:12"}},
    };
    for (const Case& c : cases) {
        Built b;
        // The platform mask stays 4 for all rows, so they differ only in the bytes received and
        // the capabilities.
        ASSERT_EQ(AuthMethodsFromOrder(&kHeap, reinterpret_cast<const u8*>(c.order.data()), u32(c.order.size()), 4,
                                       c.caps, TextOf, &b.list, &b.names),
                  0)
            << c.what;
        EXPECT_EQ(Shown(b.list), c.shown) << c.what;
        // The expected active count is taken from the "+" signs, so a row need not state it
        // separately.
        u32 active = 0;
        for (const std::string& s : c.shown) active += s[0] == '+';
        EXPECT_EQ(b.list.activeCount, active) << c.what;
    }
    EXPECT_EQ(gBlocks, 0);
}

TEST(ConfigMethods, ButtonsFollowTheEntrysStateAndItsActiveNeighbours) {
    Built b;
    const char active[] = "A\0B\0C\0";
    const char inactive[] = "X\0Y\0";
    // sizeof includes the literal's own NUL here: after "C" and its NUL comes an empty name, which
    // ends the walk. That gives three active entries, 0 to 2, and two inactive ones, 3 and 4.
    ASSERT_EQ(AuthMethodsFromNames(&kHeap, active, sizeof active, inactive, sizeof inactive, &b.list, &b.names), 0);
    struct Case {
        i32 selected;
        AuthMethodButtons expected;
    } const cases[] = {
        {-1, {false, false, false, false}}, {0, {false, true, false, true}}, {1, {true, true, false, true}},
        {2, {true, false, false, true}},    {3, {false, false, true, false}}, {4, {false, false, true, false}},
        {5, {false, false, false, false}},
    };
    // The rows run from -1 to 5, one step beyond the five entries at both ends, where all four
    // buttons must be off.
    for (const Case& c : cases) {
        const AuthMethodButtons got = AuthMethodButtonStates(b.list, c.selected);
        EXPECT_EQ(got.up, c.expected.up) << c.selected;
        EXPECT_EQ(got.down, c.expected.down) << c.selected << ": the last active one never moves down";
        EXPECT_EQ(got.activate, c.expected.activate) << c.selected;
        EXPECT_EQ(got.deactivate, c.expected.deactivate) << c.selected;
    }
}

TEST(ConfigMethods, MovesActivationAndDeactivation) {
    Built b;
    const char active[] = "A\0B\0C\0";
    const char inactive[] = "X\0Y\0";
    ASSERT_EQ(AuthMethodsFromNames(&kHeap, active, sizeof active, inactive, sizeof inactive, &b.list, &b.names), 0);
    EXPECT_EQ(AuthMethodMove(&b.list, 2, -1), 1);
    EXPECT_EQ(Shown(b.list), (S{"+A", "+C", "+B", "-X", "-Y"}));
    // Entry 2 is the last active one and entry 3 is inactive, so the swap is refused and the list
    // stays as it was.
    EXPECT_EQ(AuthMethodMove(&b.list, 2, 1), -1) << "not across the active/inactive border";
    EXPECT_EQ(AuthMethodMove(&b.list, 0, -1), -1);
    // Entry 4 is "Y"; it goes to place 0 and the other four move down by one.
    EXPECT_EQ(AuthMethodActivate(&b.list, 4), 0);
    EXPECT_EQ(Shown(b.list), (S{"+Y", "+A", "+C", "+B", "-X"})) << "activated to the top";
    EXPECT_EQ(b.list.activeCount, 4);
    EXPECT_EQ(AuthMethodActivate(&b.list, 1), -1) << "already active";
    // Entry 1 is "A" by now. It passes "C", "B" and the inactive "X" to reach place 4, the index
    // returned.
    EXPECT_EQ(AuthMethodDeactivate(&b.list, 1), 4);
    EXPECT_EQ(Shown(b.list), (S{"+Y", "+C", "+B", "-X", "-A"})) << "deactivated to the very end";
    EXPECT_EQ(b.list.activeCount, 3);
    EXPECT_EQ(AuthMethodDeactivate(&b.list, 3), -1) << "already inactive";
    EXPECT_EQ(AuthMethodMove(&b.list, 3, 1), 4) << "inactive neighbours swap too";
    EXPECT_EQ(Shown(b.list), (S{"+Y", "+C", "+B", "-A", "-X"}));
    // Taking entry 0 three times sends "Y", "C" and "B" to the end one after the other, behind the
    // two that were already inactive.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(AuthMethodDeactivate(&b.list, 0), 4);
    EXPECT_EQ(b.list.activeCount, 0);
    EXPECT_EQ(Shown(b.list), (S{"-A", "-X", "-Y", "-C", "-B"}));
}

TEST(ConfigMethods, TheActiveNamesAndTheOrderValueWrittenBack) {
    Built b;
    // The six bytes are a count of 2 and the codes 11 and 0, low byte first. The literal adds a
    // NUL of its own, which the length of 6 leaves out.
    ASSERT_EQ(AuthMethodsFromOrder(&kHeap, reinterpret_cast<const u8*>("\x02\x00\x0b\x00\x00\x00"), 6, 4, 0, TextOf,
                                   &b.list, &b.names),
              0);
    char names[64];
    const u32 n = AuthMethodsActiveNames(b.list, names, sizeof names);
    // 14 + 1 bytes for the first name, 11 + 1 for the second and 1 for the closing empty name make
    // 28.
    EXPECT_EQ(std::string(names, n), std::string("SecurID Prefix\0Native User\0\0", 28));
    EXPECT_EQ(AuthMethodsActiveNames(b.list, names, 27), 0u) << "one byte short";
    u8 order[16];
    ASSERT_EQ(AuthMethodsOrderValue(b.list, order, sizeof order), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(order), 6), Bytes({2, 0, 11, 0, 0, 0}));
    // The entries are 11 and 0 as actives, then 10 and 12 as inactives in table order, so index 3
    // is code 12.
    AuthMethodActivate(&b.list, 3);  // SecurID Suffix
    ASSERT_EQ(AuthMethodsOrderValue(b.list, order, sizeof order), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(order), 8), Bytes({3, 0, 12, 0, 11, 0, 0, 0}));
    // Three codes need 2 × 3 + 2 = 8 bytes, so 7 must be refused.
    EXPECT_EQ(AuthMethodsOrderValue(b.list, order, 7), 0u);
    while (b.list.activeCount) AuthMethodDeactivate(&b.list, 0);
    // With no active entry the value is still written, as a count of 0 in two bytes.
    ASSERT_EQ(AuthMethodsOrderValue(b.list, order, sizeof order), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(order), 2), Bytes({0, 0}));
}

TEST(ConfigMethods, ACopySharesTheNamesAndMovesOnItsOwn) {
    Built b;
    const char active[] = "A\0B\0";
    ASSERT_EQ(AuthMethodsFromNames(&kHeap, active, sizeof active, "", 0, &b.list, &b.names), 0);
    AuthMethodList copy{};
    ASSERT_EQ(AuthMethodsCopy(&kHeap, b.list, &copy), 0);
    // Compares addresses, not characters: the copy must point at the same name.
    EXPECT_EQ(copy.entries[0].text, b.list.entries[0].text);
    AuthMethodMove(&copy, 0, 1);
    EXPECT_EQ(Shown(copy), (S{"+B", "+A"}));
    EXPECT_EQ(Shown(b.list), (S{"+A", "+B"}));
    // Built does not know of this copy, so its entries are freed by hand; the names stay with b.
    AuthMethodsFree(&kHeap, &copy);
    EXPECT_EQ(copy.count, 0);
    EXPECT_EQ(copy.entries, nullptr);
}

TEST(ConfigMethods, ABlockThatCannotBeHadHandsOutNothing) {
    // Static, so that the lambda can use it without a capture; only a lambda without captures
    // converts to the allocator's plain function pointer.
    static int budget;
    const BlockAllocator tight = {[](u32 size) -> void* { return budget-- > 0 ? Alloc(size) : nullptr; }, Free};
    // AuthMethodsFromOrder asks for two blocks, the names and then the entries. With 0 allowed
    // both are refused; with 1 the names block is had and must be given back when the entries
    // fail.
    for (int allowed = 0; allowed < 2; ++allowed) {
        budget = allowed;
        AuthMethodList list{};
        char* names = nullptr;
        EXPECT_EQ(AuthMethodsFromOrder(&tight, nullptr, 0, 4, 0, TextOf, &list, &names), 0x65) << allowed;
        EXPECT_EQ(list.entries, nullptr);
        EXPECT_EQ(names, nullptr);
        EXPECT_EQ(gBlocks, 0) << allowed << ": what was had is freed";
    }
}
