// Which sections the report holds (see report_selection.h).
#include "report/report_selection.h"

#include "resource.h"

ReportSelection gReportSelection = {true, {true, true, true, true, true, true, true, true, true, true}};

// In the order of ReportSectionIndex.
const u16 kReportSectionKeyIds[kReportSectionCount] = {
    IDS_REPORT_RAS_CLIENTS,  // kReportRasClients
    IDS_REPORT_USERS,  // kReportUsers
    IDS_REPORT_PROFILES,  // kReportProfiles
    IDS_REPORT_ACCESS,  // kReportAccess
    IDS_REPORT_CONFIGURATION,  // kReportConfiguration
    IDS_REPORT_STATISTICS,  // kReportStatistics
    IDS_REPORT_CURRENT_USERS,  // kReportCurrentUsers
    IDS_REPORT_PROXIES,  // kReportProxies
    IDS_REPORT_ADDRESS_POOLS,  // kReportAddressPools
    IDS_REPORT_TUNNELS,  // kReportTunnels
};

bool ReportIsYes(const char* value) {
    if (!value) return false;
    static const char kYes[] = "yes";
    for (int i = 0; i < 3; ++i) {
        char c = value[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != kYes[i]) return false;  // also ends at a short value's NUL
    }
    return true;
}

void ReportSelectAll(ReportSelection* selection) {
    selection->all = true;
    for (bool& flag : selection->sections) flag = true;
}
