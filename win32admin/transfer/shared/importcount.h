// The import's problem counts of the current pass (scan or import) and the
// one way the import's readers and writers log a problem in import.log.
// Portable.
#pragma once
#include "base/types.h"

// The counts the closing boxes of each pass show; both stop at 65,535.
extern u16 gImportErrorCount;
extern u16 gImportWarningCount;

// Advances with every counted error and never stops or resets, so a pass
// can tell that a line or record had an error also once gImportErrorCount
// has reached its limit.
extern u32 gImportErrorEvents;

// One error or warning counted, without a log line.
void ImportCountError();
void ImportCountWarning();

// One line logged in import.log (counted there), and counted as an error,
// as a warning, or not at all (the grammar warnings of a users file).
void ImportLogError(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void ImportLogWarning(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
void ImportLogLine(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
