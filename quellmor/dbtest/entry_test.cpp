// The plug-ins' exports and entry tables, loaded by the stand-in host the
// way the server loads them (natively, and the DLLs under Wine).
#include <gtest/gtest.h>

#include <string>

#include "plugin.h"

using namespace pluginhost;

namespace {
// What one plug-in must report and register. The tests loop over these rows, so a further plug-in
// needs only a new row.
struct PluginCase {
    const char* path;
    int second;  // GetApiVersion's second number
    int slot;    // the registration slot
    uint32_t entries;
    const char* refusal;
};

const PluginCase kPlugins[] = {
    {VANTRECK_PATH, 3, 23, 3, "Unable to register external accounting library"},
    {MIRROWEN_PATH, 2, 8, 5, "Unable to register external SQL database authentication library"},
};

// Returns void because ASSERT_TRUE leaves the function with a plain return.
void LoadOrFail(Plugin& p, const char* path) {
    std::string error;
    ASSERT_TRUE(p.Load(path, &error)) << path << ": " << error;
}
}  // namespace

TEST(PluginEntry, VersionsAndRegisteredTables) {
    for (const PluginCase& c : kPlugins) {
        // A new host for each plug-in starts with no registrations and an empty log, so the counts
        // below belong to this plug-in alone.
        Host host;
        Plugin p(host);
        LoadOrFail(p, c.path);
        // Both start at 0, a value neither number may have, so an export that leaves them unset
        // fails the test.
        int first = 0, second = 0;
        EXPECT_EQ(p.ApiVersion(&first, &second), 0);
        EXPECT_EQ(first, 3) << c.path;
        EXPECT_EQ(second, c.second) << c.path;
        ASSERT_EQ(p.Init(), 0) << c.path;
        EXPECT_EQ(host.Registrations(), 1);
        EXPECT_EQ(host.RegisteredSlot(), c.slot) << c.path;
        EXPECT_EQ(p.EntryCount(), c.entries) << c.path;
        for (uint32_t i = 0; i < c.entries; ++i)
            EXPECT_NE(p.Entry(i), nullptr) << c.path << " entry " << i;
        EXPECT_TRUE(host.Log().Entries().empty());
        p.Terminate();
    }
}

TEST(PluginEntry, RefusedRegistrationReturnsTheHostsCode) {
    for (const PluginCase& c : kPlugins) {
        Host host;
        // Set before Init, which registers the table. Init must return this very code and log one
        // line at level 0.
        host.faults.registerLibrary = 77;
        Plugin p(host);
        LoadOrFail(p, c.path);
        EXPECT_EQ(p.Init(), 77) << c.path;
        auto log = host.Log().Entries();
        ASSERT_EQ(log.size(), 1u) << c.path;
        EXPECT_EQ(log[0].level, 0);
        EXPECT_EQ(log[0].text, c.refusal);
    }
}

TEST(PluginEntry, DestroyNullAndTheFurtherAuthenticationEntries) {
    for (const PluginCase& c : kPlugins) {
        Host host;
        Plugin p(host);
        LoadOrFail(p, c.path);
        ASSERT_EQ(p.Init(), 0);
        p.Destroy(nullptr);
        // Only a table of five entries has the fourth and fifth; the accounting table ends after
        // three.
        if (c.entries == 5) {
            // Stands in for a library object: it is still 0 afterwards if the fifth entry writes
            // nothing through the pointer.
            int marker = 0;
            EXPECT_EQ(p.Entry4(&marker), 1);
            p.Entry5(&marker);
            EXPECT_EQ(marker, 0);
        }
        EXPECT_TRUE(host.Log().Entries().empty());
        p.Terminate();
    }
}
