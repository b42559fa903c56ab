// The report document (see report_document.h).
#include "report/report_document.h"

#include <string>

#include "report/report_format.h"
#include "resource.h"

const ReportSectionOrderEntry kReportSectionOrder[kReportSectionOrderCount] = {
    {.section = kReportRasClients, .pageBreak = false},
    {.section = kReportProxies, .pageBreak = true},
    {.section = kReportTunnels, .pageBreak = true},
    {.section = kReportUsers, .pageBreak = true},
    {.section = kReportProfiles, .pageBreak = true},
    {.section = kReportAddressPools, .pageBreak = true},
    {.section = kReportAccess, .pageBreak = true},
    {.section = kReportConfiguration, .pageBreak = true},
    {.section = kReportStatistics, .pageBreak = true},
    {.section = kReportCurrentUsers, .pageBreak = false},
};

namespace {

constexpr i32 kTitleSize = 14;
constexpr i32 kHeadingSize = 12;
constexpr i32 kTitleStyle = kReportBold | kReportUnderline | kReportCentred;

int WriteRaw(ReportWriter* writer, u16 id) { return ReportWriteParagraph(writer, writer->text(id), 0, 0); }

int WriteSection(ReportWriter* writer, const ReportSectionOrderEntry& entry, ReportSectionBody body) {
    if (entry.pageBreak && !WriteRaw(writer, IDS_RTF_PAGE)) return 0;
    if (!ReportWriteParagraph(writer, writer->text(kReportSectionKeyIds[entry.section]), kHeadingSize, kTitleStyle))
        return 0;
    if (!WriteRaw(writer, IDS_RTF_PAR)) return 0;
    if (body) body(writer);
    const std::string close = std::string(writer->text(IDS_RTF_PAR)) + writer->text(IDS_RTF_PAR);
    return ReportWriteParagraph(writer, close.c_str(), 0, 0);
}

}  // namespace

int ReportWriteDocument(ReportWriter* writer, const ReportSelection& selection, const char* serverName,
                        const char* date, const char* time, const ReportSectionBody bodies[kReportSectionCount]) {
    ReportWriterReset(writer);
    if (!WriteRaw(writer, IDS_RTF_HEADER)) return 0;
    std::string line = ReportFormat(writer->text(IDS_RPT_TITLE_SERVER), serverName);
    if (!ReportWriteParagraph(writer, line.c_str(), kTitleSize, kTitleStyle)) return 0;
    line = ReportFormat(writer->text(IDS_RPT_TITLE_CREATED), date, time);
    if (!ReportWriteParagraph(writer, line.c_str(), kTitleSize, kTitleStyle)) return 0;
    const std::string par = writer->text(IDS_RTF_PAR);
    line = par + par + par;
    if (!ReportWriteParagraph(writer, line.c_str(), 0, 0)) return 0;
    for (const ReportSectionOrderEntry& entry : kReportSectionOrder) {
        if (!selection.sections[entry.section]) continue;
        if (!WriteSection(writer, entry, bodies[entry.section])) return 0;
    }
    WriteRaw(writer, IDS_RTF_END);
    return 1;
}
