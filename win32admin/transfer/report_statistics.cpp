// The statistics and current users sections: the server's counters, and
// every session record the server lists.
#include <cstring>
#include <vector>

#include "resource.h"
#include "server/services.h"
#include "server/sessions.h"
#include "transfer/report_sections.h"
#include "transfer/report_statlines.h"

namespace {

// A batch's last record names the place the next batch continues from.
bool SameContinuation(const SessionRecord& a, const SessionRecord& b) {
    return std::strcmp(a.clientName, b.clientName) == 0 && std::strcmp(a.userName, b.userName) == 0 &&
           std::strcmp(a.extraId, b.extraId) == 0 && std::strcmp(a.sessionId, b.sessionId) == 0 &&
           std::strcmp(a.portText, b.portText) == 0 && std::strcmp(a.portType, b.portType) == 0;
}

int WriteSession(ReportWriter* writer, const SessionRecord& record) {
    return ReportWriteEscaped(writer, IDS_RPT_SESSION_USER, record.userName) &&
           ReportWriteEscaped(writer, IDS_RPT_SESSION_CLIENT, record.clientName) &&
           ReportWriteEscaped(writer, IDS_RPT_SESSION_PORT, record.portText) &&
           ReportWriteEscaped(writer, IDS_RPT_SESSION_TIME, record.timeText) &&
           ReportWriteEscaped(writer, IDS_RPT_SESSION_ID, record.sessionId);
}

}  // namespace

void ReportSectionStatistics(ReportWriter* writer) {
    const u8* records = nullptr;
    u16 length = 0;
    if (SrvStatisticsRequest(1, 0, &records, &length) == 0 && records) {
        // The records live in the reply buffer only until the next request.
        std::vector<StatCounter> counters;
        for (u16 i = 0; i < StatCounterCount(length); ++i) counters.push_back(StatCounterAt(records, i));
        ReportStatisticsLines(writer, counters);
    }
    ReportEndSection();
}

void ReportSectionCurrentUsers(ReportWriter* writer) {
    SessionRecord last{};
    bool haveLast = false;
    for (;;) {
        SessionRecord* batch = nullptr;
        u16 count = 0;
        if (SrvListSessions(haveLast ? &last : nullptr, &batch, &count) != 0 || !batch || count == 0) break;
        // A batch that ends where the one before ended would come back for ever.
        const bool stuck = haveLast && SameContinuation(batch[count - 1], last);
        bool written = !stuck;
        for (u16 i = 0; written && i < count; ++i) written = WriteSession(writer, batch[i]) != 0;
        last = batch[count - 1];
        haveLast = true;
        SrvFreeSessions(batch);
        if (!written) break;
    }
    ReportEndSection();
}
