// The report document: header, title lines, the chosen sections in their
// fixed order with page breaks and headings, and the end. Portable: the
// section bodies are passed in.
#pragma once
#include "report/report_selection.h"
#include "report/rtf_writer.h"

// A section body writes its own lines and reports its own failures.
using ReportSectionBody = void (*)(ReportWriter* writer);

// One row of the document's section order.
struct ReportSectionOrderEntry {
    ReportSectionIndex section;
    bool pageBreak;  // "\page" before the heading
};
constexpr int kReportSectionOrderCount = kReportSectionCount;
extern const ReportSectionOrderEntry kReportSectionOrder[kReportSectionOrderCount];

// Writes the whole document through writer (state reset first): bodies is
// indexed by ReportSectionIndex, a NULL body writes nothing between its
// heading and closing marks. date is MM/DD/YY, time HH:MM:SS. 1 when every
// write of the driver succeeded (the end is then written, its result not
// looked at); 0 at the first failed driver write, without the end.
int ReportWriteDocument(ReportWriter* writer, const ReportSelection& selection, const char* serverName,
                        const char* date, const char* time, const ReportSectionBody bodies[kReportSectionCount]);
