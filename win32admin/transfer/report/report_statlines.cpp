// The statistics section's lines (see report_statlines.h).
#include "report/report_statlines.h"

#include <string>

#include "report/report_format.h"
#include "resource.h"

namespace {

const u16 kStatOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  29, 27, 9,  10, 11, 12,
                          13, 14, 15, 16, 28, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

enum StatGroup { kGroupNone, kGroupAuthentication, kGroupAccounting, kGroupProxy };

struct StatLine {
    u16 id;
    StatGroup group;
    u16 templateId;
};

const StatLine kStatLines[] = {
    {.id = 1, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_TOTAL},
    {.id = 2, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_ACCEPTED},
    {.id = 3, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_REJECTED},
    {.id = 4, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_INVALID_REQUESTS},
    {.id = 5, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_INVALID_CLIENTS},
    {.id = 6, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_FAILED_AUTH},
    {.id = 7, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_FAILED_CHECK},
    {.id = 8, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_INSUFFICIENT},
    {.id = 9, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_RETRIED},
    {.id = 10, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_RETRY_PACKETS},
    {.id = 27, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_PROXY_REJECTED},
    {.id = 29, .group = kGroupAuthentication, .templateId = IDS_RPT_STAT_PROXY_FAILURE},
    {.id = 11, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_STARTED},
    {.id = 12, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_STOPPED},
    {.id = 13, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_INVALID_REQUESTS},
    {.id = 14, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_INVALID_CLIENTS},
    {.id = 15, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_BAD_SECRETS},
    {.id = 16, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_INSUFFICIENT},
    {.id = 17, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_RETRIED},
    {.id = 18, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_RETRY_PACKETS},
    {.id = 28, .group = kGroupAccounting, .templateId = IDS_RPT_STAT_PROXY_FAILURE},
    {.id = 19, .group = kGroupProxy, .templateId = IDS_RPT_STAT_PROXY_AUTH},
    {.id = 20, .group = kGroupProxy, .templateId = IDS_RPT_STAT_PROXY_ACCT},
    {.id = 21, .group = kGroupProxy, .templateId = IDS_RPT_STAT_TIMED_OUT},
    {.id = 22, .group = kGroupProxy, .templateId = IDS_RPT_STAT_INVALID_RESPONSE},
    {.id = 23, .group = kGroupProxy, .templateId = IDS_RPT_STAT_BAD_SECRETS},
    {.id = 24, .group = kGroupProxy, .templateId = IDS_RPT_STAT_INSUFFICIENT},
    {.id = 25, .group = kGroupProxy, .templateId = IDS_RPT_STAT_RETRIED},
    {.id = 26, .group = kGroupProxy, .templateId = IDS_RPT_STAT_RETRY_PACKETS},
};

const StatLine* FindLine(u16 id) {
    for (const StatLine& line : kStatLines)
        if (line.id == id) return &line;
    return nullptr;
}

StatGroup GroupOf(u16 id) {
    const StatLine* line = FindLine(id);
    return line ? line->group : kGroupNone;
}

// Totals are summed in 64 bits, so two large counters never wrap.
int WriteValue(ReportWriter* writer, u16 templateId, unsigned long long value) {
    const std::string text = ReportEscapeText(ReportFormat("%llu", value));
    return ReportWriteTemplate(writer, templateId, text.c_str());
}

// The running values the derived totals need.
struct StatTotals {
    u32 accountingStarted = 0;
    u32 proxyAuthentication = 0;
};

int WriteCounter(ReportWriter* writer, const StatCounter& counter, StatTotals* totals) {
    const StatLine* line = FindLine(counter.id);
    if (!WriteValue(writer, line->templateId, counter.value)) return 0;
    switch (counter.id) {
    case 11:
        totals->accountingStarted = counter.value;
        break;
    case 12:
        return WriteValue(writer, IDS_RPT_STAT_TOTAL, (unsigned long long)totals->accountingStarted + counter.value);
    case 19:
        totals->proxyAuthentication = counter.value;
        break;
    case 20:
        return WriteValue(writer, IDS_RPT_STAT_PROXY_TOTAL, (unsigned long long)totals->proxyAuthentication + counter.value);
    }
    return 1;
}

int WriteUpTime(ReportWriter* writer, u32 seconds) {
    const std::string value =
        ReportFormat(writer->text(IDS_RPT_STAT_UP_TIME_VALUE), (unsigned long)(seconds / 86400),
                     (unsigned long)(seconds / 3600 % 24), (unsigned long)(seconds / 60 % 60),
                     (unsigned long)(seconds % 60));
    return ReportWriteTemplate(writer, IDS_RPT_STAT_UP_TIME, ReportEscapeText(value).c_str());
}

}  // namespace

std::vector<StatCounter> ReportStatOrder(const std::vector<StatCounter>& counters) {
    std::vector<StatCounter> ordered;
    std::vector<bool> taken(counters.size(), false);
    for (u16 id : kStatOrder) {
        for (size_t i = 0; i < counters.size(); ++i) {
            if (taken[i] || counters[i].id != id) continue;
            taken[i] = true;
            ordered.push_back(counters[i]);
            break;
        }
    }
    for (size_t i = 0; i < counters.size(); ++i)
        if (!taken[i]) ordered.push_back(counters[i]);
    return ordered;
}

void ReportStatisticsLines(ReportWriter* writer, const std::vector<StatCounter>& counters) {
    const std::vector<StatCounter> ordered = ReportStatOrder(counters);
    StatTotals totals;
    size_t next = 0;
    if (!ordered.empty() && ordered[0].id == 0) {
        if (!WriteUpTime(writer, ordered[0].value)) return;
        next = 1;
    }
    const StatGroup leadingGroups[] = {kGroupAuthentication, kGroupAccounting};
    const u16 groupHeadings[] = {IDS_RPT_STAT_AUTHENTICATION, IDS_RPT_STAT_ACCOUNTING};
    for (int g = 0; g < 2; ++g) {
        if (!ReportWriteParagraph(writer, writer->text(groupHeadings[g]), 10, kReportBold)) return;
        while (next < ordered.size() && GroupOf(ordered[next].id) == leadingGroups[g]) {
            if (!WriteCounter(writer, ordered[next], &totals)) return;
            ++next;
        }
    }
    if (!ReportWriteParagraph(writer, writer->text(IDS_RPT_STAT_PROXY), 10, kReportBold)) return;
    for (; next < ordered.size(); ++next) {
        if (GroupOf(ordered[next].id) != kGroupProxy) continue;
        if (!WriteCounter(writer, ordered[next], &totals)) return;
    }
}
