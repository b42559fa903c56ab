// The Statistics page's counters (see stats_counters.h).
#include "statistics/stats_counters.h"

#include <cstdio>

#include "resource.h"
#include "server/statcounter.h"

namespace {
// Turns a server reply into field texts without touching a window: ids are looked up by position
// in a table, and each text leaves through the caller's callback. For the four ids that feed a
// total, StatsApplyRecords first stores the value in the caller's StatTotals and then writes the
// sum, so the caller must keep that struct from one reply to the next. These small helpers pair a
// control id with its window, since the id alone does not name a field.
constexpr StatField Own(u16 control) { return {.page = kStatsOwnPage, .control = control}; }
constexpr StatField Auth(u16 control) { return {.page = kStatsAuthenticationPage, .control = control}; }
constexpr StatField Acct(u16 control) { return {.page = kStatsAccountingPage, .control = control}; }
constexpr StatField Proxy(u16 control) { return {.page = kStatsProxyPage, .control = control}; }

constexpr u32 kRefreshIntervalMs = 1000;
}  // namespace

// The position is the counter id, so entries must not be sorted by page: 27 and 29 belong to
// Authentication and 28, between them, to Accounting.
const StatField kStatCounterFields[kStatCounterIdCount] = {
    Own(IDC_STATS_UPTIME),
    Auth(IDC_AUTH_TOTAL),
    Auth(IDC_AUTH_ACCEPTS),
    Auth(IDC_AUTH_REJECTS),
    Auth(IDC_AUTH_INVALID_REQUEST),
    Auth(IDC_AUTH_SILENT_DISCARDS),
    Auth(IDC_AUTH_FAILED_AUTHENTICATION),
    Auth(IDC_AUTH_FAILED_CHECK_LIST),
    Auth(IDC_AUTH_NO_RESOURCES),
    Auth(IDC_AUTH_RETRIED),
    Auth(IDC_AUTH_RETRY_PACKETS),
    Acct(IDC_ACCT_STARTS),
    Acct(IDC_ACCT_STOPS),
    Acct(IDC_ACCT_INVALID_REQUEST),
    Acct(IDC_ACCT_INVALID_CLIENT),
    Acct(IDC_ACCT_INVALID_SECRET),
    Acct(IDC_ACCT_NO_RESOURCES),
    Acct(IDC_ACCT_RETRIED),
    Acct(IDC_ACCT_RETRY_PACKETS),
    Proxy(IDC_PROXY_AUTHENTICATION),
    Proxy(IDC_PROXY_ACCOUNTING),
    Proxy(IDC_PROXY_TIMED_OUT),
    Proxy(IDC_PROXY_INVALID_RESPONSE),
    Proxy(IDC_PROXY_INVALID_SECRET),
    Proxy(IDC_PROXY_NO_RESOURCES),
    Proxy(IDC_PROXY_RETRIED),
    Proxy(IDC_PROXY_RETRY_PACKETS),
    Auth(IDC_AUTH_REJECTED_BY_PROXY),
    Acct(IDC_ACCT_PROXY_FAILURE),
    Auth(IDC_AUTH_PROXY_FAILURE),
};

namespace {
constexpr StatField kAccountingTotal = Acct(IDC_ACCT_TOTAL);
constexpr StatField kProxyTotal = Proxy(IDC_PROXY_TOTAL);
}  // namespace

// The fields that are set to "N/A". One left out would go on showing its old number after a reset,
// so a new counter or total has to be added here too.
const StatField kStatAllFields[] = {
    kStatCounterFields[0],  kStatCounterFields[1],  kStatCounterFields[2],  kStatCounterFields[3],
    kStatCounterFields[4],  kStatCounterFields[5],  kStatCounterFields[6],  kStatCounterFields[7],
    kStatCounterFields[8],  kStatCounterFields[9],  kStatCounterFields[10], kStatCounterFields[11],
    kStatCounterFields[12], kStatCounterFields[13], kStatCounterFields[14], kStatCounterFields[15],
    kStatCounterFields[16], kStatCounterFields[17], kStatCounterFields[18], kStatCounterFields[19],
    kStatCounterFields[20], kStatCounterFields[21], kStatCounterFields[22], kStatCounterFields[23],
    kStatCounterFields[24], kStatCounterFields[25], kStatCounterFields[26], kStatCounterFields[27],
    kStatCounterFields[28], kStatCounterFields[29], kAccountingTotal,       kProxyTotal,
};
const u32 kStatAllFieldCount = sizeof kStatAllFields / sizeof kStatAllFields[0];

void StatsFormatUpTime(const char* format, u32 seconds, char* out, u32 size) {
    // For 90061 s: 1 day leaves 3661 s, which is 1 hour, 1 minute and 1 second. The minutes can
    // use seconds % 3600 directly because a day is a whole number of hours.
    const unsigned long days = seconds / 86400;
    const unsigned long hours = (seconds % 86400) / 3600;
    const unsigned long minutes = (seconds % 3600) / 60;
    const unsigned long rest = seconds % 60;
    std::snprintf(out, size, format, days, hours, minutes, rest);
}

namespace {

void SetNumber(StatSetTextFn setText, void* context, const StatField& field, u32 value) {
    // Room enough for every u32: the largest, 4294967295, has 10 digits.
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
    setText(context, field.page, field.control, text);
}

}  // namespace

void StatsApplyRecords(const u8* records, u16 length, const char* upTimeFormat, StatTotals* totals,
                       StatSetTextFn setText, void* context) {
    if (records == nullptr) return;
    const u16 count = StatCounterCount(length);
    for (u16 i = 0; i < count; ++i) {
        const StatCounter counter = StatCounterAt(records, i);
        const u16 id = counter.id;
        const u32 value = counter.value;
        // Has to stand before the table lookups, which use id as the index; the ids above 29 end
        // here.
        if (id >= kStatCounterIdCount) continue;
        if (id == 0) {
            char text[128];
            StatsFormatUpTime(upTimeFormat, value, text, sizeof text);
            setText(context, kStatCounterFields[0].page, kStatCounterFields[0].control, text);
            continue;
        }
        SetNumber(setText, context, kStatCounterFields[id], value);
        switch (id) {
        case 11: totals->starts = value; break;
        case 12: totals->stops = value; break;
        case 19: totals->proxyAuth = value; break;
        case 20: totals->proxyAcct = value; break;
        // Goes on to the next record, not just out of the switch, so other counters do not rewrite
        // a total.
        default: continue;
        }
        // When a reply holds both halves the total is written twice. With 5 and 112 stored and 6
        // and 113 arriving, it becomes 118 and then 119. The sum is a u32 and wraps like the
        // counters.
        if (id == 11 || id == 12) SetNumber(setText, context, kAccountingTotal, totals->starts + totals->stops);
        else SetNumber(setText, context, kProxyTotal, totals->proxyAuth + totals->proxyAcct);
    }
}

// Unsigned subtraction carries over the wrap of the tick count: 0x400 after 0xFFFFFF00 gives
// 0x500, or 1280 ms, which is due. Exactly 1000 is not, and neither is 66536, which the mask turns
// into 1000.
bool StatsRefreshDue(u32 now, u32 lastRefresh) { return ((now - lastRefresh) & 0xFFFFu) > kRefreshIntervalMs; }
