// The millisecond tick counter behind the last-transaction tick and the
// main window's keep-alive; tests replace it to step time without waiting.
#pragma once
#include <windows.h>

#include "base/types.h"

// GetTickCount, or the source a test installed.
u32 TickNow();

// NULL restores GetTickCount.
typedef DWORD(WINAPI* TickSource)();
void TickSetSource(TickSource source);
