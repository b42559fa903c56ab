// The command line that opens the report in its viewer. Portable.
#pragma once
#include <string>

// "viewer file": the viewer exactly as configured (it may carry arguments
// of its own); the file name in double quotes when it holds a blank or a
// TAB and does not already begin with a quote, so a path with blanks
// stays one argument. The result is as long as it needs to be.
std::string ReportViewerCommand(const char* viewer, const char* fileName);
