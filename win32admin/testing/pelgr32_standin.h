// Test helper for the grid stand-in PELGR32.dll: its call log (one line
// per entry or message it took), kept only from StartCallLog to
// StopCallLog and read through its own named entries, and the height of
// its rows.
#pragma once
#include <windows.h>

#include <string>

namespace pelgr32test {

inline FARPROC Entry(const char* name) { return GetProcAddress(GetModuleHandleA("PELGR32.dll"), name); }

inline std::string Calls() {
    using Fn = int(WINAPI*)(char*, int);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Entry("Pelgr32StandinCalls")));
    if (!fn) return "(no call log)";
    std::string text(static_cast<size_t>(fn(nullptr, 0)) + 1, '\0');
    fn(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// Empties the log and logs from now on (on) or no more (off).
inline bool LogCalls(bool on) {
    using Fn = void(WINAPI*)(int);
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(Entry("Pelgr32StandinLogCalls")));
    if (fn) fn(on ? 1 : 0);
    return fn != nullptr;
}
// A fresh log, kept until StopCallLog.
inline bool StartCallLog() { return LogCalls(true); }
inline bool StopCallLog() { return LogCalls(false); }

// The stand-in's rows are its font's height and external leading plus 3.
inline int RowHeight(HWND grid) {
    HDC dc = GetDC(grid);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(grid, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(grid, dc);
    return tm.tmHeight + tm.tmExternalLeading + 3;
}

}  // namespace pelgr32test
