// The stand-in server's sample settings (see settings.h).
#include "settings.h"

namespace radsrv {

ServerSettings::ServerSettings()
    : version(0x13200),
      capabilities(0x44F),
      requiredAdminVersion(0),
      accessLevel(2),
      statusText("Corvane Radius stand-in server\r\nConfiguration database loaded\r\n"),
      upTimeSeconds(-1),
      adminBatch(0),
      sessionBatch(72),
      lockTimeoutAtOnce(false),
      ignoreMaximum(false) {
    for (uint16_t id = 1; id <= 29; ++id) statistics.push_back({id, uint32_t(id) * 10});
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

}  // namespace radsrv
