// Ending the processes that still run from the installation directory.
// Win32 only.
#pragma once

// The longest wait for one ended process to report its exit.
constexpr unsigned kProcessEndWaitMs = 5000;

// Ends (exit code 0) every process whose main module lies in installDir
// (which ends with a backslash), except the uninstaller itself, waiting up
// to kProcessEndWaitMs for each to report its exit. The paths are compared
// in their full long wide forms without regard to case, so a directory
// given in its short form ends the same processes as its long form.
// Processes that cannot be opened are passed over.
void EndLeftoverProcesses(const wchar_t* installDir);
