// One run of the uninstaller at a time, through a named mutex.
#include "single_run.h"

SingleRun::SingleRun() : mutex(CreateMutexW(nullptr, FALSE, kRunMutexName)), anotherRun(false) {
    DWORD error = GetLastError();
    anotherRun = mutex ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
    // A refused run lets go at once: while its box is open, the mutex must
    // not outlive the run that holds it and refuse a run after that one.
    if (anotherRun && mutex) {
        CloseHandle(mutex);
        mutex = nullptr;
    }
}

SingleRun::~SingleRun() {
    if (mutex) CloseHandle(mutex);
}
