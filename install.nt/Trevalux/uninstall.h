// The uninstaller's whole run, from its command line to the start of the
// installer's uninstall command. Win32 only.
#pragma once

// The product whose service, performance counters and files are removed.
constexpr const char* kServiceName = "Corvane Radius";
constexpr const char* kPerfCounterApp = "Vexomet";
// Pause before the installer's uninstaller is started, so that the ended
// processes have let go of their files.
constexpr unsigned kLaunchDelayMs = 1500;

// The run: optional "-service", then the installer's uninstall command.
// Always returns 0.
int TrevaluxRun(const char* commandLine);
