// The Statistics page (page 11, dialog 302): the server's up time and its
// counters on three tab pages (140 Authentication, 303 Accounting, 8021
// Proxy), refreshed about once a second while the page is shown, and the
// button that opens the Current Users window. Nothing to save; it never
// refuses to be left.
#pragma once
#include <windows.h>

#include "base/types.h"

constexpr u16 kStatisticsHelp = 1007;

INT_PTR CALLBACK StatisticsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The three tab pages: sunken statics fixed at creation, nothing else.
INT_PTR CALLBACK StatsTabPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// One statistics request; on success every counter in the reply goes to
// its field. Failure is silent. The last-refresh tick is taken either way.
void StatsRefresh();

// Sets a field's text only when it differs from the text shown (read as
// at most 127 characters), so unchanged fields are not repainted.
void StatsSetText(HWND window, int control, const char* text);

// "N/A" in the up-time field and in every counter and total.
void StatsFillNotAvailable();
