// Dates of a users file, "Jan 12 1999": local midnight in standard time
// (see usersfile.h).
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "usersfile/usersfile.h"

namespace {

constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr long kFirstYear = 1970;
constexpr long kLastYear = 2036;

// Days from 1970-01-01 to the first of month (1-12) of year.
long DaysToMonth(long year, long month) {
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    long days = (year - kFirstYear) * 365;
    // Leap days of the years before this one (every fourth year from 1972;
    // 2000 is one, and no century year without one falls in the range).
    days += (year - 1969) / 4;
    days += kBefore[month - 1];
    if (month > 2 && year % 4 == 0) ++days;
    return days;
}

// Seconds west of UTC of the local standard time.
long StandardOffsetWest() {
#ifdef _WIN32
    _tzset();
    return _timezone;
#else
    tzset();
    return timezone;
#endif
}

// A decimal from the token's leading digits; 0 for none.
long DecimalOf(const char* token) {
    long v = 0;
    for (; *token >= '0' && *token <= '9' && v < 100000; ++token) v = v * 10 + (*token - '0');
    return v;
}

}  // namespace

int UsersFileParseDate(const char* text, u32* seconds) {
    *seconds = 0;
    char copy[80];
    std::strncpy(copy, text, sizeof copy - 1);
    copy[sizeof copy - 1] = '\0';
    const char* tokens[3] = {};
    int count = 0;
    for (char* p = copy; *p && count < 3;) {
        while (*p == ' ' || *p == '\t' || *p == ',') *p++ = '\0';
        if (!*p) break;
        tokens[count++] = p;
        while (*p && *p != ' ' && *p != '\t' && *p != ',') ++p;
    }
    if (count < 3) return 0;
    long month = 0;
    for (int i = 0; i < 12 && month == 0; ++i)
        if (std::strncmp(tokens[0], kMonths[i], 3) == 0) month = i + 1;
    const long year = DecimalOf(tokens[2]);
    if (month == 0 || year < kFirstYear || year > kLastYear) return -1;
    const long long days = DaysToMonth(year, month) + DecimalOf(tokens[1]) - 1;
    const long long result = days * 86400 + StandardOffsetWest();
    if (result < 0 || result > 0xFFFFFFFFll) return -1;
    *seconds = u32(result);
    return 0;
}
