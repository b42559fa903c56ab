// One run of the uninstaller at a time: a named mutex that each run holds
// from its start to its end, so that a second run started meanwhile can
// tell. Win32 only.
#pragma once
#include <windows.h>

// Named in the global namespace, so that a run in another session counts.
constexpr const wchar_t* kRunMutexName = L"Global\\Corvane Radius Uninstall";

// Holds the run's mutex for its lifetime. anotherRun is true when another
// run already holds it (the mutex existed, or it exists but may not be
// opened); the run then holds no handle to it and changes nothing.
struct SingleRun {
    HANDLE mutex;
    bool anotherRun;
    SingleRun();
    ~SingleRun();
    SingleRun(const SingleRun&) = delete;
    SingleRun& operator=(const SingleRun&) = delete;
};
