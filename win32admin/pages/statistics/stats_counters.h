// The Statistics page's counters: where each counter of the server's reply
// is shown (the page itself or one of its three tab pages, and the field),
// the up-time text, the two computed totals, the walk of one reply and the
// gate of the once-a-second refresh. Portable.
#pragma once
#include "base/types.h"

// Windows the fields live in: the page itself, then its tab pages by
// their index in the page's container.
constexpr u8 kStatsOwnPage = 0;
constexpr u8 kStatsAuthenticationPage = 1;
constexpr u8 kStatsAccountingPage = 2;
constexpr u8 kStatsProxyPage = 3;
constexpr u8 kStatsTabPages = 3;

// A field is named by its window and control id: the same id stands for
// different counters on different tab pages.
struct StatField {
    u8 page;
    u16 control;
};

// Counter ids 0 (the up time) to 29; every other id is ignored.
constexpr u16 kStatCounterIdCount = 30;
extern const StatField kStatCounterFields[kStatCounterIdCount];

// Every field the page shows, the two totals included.
extern const StatField kStatAllFields[];
extern const u32 kStatAllFieldCount;

// The latest values of the counters the totals are made of.
struct StatTotals {
    u32 starts;       // 11
    u32 stops;        // 12
    u32 proxyAuth;    // 19
    u32 proxyAcct;    // 20
};

// What a refresh writes: text into field (page, control).
typedef void (*StatSetTextFn)(void* context, u8 page, u16 control, const char* text);

// The up time in seconds with format (days, hours, minutes, seconds, each
// an unsigned long), cut to size.
void StatsFormatUpTime(const char* format, u32 seconds, char* out, u32 size);

// Walks the 6-byte records {u16 id, u32 value} of length bytes in order (a
// trailing piece shorter than 6 bytes is ignored) and writes each known
// counter's text; counters 11 and 12 also write the accounting total
// (2021), 19 and 20 the proxy total (1124), each the sum of the latest
// values in totals.
void StatsApplyRecords(const u8* records, u16 length, const char* upTimeFormat, StatTotals* totals,
                       StatSetTextFn setText, void* context);

// A refresh is due when the tick difference, taken as a 16-bit unsigned
// number, exceeds 1000 ms.
bool StatsRefreshDue(u32 now, u32 lastRefresh);
