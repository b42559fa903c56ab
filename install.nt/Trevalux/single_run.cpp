// One run of the uninstaller at a time, through a named mutex.
#include "single_run.h"

SingleRun::SingleRun() : mutex(CreateMutexW(nullptr, FALSE, kRunMutexName)), anotherRun(false) {
    DWORD error = GetLastError();
    anotherRun = mutex ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

SingleRun::~SingleRun() {
    if (mutex) CloseHandle(mutex);
}
