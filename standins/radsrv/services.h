// The stand-in's small services, answered from ServerSettings: statistics
// (2), administrators (3), access level (4), status text (6), sessions (7),
// products (8), keep-alive (9), version (11) and the authentication-method
// order (12). Portable.
#pragma once
#include <cstdint>
#include <cstddef>

#include "settings.h"
#include "wire.h"

namespace radsrv {

using ServiceAnswer = void (*)(ServerSettings& settings, const WireRequest& in, ReplyWriter& out);

struct ServiceEntry {
    uint16_t service;
    uint16_t operation;
    ServiceAnswer answer;
};

// Every service/operation of this file, for the server to register.
extern const ServiceEntry kSmallServices[];
extern const size_t kSmallServiceCount;

}  // namespace radsrv
