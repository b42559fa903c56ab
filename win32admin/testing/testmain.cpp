// The main of every Win32 test program. Google Test keeps its per-thread
// state (the SCOPED_TRACE stack, the failure reporter) with a thread of its
// own that waits for the end of each thread using it. For the main thread
// that watcher would start at the first trace or failure, which in a short
// test program comes in its last milliseconds: the process could then end
// while the watcher is still starting, which is not safe under Wine. Here
// the watcher is started before the first test, and the tests begin once
// its start-up has reached this program's thread callback; from there it
// only goes into its wait.
#include "testing/testmain.h"

#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

constexpr DWORD kWatcherStartMs = 30000;  // a bound for a hung start, never reached

HANDLE gThreadStarted;  // set by the start-up of each new thread
volatile LONG gWatcherStarted;

// Called by the loader in every new thread, before its start routine.
void NTAPI NoteThreadStart(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH && gThreadStarted) SetEvent(gThreadStarted);
}

// Starts the watcher of the main thread and waits for its start-up. Does
// nothing more when no thread was added (the watcher already runs, or a
// Google Test without one).
void StartWatcher() {
    gThreadStarted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const unsigned before = TestThreadCount();
    { testing::ScopedTrace start(__FILE__, __LINE__, "start of the test program"); }
    if (gThreadStarted && TestThreadCount() > before &&
        WaitForSingleObject(gThreadStarted, kWatcherStartMs) == WAIT_OBJECT_0) {
        InterlockedExchange(&gWatcherStarted, 1);
    }
}

}  // namespace

// The loader calls the callbacks between .CRT$XLA and .CRT$XLZ in name order.
extern "C" __attribute__((section(".CRT$XLY"), used))
const PIMAGE_TLS_CALLBACK kNoteThreadStart = NoteThreadStart;

unsigned TestThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    unsigned count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

bool TestWatcherStartedFirst() { return gWatcherStarted != 0; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    StartWatcher();
    return RUN_ALL_TESTS();
}
