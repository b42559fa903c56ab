// Which sections the report holds: the choice in memory, the INI keys of
// the sections and the yes test of their values. Portable.
#pragma once
#include "base/types.h"

// The sections in the order of their flags (and of the INI keys).
enum ReportSectionIndex {
    kReportRasClients,
    kReportUsers,
    kReportProfiles,
    kReportAccess,
    kReportConfiguration,
    kReportStatistics,
    kReportCurrentUsers,
    kReportProxies,
    kReportAddressPools,
    kReportTunnels,
    kReportSectionCount
};

// When all is set, every section flag is set too.
struct ReportSelection {
    bool all;
    bool sections[kReportSectionCount];
};

// The choice the dialog and the INI file share, read by the writer.
extern ReportSelection gReportSelection;

// String id of each section's "Report Settings" key, which is also the
// section's heading in the report; indexed by ReportSectionIndex.
extern const u16 kReportSectionKeyIds[kReportSectionCount];

// TRUE when the first three characters equal "Yes", ignoring case (so any
// longer value beginning with them counts too); NULL is no.
bool ReportIsYes(const char* value);

// Sets all and every section flag.
void ReportSelectAll(ReportSelection* selection);
