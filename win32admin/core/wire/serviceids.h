// The services of the server API (the second word of every request).
#pragma once
#include "base/types.h"

enum ServiceId : u16 {
    SvcDatabase = 1,
    SvcStatistics = 2,
    SvcAccessRights = 3,
    SvcAccessLevel = 4,
    SvcDictionary = 5,
    SvcStatusText = 6,
    SvcSessions = 7,
    SvcProducts = 8,
    SvcKeepAlive = 9,
    SvcLock = 10,
    SvcVersion = 11,
    SvcAuthMethods = 12,
};
