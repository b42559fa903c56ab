// For tests that link the database core directly: a stand-in host whose
// table and context the core's module state points at while it lives.
#pragma once
#include "host.h"
#include "module.h"

struct BoundHost {
    pluginhost::Host host;
    BoundHost() {
        gHostTable = reinterpret_cast<HostFunctionTable*>(host.Table());
        gHostContext = host.Context();
    }
    ~BoundHost() {
        gHostTable = nullptr;
        gHostContext = nullptr;
    }
    BoundHost(const BoundHost&) = delete;
    BoundHost& operator=(const BoundHost&) = delete;
};
