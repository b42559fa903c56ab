// The command line that opens the report (see report_cmdline.h).
#include "report/report_cmdline.h"

#include <cstring>

std::string ReportViewerCommand(const char* viewer, const char* fileName) {
    std::string command = viewer ? viewer : "";
    command += ' ';
    const char* file = fileName ? fileName : "";
    const bool needsQuotes = file[0] != '"' && std::strpbrk(file, " \t") != nullptr;
    if (needsQuotes) command += '"';
    command += file;
    if (needsQuotes) command += '"';
    return command;
}
