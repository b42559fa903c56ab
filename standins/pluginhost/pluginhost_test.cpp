// The stand-in host on its own: profile reads, the key list, the log, the
// traps of unused slots, filters and enumeration, the password check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host.h"

using namespace pluginhost;

namespace {
using GetStringFn = int(HOSTCALL*)(void*, const char*, const char*, const char*, const char*,
                                   char*, int, int*);
using GetIntFn = int(HOSTCALL*)(void*, const char*, const char*, const char*, int, int*);
using LogFn = void(HOSTCALL*)(void*, int, const char*, ...);
using CreateFilterFn = int(HOSTCALL*)(void*, void**);
using AddFilterFn = int(HOSTCALL*)(void*, const char*, void*, int*);
using ReleaseFilterFn = void(HOSTCALL*)(void*);
// Passed to the enumeration callback. The data has no terminator, so length alone says where it
// ends.
struct Value {
    uint32_t reserved;
    const unsigned char* data;
    int length;
};
using CallbackFn = int(HOSTCALL*)(void*, void*, Value*);
using EnumerateFn = int(HOSTCALL*)(void*, void*, void*, CallbackFn);

template <class Fn>
Fn Slot(Host& h, int n) {
    // The cast is unchecked: Fn must match the signature of slot n.
    return reinterpret_cast<Fn>(h.Table()[n]);
}

// The odd spellings are deliberate test input: spaces around '=', a value that itself contains
// '=', a value that is no number, and a lower-case section name that the tests ask for as "Type".
const char kIni[] =
    "; comment\n"
    "[Settings]\n"
    "Connect = DSN=acct\n"
    "WaitReconnect=12\n"
    "Bad=abc\n"
    "[type]\n"
    "1=Start\n"
    "33 = Stop\n";
}  // namespace

TEST(PluginHost, ProfileStringCutsToSizeMinusOneAndDefaults) {
    Host h;
    h.Config().SetText("a.ini", kIni);
    auto get = Slot<GetStringFn>(h, 1);
    // "DSN=acct" has eight characters, so a buffer of eight keeps seven and the NUL.
    char buf[8];
    int len = -1;
    EXPECT_EQ(get(h.Context(), "a.ini", "SETTINGS", "connect", "", buf, sizeof buf, &len), 0);
    EXPECT_STREQ(buf, "DSN=acc");
    EXPECT_EQ(len, 7);
    // A missing key still returns 0 and gives the default; only the missing file below is an
    // error. The length pointer may be null.
    EXPECT_EQ(get(h.Context(), "a.ini", "Settings", "Missing", "dflt", buf, sizeof buf, nullptr), 0);
    EXPECT_STREQ(buf, "dflt");
    EXPECT_NE(get(h.Context(), "none.ini", "Settings", "Connect", "", buf, sizeof buf, nullptr), 0);
}

TEST(PluginHost, NullKeyListsTheKeysThatFit) {
    Host h;
    h.Config().SetText("a.ini", kIni);
    auto get = Slot<GetStringFn>(h, 1);
    char buf[64];
    int len = 0;
    ASSERT_EQ(get(h.Context(), "a.ini", "Type", nullptr, "", buf, sizeof buf, &len), 0);
    // "1" and "33" with their NULs take 2 + 3 bytes; the final NUL is not counted.
    EXPECT_EQ(len, 5);
    EXPECT_EQ(std::string(buf, 6), std::string("1\0" "33\0", 6));
    // Of four bytes "1" and its NUL take two and the final NUL one. The single byte left cannot
    // hold "33" and its NUL, so that name is left out whole.
    char small[4];
    ASSERT_EQ(get(h.Context(), "a.ini", "Type", nullptr, "", small, sizeof small, &len), 0);
    EXPECT_EQ(len, 2) << "only whole names that fit";
}

TEST(PluginHost, ProfileIntTakesTheNumberOrTheDefault) {
    Host h;
    h.Config().SetText("a.ini", kIni);
    auto get = Slot<GetIntFn>(h, 2);
    int v = 0;
    get(h.Context(), "a.ini", "Settings", "WaitReconnect", 20, &v);
    EXPECT_EQ(v, 12);
    get(h.Context(), "a.ini", "Settings", "Bad", 20, &v);
    // "abc" has no leading number, so the default comes back just as for a missing key.
    EXPECT_EQ(v, 20);
    get(h.Context(), "a.ini", "Settings", "Missing", 3, &v);
    EXPECT_EQ(v, 3);
}

