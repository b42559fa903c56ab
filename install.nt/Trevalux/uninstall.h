// The uninstaller's whole run, from its command line to the start of the
// installer's uninstall command. Win32 only.
#pragma once

// The product whose service, performance counters and files are removed.
constexpr const char* kServiceName = "Corvane Radius";
constexpr const char* kPerfCounterApp = "Vexomet";
// Pause before the installer's uninstaller is started, so that the ended
// processes have let go of their files.
constexpr unsigned kLaunchDelayMs = 1500;
// The longest wait for the started uninstall command to be ready for
// input, as a program started with WinExec is waited for.
constexpr unsigned kLaunchIdleWaitMs = 30000;

// The run: optional "-service", then the installer's uninstall command, in
// the wide form the program received; the command is started as it is
// given. A run started while another one runs says so and changes nothing.
// Always returns 0.
int TrevaluxRun(const wchar_t* commandLine);
