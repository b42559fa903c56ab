// Values and switches of the stand-in server that tests may change: what
// the small services report and how the database and lock services behave.
// Portable. Change them only while no request is in flight.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dictdata.h"

namespace radsrv {

struct StatValue {
    uint16_t id;
    uint32_t value;
    uint32_t growth = 0;  // added after each statistics reply, times statisticsStep
};

struct AdminEntry {
    std::string name;
    uint16_t type;   // 0 user account, 1 group
    uint16_t level;  // 2 full rights
};

// One current user as service 7 lists it; the first six texts identify it.
struct SessionEntry {
    std::string client;    // tag 5
    std::string user;      // tag 6
    std::string id;        // tag 7
    std::string session;   // tag 8
    std::string time;      // tag 9, "MM/DD/YYYY hh:mm:ss"
    std::string port;      // tag 10, decimal
    std::string portType;  // tag 11
    std::string ip;        // tag 12
};

struct ProductItem {
    std::string name;
    uint32_t helpContext;
};

struct ServerSettings {
    ServerSettings();  // the sample values below

    // Service 11.
    uint32_t version;               // operation 2
    uint32_t capabilities;          // operation 1
    uint32_t requiredAdminVersion;  // operation 3: older programs are refused
    // Service 4 operation 5.
    uint16_t accessLevel;
    // Service 6: lines ended by CR LF.
    std::string statusText;
    // Service 2: id 0 (up time) comes first, then these counters. The
    // sample's add up as the Statistics page shows them (SampleStatistics).
    int64_t upTimeSeconds;  // -1: seconds since the server started
    std::vector<StatValue> statistics;
    // After each statistics reply every counter grows by this step times
    // its growth, so the counters change between refreshes (0: they stay).
    uint32_t statisticsStep;
    // Service 3.
    std::vector<AdminEntry> admins;
    uint16_t adminBatch;  // most names per reply; 0: as many as fit
    // Service 7.
    std::vector<SessionEntry> sessions;
    uint16_t sessionBatch;  // most records per reply (never more than asked)
    // Service 8.
    std::vector<ProductItem> products;
    // Service 12.
    std::vector<std::string> activeMethods;
    std::vector<std::string> inactiveMethods;

    // Service 10: an acquire of a lock that another connection holds
    // answers 2 (timeout) at once instead of waiting.
    bool lockTimeoutAtOnce;
    // Services 1, 3 and 6 send their whole data whatever maximum the
    // request gave (a server that does not keep to the asked size).
    bool ignoreMaximum;

    // Service 5: the dictionaries and how they are sent.
    DictionarySettings dictionary;

    // ---- The configuration report ----
    // Service 2 leaves out the up-time counter (id 0).
    bool omitUpTime = false;
    // ---- end of the configuration report ----
};

// Counters 1-29 that agree with each other: the authentication total is
// accepts + rejects, the reject details add up to the rejects, the proxy's
// failure details to the two proxy failures (authentication and
// accounting), no counter of retried transactions exceeds its retry
// packets or its total, stops never exceed starts. Their growths keep all
// of that, so the counters still agree after any number of steps.
std::vector<StatValue> SampleStatistics();

// count sessions of several users, clients, port types and years (1998
// to 2001); every 25th has the texts of the one before it but for its
// tag-7 text, so the two differ only there.
std::vector<SessionEntry> SampleSessions(int count);

}  // namespace radsrv
