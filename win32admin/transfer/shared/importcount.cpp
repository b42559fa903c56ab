// The import's problem counts and its log lines (see importcount.h).
#include "shared/importcount.h"

#include <cstdarg>
#include <cstdio>

#include "shared/transferlog.h"

// Counts the import's problems and writes their lines to import.log. The logging functions share
// LogFormatted and differ only in which count they raise afterwards.
u16 gImportErrorCount;
u16 gImportWarningCount;
u32 gImportErrorEvents;

namespace {

void LogFormatted(const char* format, va_list args) {
    char text[2048];
    std::vsnprintf(text, sizeof text, format, args);
    // The finished text is passed as an argument, so a "%" in it is not read as a format again.
    TransferLogPrintf(kTransferLogImport, 0, "%s", text);
}

}  // namespace

void ImportCountError() {
    ++gImportErrorEvents;
    // Stops at 65,535 instead of wrapping to 0, which would look like no errors.
    if (gImportErrorCount != 0xFFFF) ++gImportErrorCount;
}

void ImportCountWarning() {
    if (gImportWarningCount != 0xFFFF) ++gImportWarningCount;
}

void ImportLogError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogFormatted(format, args);
    va_end(args);
    ImportCountError();
}

void ImportLogWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogFormatted(format, args);
    va_end(args);
    ImportCountWarning();
}

void ImportLogLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogFormatted(format, args);
    va_end(args);
}
