// The import and export logs, "import.log" and "export.log" in the current
// directory: their streams, the heading and summary of each run and the
// count of the lines logged. Portable: C stdio only.
//
// The files are written as text-mode streams write them on the program's
// platform: every LF becomes CR LF, so a text ending in "\r\n" ends in
// CR CR LF. The translation is done here, so both builds write the same
// bytes.
#pragma once
#include <cstdio>

#include "base/types.h"

constexpr int kTransferLogImport = 1;
constexpr int kTransferLogExport = 2;

// Resets the kind's count, opens its file for appending (closing a run of
// the same kind still open), writes 80 hyphens and the heading "Importing
// data from file '%s'\r\n" or "Exporting data to file '%s'\r\n" with path.
// 0, or -1 when the file cannot be opened or the kind is neither 1 nor 2.
int TransferLogOpen(int kind, const char* path);

// The kind's stream (NULL while closed, and for another kind), counting
// one logged line unless uncounted. Bytes written to it go to the file as
// they stand; every writer of the program logs through TransferLogPrintf.
FILE* TransferLogStream(int kind, int uncounted);

// One line (or block) formatted onto the kind's log, LF written as CR LF,
// counted unless uncounted. Does nothing, and counts nothing, while the
// log is closed. A text longer than 2,047 characters is cut.
void TransferLogPrintf(int kind, int uncounted, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Writes "%d Import Errors logged\r\n" or "%d Export Errors logged\r\n"
// with the count and an empty line, resets the count, flushes.
void TransferLogSummary(int kind);

// TransferLogSummary, "\r\n", then closes the file. Nothing when closed.
void TransferLogClose(int kind);

// The kind's count of logged lines since the last open or summary.
i32 TransferLogCount(int kind);
