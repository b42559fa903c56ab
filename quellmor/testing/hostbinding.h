// For tests that link the database core directly: a stand-in host whose
// table and context the core's module state points at while it lives.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>

#include "host.h"
#include "module.h"

struct BoundHost {
    pluginhost::Host host;
    BoundHost() {
        gHostTable = reinterpret_cast<HostFunctionTable*>(host.Table());
        gHostContext = host.Context();
    }
    ~BoundHost() {
        // The host's log, when the test failed, helps to see why.
        if (::testing::Test::HasFailure())
            for (const auto& e : host.Log().Entries())
                printf("host log [%9.3f] %d %s\n", e.ms / 1000.0, e.level, e.text.c_str());
        gHostTable = nullptr;
        gHostContext = nullptr;
    }
    BoundHost(const BoundHost&) = delete;
    BoundHost& operator=(const BoundHost&) = delete;
};
