// The report file and the driver behind the Report command (see
// report_write.h).
#include "report/report_write.h"

#include <cstdio>

#include "report/report_document.h"
#include "report/report_sections.h"
#include "report/report_selection.h"
#include "report/report_settings.h"
#include "resource.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "wire/connection.h"

HWND gReportOwner;
HCURSOR gReportPrevCursor;

namespace {

bool WriteToFile(void* context, const char* data, size_t length) {
    DWORD written = 0;
    const BOOL ok = WriteFile(static_cast<HANDLE>(context), data, DWORD(length), &written, nullptr);
    if (!ok || written != length) {
        UiShowWarning(IDS_MERIXCON_ERROR, IDS_REPORT_WRITE_FAILED);
        return false;
    }
    return true;
}

// Indexed by ReportSectionIndex.
const ReportSectionBody kReportBodies[kReportSectionCount] = {
    ReportSectionRasClients,     // kReportRasClients
    ReportSectionUsers,          // kReportUsers
    ReportSectionProfiles,       // kReportProfiles
    ReportSectionAccess,         // kReportAccess
    ReportSectionConfiguration,  // kReportConfiguration
    ReportSectionStatistics,     // kReportStatistics
    ReportSectionCurrentUsers,   // kReportCurrentUsers
    ReportSectionProxies,        // kReportProxies
    ReportSectionPools,          // kReportAddressPools
    ReportSectionTunnels,        // kReportTunnels
};

}  // namespace

ReportWriter ReportFileWriter(HANDLE file) {
    ReportWriter writer{};
    writer.text = ResLoadString;
    writer.sink = {file, WriteToFile};
    ReportWriterReset(&writer);
    return writer;
}

int ReportOpenFile(HANDLE* file) {
    if (*file) return 1;
    const HANDLE created = CreateFileA(gReportFilename, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        UiShowWarning(IDS_MERIXCON_ERROR, IDS_REPORT_CREATE_FAILED);
        return 0;
    }
    *file = created;
    return 1;
}

int ReportWrite() {
    gReportPrevCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    HANDLE file = nullptr;
    if (!ReportOpenFile(&file)) {
        SetCursor(gReportPrevCursor);
        return 0;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    char date[16], time[16], server[256];
    std::snprintf(date, sizeof date, "%02u/%02u/%02u", unsigned(now.wMonth), unsigned(now.wDay),
                  unsigned(now.wYear % 100));
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", unsigned(now.wHour), unsigned(now.wMinute),
                  unsigned(now.wSecond));
    ConnGetServerName(server, sizeof server);
    ReportWriter writer = ReportFileWriter(file);
    const int written = ReportWriteDocument(&writer, gReportSelection, server, date, time, kReportBodies);
    CloseHandle(file);
    SetCursor(gReportPrevCursor);
    return written;
}
