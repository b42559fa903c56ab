// Calendar breakdown and fixed English text of 32-bit times.
#include "timetext.h"


// Turns a 32-bit count of seconds into calendar fields, and those fields into English text that
// does not depend on the locale. BreakDownTime fills the caller's own struct tm; FormatTimeText
// reads such a struct and cannot tell whether it was filled, so the result of the first call has
// to be checked before the second. Each field is forced into its fixed width, which keeps the text
// at 24 characters plus the terminator.
bool BreakDownTime(uint32_t seconds, bool utc, struct tm* out) {
#if defined(_WIN32)
    // Widening from unsigned keeps counts above 2147483647 positive, so the range runs into 2106.
    __time64_t t = static_cast<__time64_t>(seconds);
    return (utc ? _gmtime64_s(out, &t) : _localtime64_s(out, &t)) == 0;
#else
    static_assert(sizeof(time_t) >= 8, "times are broken down through a 64-bit time_t");
    time_t t = static_cast<time_t>(seconds);
    return (utc ? gmtime_r(&t, out) : localtime_r(&t, out)) != nullptr;
#endif
}

namespace {
// Writes value as `digits` decimal digits, leading zeros included.
char* PutDigits(char* p, unsigned value, int digits) {
    // Fills from the right: 7 with two digits becomes "07".
    for (int i = digits - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return p + digits;
}

char* PutText(char* p, const char* text, char after) {
    while (*text)
        *p++ = *text++;
    *p++ = after;
    return p;
}
}  // namespace

void FormatTimeText(const struct tm& t, char text[25]) {
    static const char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An index outside the table falls back to its first entry.
    const int wday = t.tm_wday >= 0 && t.tm_wday < 7 ? t.tm_wday : 0;
    const int mon = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    char* p = PutText(text, kDays[wday], ' ');
    p = PutText(p, kMonths[mon], ' ');
    p = PutDigits(p, static_cast<unsigned>(t.tm_mday) % 100, 2);
    *p++ = ' ';
    p = PutDigits(p, static_cast<unsigned>(t.tm_hour) % 100, 2);
    *p++ = ':';
    p = PutDigits(p, static_cast<unsigned>(t.tm_min) % 100, 2);
    *p++ = ':';
    p = PutDigits(p, static_cast<unsigned>(t.tm_sec) % 100, 2);
    *p++ = ' ';
    p = PutDigits(p, static_cast<unsigned>(t.tm_year + 1900) % 10000, 4);
    *p = 0;
}