TEST(PluginHost, LogFormatsAndTimestamps) {
    Host h;
    auto log = Slot<LogFn>(h, 5);
    log(h.Context(), 0, "%s (ODBC code %d)", "SQLExecute returned info", -1);
    // Long enough to show that a message of 1000 characters is not cut by the formatting.
    std::string longText(1000, 'z');
    log(h.Context(), 2, "%s", longText.c_str());
    auto e = h.Log().Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].text, "SQLExecute returned info (ODBC code -1)");
    EXPECT_EQ(e[0].level, 0);
    EXPECT_EQ(e[1].text, longText);
    EXPECT_LE(e[0].ms, e[1].ms);
}

TEST(PluginHost, FiltersEnumerateTheAttributesTheyHold) {
    Host h;
    Instance* inst = h.NewInstance("x");
    void* filter = nullptr;
    ASSERT_EQ(Slot<CreateFilterFn>(h, 24)(inst, &filter), 0);
    int kind = 0;
    // Only the addresses matter: they come back in the callback and show which filter entry
    // matched.
    int cookieA = 0, cookieB = 0;
    EXPECT_EQ(Slot<AddFilterFn>(h, 25)(filter, "user-name", &cookieA, &kind), 0);
    EXPECT_EQ(kind, kString);
    EXPECT_EQ(Slot<AddFilterFn>(h, 25)(filter, "NAS-IP-Address", &cookieB, &kind), 0);
    EXPECT_EQ(kind, kAddress);
    // The refused name must not join the filter; the enumeration below still reports two
    // attributes.
    EXPECT_EQ(Slot<AddFilterFn>(h, 25)(filter, "No-Such-Attribute", &cookieB, &kind),
              kUnknownAttribute);
    // Asked for as "user-name" above, yet counted under "User-Name".
    EXPECT_EQ(h.FilterAsks("User-Name"), 1);

    HostRequest req;
    // Acct-Status-Type is not in the filter, so three attributes give only two callbacks.
    req.Text("User-Name", "bob").Integer("Acct-Status-Type", 1).Address("NAS-IP-Address", 10, 0, 0, 1);
    RequestHandle handle{&h, &req};
    struct Seen {
        std::vector<std::pair<void*, std::string>> got;
    } seen;
    // A lambda without captures converts to a plain function pointer, so the results have to
    // travel through the object argument.
    CallbackFn cb = [](void* obj, void* cookie, Value* v) -> int {
        static_cast<Seen*>(obj)->got.emplace_back(
            cookie, std::string(reinterpret_cast<const char*>(v->data), static_cast<size_t>(v->length)));
        // After a return of 1 the enumeration goes on to the next attribute.
        return 1;
    };
    EXPECT_EQ(Slot<EnumerateFn>(h, 27)(&handle, filter, &seen, cb), 0);
    ASSERT_EQ(seen.got.size(), 2u);
    EXPECT_EQ(seen.got[0].first, &cookieA);
    EXPECT_EQ(seen.got[0].second, "bob");
    // The explicit length 4 is needed because the address contains zero bytes.
    EXPECT_EQ(seen.got[1].second, std::string("\x0a\x00\x00\x01", 4));

    // The injected fault becomes the call's result, and the filter stays alive until it is
    // released.
    h.faults.enumerate = 7;
    EXPECT_EQ(Slot<EnumerateFn>(h, 27)(&handle, filter, &seen, cb), 7);
    EXPECT_EQ(h.LiveFilters(), 1);
    Slot<ReleaseFilterFn>(h, 26)(filter);
    EXPECT_EQ(h.LiveFilters(), 0);
}

TEST(PluginHost, PasswordCheckOnlyComparesClearText) {
    Host h;
    // Equal texts pass only when both forms are 1; with form 2 or 3 on either side the answer is
    // "unsupported" even for equal texts.
    EXPECT_EQ(h.CheckPassword(1, "secret", 1, "secret", -1), 0);
    EXPECT_EQ(h.CheckPassword(1, "secret", 1, "other", -1), kPasswordRejected);
    EXPECT_EQ(h.CheckPassword(1, "secret", 3, "secret", -1), kPasswordFormUnsupported);
    EXPECT_EQ(h.CheckPassword(2, "x", 1, "x", -1), kPasswordFormUnsupported);
    h.faults.checkPassword = 42;
    EXPECT_EQ(h.CheckPassword(1, "secret", 1, "secret", -1), 42);
    // Each of the five calls is recorded, also those refused, unsupported or answered by the
    // injected fault.
    EXPECT_EQ(h.PasswordChecks().size(), 5u);
}

#if !defined(_WIN32)
TEST(PluginHostDeathTest, UnusedSlotsTrap) {
    Host h;
    // Each trap runs in a child process, so the loop survives it. The newline in the expected text
    // keeps slot 3 from matching a message about slot 34.
    for (int slot : {0, 3, 4, 6, 10, 14, 16, 19, 22, 34, 47}) {
        EXPECT_DEATH(h.Table()[slot](), "unused host slot " + std::to_string(slot) + "\n")
            << slot;
    }
}
#endif
