// For end-to-end tests of a plug-in: a stand-in host with the plug-in
// loaded and initialised, configuration texts, and library objects that are
// destroyed through LibDestroy when the test ends.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "plugin.h"

class PluginFixture {
public:
    explicit PluginFixture(const char* path) : plugin(host) {
        std::string error;
        loaded = plugin.Load(path, &error) && plugin.Init() == 0;
        EXPECT_TRUE(loaded) << path << ": " << error;
    }
    ~PluginFixture() {
        for (void* lib : m_libraries)
            plugin.Destroy(lib);
        if (::testing::Test::HasFailure())
            for (const auto& e : host.Log().Entries())
                printf("host log [%9.3f] %d %s\n", e.ms / 1000.0, e.level, e.text.c_str());
    }
    PluginFixture(const PluginFixture&) = delete;
    PluginFixture& operator=(const PluginFixture&) = delete;

    // LibCreate over the configuration text; NULL (and the result in *rc)
    // when it fails.
    void* Create(const std::string& config, const std::string& name = "SQL", int* rc = nullptr) {
        std::string file = "config-" + std::to_string(++m_files) + ".ini";
        host.Config().SetText(file, config);
        void* lib = nullptr;
        int result = plugin.Create(file, name, &lib);
        if (rc)
            *rc = result;
        if (result == 0)
            m_libraries.push_back(lib);
        return result == 0 ? lib : nullptr;
    }
    // LibDestroy now (and not again at the end).
    void Destroy(void* lib) {
        for (auto it = m_libraries.begin(); it != m_libraries.end(); ++it)
            if (*it == lib) {
                m_libraries.erase(it);
                break;
            }
        plugin.Destroy(lib);
    }
    // Waits until the library's first connection attempt reported success.
    bool WaitEstablished(size_t statuses = 1, int ms = 5000) {
        if (!host.WaitForStatuses(statuses, ms))
            return false;
        return host.Statuses().back() == "SQL connection established";
    }

    // Polls until ready() holds; false after ms milliseconds.
    template <class F>
    static bool WaitUntil(F ready, int ms = 5000) {
        for (int waited = 0; !ready(); waited += 10) {
            if (waited >= ms)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    pluginhost::Host host;
    pluginhost::Plugin plugin;
    bool loaded = false;

private:
    std::vector<void*> m_libraries;
    int m_files = 0;
};
