// The uninstaller's command line as text: the optional "-service" prefix,
// the installer's uninstall command and the installation directory that is
// read out of that command. Portable: no Win32 here.
#pragma once
#include <string>
#include <string_view>

// True when the command line begins with "-service" in any letter case
// (a prefix of 8 characters: "-SERVICEX" counts too).
bool IsServiceModeCommandLine(std::string_view commandLine);

// The uninstall command, the text started at the end of the run. Service
// mode: the text after the first blank of the command line; false when
// there is no blank or nothing after it. Otherwise the whole command line.
bool TakeUninstallCommand(std::string_view commandLine, bool serviceMode,
                          std::string_view* uninstallCommand);

enum class DirDerivation {
    NoBlank,    // no blank to take the directory from, or nothing after it
    Derived,    // *installDir holds the text up to and including its last backslash
    Malformed,  // fewer than 3 characters after the blank, or no backslash
};

// Takes the installation directory out of the uninstall command: the text
// that begins 3 characters after its first blank (second blank in service
// mode), up to and including the last backslash. Never reads past the end
// of the command; *installDir is cleared unless the result is Derived.
DirDerivation DeriveInstallDir(std::string_view uninstallCommand, bool serviceMode,
                               std::string* installDir);
