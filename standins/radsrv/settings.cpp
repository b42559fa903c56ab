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
    // Ids start at 1 because id 0 is the up-time counter, held apart in upTimeSeconds; id 29
    // starts at 290.
    for (uint16_t id = 1; id <= 29; ++id) statistics.push_back({id, uint32_t(id) * 10});
    admins = {{"ADMINISTRATOR", 0, 2}, {"OPERATOR", 0, 2}, {"Domain Admins", 1, 2}};
    // The texts fill SessionEntry by position and are all strings, so reordering its members would
    // shift them without a compile error.
    sessions = {
        {"NAS-ONE", "ALICE", "0001", "S-1001", "03/14/1999 08:05:09", "1", "Async", "10.0.0.21"},
        {"NAS-ONE", "BOB", "0002", "S-1002", "03/14/1999 09:15:00", "2", "ISDN", "10.0.0.22"},
        {"NAS-TWO", "CAROL", "0003", "S-2001", "12/31/1998 23:59:59", "17", "Async", "10.0.1.5"},
    };
    products = {{"Standard-Radius", 0}, {"Generic-NAS", 2001}, {"Dialup-Rack-16", 2002}};
    activeMethods = {"Native User", "NT Domain User"};
    inactiveMethods = {"NT Domain Group", "SecurID User"};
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
