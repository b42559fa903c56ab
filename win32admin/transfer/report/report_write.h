// Writing the report file: the driver behind the Report command, the file
// it creates and the state it shares with the section bodies.
#pragma once
#include <windows.h>

#include "report/rtf_writer.h"

// The window the sections load the dictionary and attribute lists for.
extern HWND gReportOwner;
// The cursor shown before the report's wait cursor; put back at the end of
// the report and of each section.
extern HCURSOR gReportPrevCursor;

// The whole report into the file named by gReportFilename: 1 written, 0
// failed (the failure was shown). The wait cursor is shown meanwhile and
// the previous cursor is back on every way out.
int ReportWrite();

// When *file is already set, 1. Otherwise creates the file named by
// gReportFilename (replacing one that exists) into *file: 1; on failure
// *file stays NULL, "Error encountered during attempt to create report
// file" is shown under "MERIXCON Error" and the result is 0.
int ReportOpenFile(HANDLE* file);

// A writer whose pieces go to file with one WriteFile each; a failed or
// short write shows "Error encountered during attempt to write to report
// file" under "MERIXCON Error". Texts come from the string table.
ReportWriter ReportFileWriter(HANDLE file);
