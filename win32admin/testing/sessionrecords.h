// Test helper: session records made as the reply walk makes them (port,
// address and time key derived from their texts).
#pragma once
#include <cstring>
#include <string>

#include "server/sessionrecord.h"

namespace sessiontest {

inline void Put(SessionRecord* r, u16 tag, const std::string& text) {
    SessionSetField(r, tag, reinterpret_cast<const u8*>(text.data()), static_cast<u16>(text.size()));
}

struct Fields {
    std::string user = "USER";
    std::string client = "NAS";
    std::string port = "1";
    std::string portType = "Async";
    std::string time = "01/01/2000 00:00:00";
    std::string sessionId = "S-1";
    std::string ip = "10.0.0.1";
    std::string extra = "x";
};

inline SessionRecord Make(const Fields& f) {
    SessionRecord r;
    std::memset(&r, 0, sizeof r);
    Put(&r, 5, f.client);
    Put(&r, 6, f.user);
    Put(&r, 7, f.extra);
    Put(&r, 8, f.sessionId);
    Put(&r, 9, f.time);
    Put(&r, 10, f.port);
    Put(&r, 11, f.portType);
    Put(&r, 12, f.ip);
    return r;
}

inline SessionRecord User(const std::string& user, const std::string& extra = "x") {
    Fields f;
    f.user = user;
    f.extra = extra;
    return Make(f);
}

}  // namespace sessiontest
