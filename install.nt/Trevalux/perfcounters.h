// Unloading the service's performance-counter texts. Win32 only.
#pragma once
#include <windows.h>

// Calls UnloadPerfCounterTextStrings with " " followed by name (the blank
// stands for the command word that the function skips), not quiet. The
// function is taken from loadperf.dll at run time. Its result, or the
// system error when the library or the function is missing.
DWORD UnloadPerfCounters(const char* name);
