// What the main of the Win32 test programs (testmain.cpp) offers their
// tests: the number of threads of the process, and whether Google Test's
// watcher of the main thread was started before the first test.
#pragma once

// Threads of this process now (0 when they cannot be listed).
unsigned TestThreadCount();

// True when the watcher thread of the main thread was started, and had
// reached its start-up, before the first test.
bool TestWatcherStartedFirst();
