// The seam through which the Report command starts the viewer.
#pragma once
#include <windows.h>

// WinExec unless a test installs its own call (NULL restores WinExec).
typedef UINT(WINAPI* ReportViewerStartCall)(LPCSTR commandLine, UINT show);
void ReportSetViewerStartCall(ReportViewerStartCall call);
