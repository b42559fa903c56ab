// The statistics and current users sections: the server's counters, and
// every session record the server lists.
#include <vector>

#include "report/report_sections.h"
#include "report/report_statlines.h"
#include "resource.h"
#include "server/services.h"
#include "server/sessions.h"
#include "statistics/curusers_reader.h"

namespace {

u16 ListBatch(void*, const SessionRecord* last, SessionRecord** records, u16* count) {
    return SrvListSessions(last, records, count);
}

void FreeBatch(void*, SessionRecord* records) { SrvFreeSessions(records); }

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

// The batches are read as the Current Users window reads them: the list
// ends with an empty batch, a failed request or a batch that does not move
// the continuation point.
void ReportSectionCurrentUsers(ReportWriter* writer) {
    SessionReader reader;
    CurUsersReaderStart(&reader, ListBatch, FreeBatch, nullptr);
    while (const SessionRecord* record = CurUsersNextRecord(&reader))
        if (!WriteSession(writer, *record)) break;
    CurUsersReaderEnd(&reader);
    ReportEndSection();
}
