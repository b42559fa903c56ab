// Test helper: the process's time zone set for a scope (TZ and the C
// library's own zone state), back to UTC, the zone every test starts in.
#pragma once
#include <cstdlib>
#include <ctime>

struct ZoneGuard {
    explicit ZoneGuard(const char* zone) { Set(zone); }
    ~ZoneGuard() { Set("UTC"); }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;
    static void Set(const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone);
        _tzset();
#else
        setenv("TZ", zone, 1);
        tzset();
#endif
    }
};
