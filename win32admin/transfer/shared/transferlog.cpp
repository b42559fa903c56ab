// The import and export logs (see transferlog.h).
#include "shared/transferlog.h"

#include <cstdarg>
#include <cstring>

namespace {

// Keeps the import log and the export log, each a stream with a count of its entries.
// TransferLogOpen starts a section with a header, TransferLogPrintf adds to it, and
// TransferLogClose ends it with the summary. Text printed here goes through VPrint, which turns LF
// into CR LF; a caller writing to the stream from TransferLogStream bypasses that.
struct LogState {
    FILE* stream;
    i32 count;
};

LogState gLogs[3];  // by kind; entry 0 unused

// An unknown kind gives null, which the callers check before use.
LogState* LogOf(int kind) { return kind == kTransferLogImport || kind == kTransferLogExport ? &gLogs[kind] : nullptr; }

// Writes length bytes with every LF as CR LF, the text-mode translation.
void WriteTranslated(FILE* stream, const char* text, size_t length) {
    size_t start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] != '\n') continue;
        std::fwrite(text + start, 1, i - start, stream);
        std::fwrite("\r\n", 1, 2, stream);
        start = i + 1;
    }
    std::fwrite(text + start, 1, length - start, stream);
}

void VPrint(LogState* log, const char* format, va_list args) {
    char text[2048];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0) return;
    // vsnprintf returns the length the full text would have: for 3000 characters only the 2047 in
    // the buffer are written.
    const size_t length = static_cast<size_t>(n) < sizeof text ? static_cast<size_t>(n) : sizeof text - 1;
    WriteTranslated(log->stream, text, length);
}

void Print(LogState* log, const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrint(log, format, args);
    va_end(args);
}

}  // namespace

int TransferLogOpen(int kind, const char* path) {
    LogState* log = LogOf(kind);
    if (!log) return -1;
    if (log->stream) std::fclose(log->stream);
    log->count = 0;
    // Appends, so earlier sections stay. Binary mode leaves the line ends to WriteTranslated.
    log->stream = std::fopen(kind == kTransferLogImport ? "import.log" : "export.log", "ab");
    if (!log->stream) return -1;
    char hyphens[81];
    std::memset(hyphens, '-', 80);
    hyphens[80] = '\0';
    Print(log, "%s\r\n", hyphens);
    Print(log, kind == kTransferLogImport ? "Importing data from file '%s'\r\n" : "Exporting data to file '%s'\r\n",
          path ? path : "");
    return 0;
}

FILE* TransferLogStream(int kind, int uncounted) {
    LogState* log = LogOf(kind);
    if (!log) return nullptr;
    // Counts one entry per call, whatever the caller then writes.
    if (!uncounted) ++log->count;
    return log->stream;
}

void TransferLogPrintf(int kind, int uncounted, const char* format, ...) {
    LogState* log = LogOf(kind);
    if (!log || !log->stream) return;
    if (!uncounted) ++log->count;
    va_list args;
    va_start(args, format);
    VPrint(log, format, args);
    va_end(args);
}

void TransferLogSummary(int kind) {
    LogState* log = LogOf(kind);
    if (!log || !log->stream) return;
    Print(log, kind == kTransferLogImport ? "%d Import Errors logged\r\n" : "%d Export Errors logged\r\n",
          static_cast<int>(log->count));
    Print(log, "\r\n");
    // Starts over, so a later summary counts only what came after this one.
    log->count = 0;
    std::fflush(log->stream);
}

void TransferLogClose(int kind) {
    LogState* log = LogOf(kind);
    if (!log || !log->stream) return;
    TransferLogSummary(kind);
    Print(log, "\r\n");
    std::fclose(log->stream);
    // Makes later prints and a second close do nothing.
    log->stream = nullptr;
}

i32 TransferLogCount(int kind) {
    const LogState* log = LogOf(kind);
    return log ? log->count : 0;
}
