// The stand-in server's sample settings (see settings.h).
#include "settings.h"

#include <cstdio>

namespace radsrv {

ServerSettings::ServerSettings()
    : version(0x13200),
      capabilities(0x44F),
      requiredAdminVersion(0),
      accessLevel(2),
      statusText("Corvane Radius stand-in server\r\nConfiguration database loaded\r\n"),
      upTimeSeconds(-1),
      statisticsStep(0),
      adminBatch(0),
      sessionBatch(72),
      lockTimeoutAtOnce(false),
      ignoreMaximum(false) {
    statistics = SampleStatistics();
    admins = {{"ADMINISTRATOR", 0, 2}, {"OPERATOR", 0, 2}, {"Domain Admins", 1, 2}};
    sessions = {
        {"NAS-ONE", "ALICE", "0001", "S-1001", "03/14/1999 08:05:09", "1", "Async", "10.0.0.21"},
        {"NAS-ONE", "BOB", "0002", "S-1002", "03/14/1999 09:15:00", "2", "ISDN", "10.0.0.22"},
        {"NAS-TWO", "CAROL", "0003", "S-2001", "12/31/1998 23:59:59", "17", "Async", "10.0.1.5"},
    };
    products = {{"Standard-Radius", 0}, {"Generic-NAS", 2001}, {"Dialup-Rack-16", 2002}};
    activeMethods = {"Native User", "NT Domain User"};
    inactiveMethods = {"NT Domain Group", "SecurID User"};
}

std::vector<StatValue> SampleStatistics() {
    return {
        // Authentication: transactions, reject details, retries received.
        {1, 1250, 8},  // total = 2 + 3
        {2, 1184, 6},  // accepts
        {3, 66, 2},    // rejects = 4 + 6 + 7 + 8 + 27 + 29
        {4, 3, 0},     // invalid request
        {5, 0, 0},     // silent discards: none, so the column adds up however it is read
        {6, 41, 1},    // failed authentication
        {7, 12, 1},    // failed on check list
        {8, 2, 0},     // insufficient resources
        {27, 6, 0},    // rejected by proxy
        {29, 2, 0},    // proxy failure
        {9, 18, 1},    // transactions retried
        {10, 27, 2},   // total retry packets
        // Accounting (the page shows 11 + 12 as the total).
        {11, 640, 3},  // starts
        {12, 610, 3},  // stops
        {13, 4, 0},    // invalid request
        {14, 2, 0},    // invalid client
        {15, 1, 0},    // invalid shared secret
        {16, 0, 0},    // insufficient resources
        {28, 3, 0},    // proxy failure
        {17, 9, 1},    // transactions retried
        {18, 14, 1},   // total retry packets
        // Proxy (the page shows 19 + 20 as the total).
        {19, 120, 1},  // authentication, 27 + 29 of them failed or rejected
        {20, 80, 1},   // accounting, 28 of them failed
        {21, 3, 0},    // timed out: 21 + 22 + 23 + 24 = 28 + 29
        {22, 1, 0},    // invalid response
        {23, 1, 0},    // invalid shared secret
        {24, 0, 0},    // insufficient resources
        {25, 7, 1},    // transactions retried
        {26, 11, 1},   // total retry packets
    };
}

std::vector<SessionEntry> SampleSessions(int count) {
    static const char* const kUsers[] = {"ALICE", "bob", "Carol", "DAVE", "erin", "Frank", "GRACE", "heidi"};
    static const char* const kClients[] = {"NAS-ONE", "NAS-TWO", "NAS-THREE"};
    static const char* const kPortTypes[] = {"Async", "ISDN", "Sync", "Virtual"};
    std::vector<SessionEntry> out;
    for (int i = 0; i < count; ++i) {
        char user[32], time[32], session[16], id[16], ip[32];
        // Index 24 repeats entry 23 with the id "0024-B"; i / 25 never matters here, only the
        // remainder.
        if (i % 25 == 24 && !out.empty()) {
            SessionEntry twin = out.back();
            std::snprintf(id, sizeof id, "%04d-B", i);
            twin.id = id;
            out.push_back(twin);
            continue;
        }
        std::snprintf(user, sizeof user, "%s%d", kUsers[i % 8], i / 8);
        // Days stop at 28, so the date exists in every month. The year moves on every 5 entries: i
        // = 7 gives 08/08/1999 07:49:31.
        std::snprintf(time, sizeof time, "%02d/%02d/%04d %02d:%02d:%02d", 1 + i % 12, 1 + i % 28, 1998 + (i / 5) % 4,
                      i % 24, (i * 7) % 60, (i * 13) % 60);
        std::snprintf(session, sizeof session, "S-%04d", 1000 + i);
        std::snprintf(id, sizeof id, "%04d", i);
        // The last number runs from 1 to 250, so i = 250 gives 10.0.1.1.
        std::snprintf(ip, sizeof ip, "10.0.%d.%d", i / 250, 1 + i % 250);
        out.push_back({kClients[i % 3], user, id, session, time, std::to_string(1 + i % 48),
                       kPortTypes[(i / 3) % 4], ip});
    }
    return out;
}

}  // namespace radsrv
