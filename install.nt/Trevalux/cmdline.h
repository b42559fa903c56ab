// The uninstaller's command line as text: the optional "-service" prefix,
// the installer's uninstall command and the installation directory that is
// read out of that command. Wide text, as the program receives it.
// Portable: no Win32 here.
#pragma once
#include <string>
#include <string_view>

// True when the command line begins with "-service" in any letter case
// (a prefix of 8 characters: "-SERVICEX" counts too).
bool IsServiceModeCommandLine(std::wstring_view commandLine);

// The uninstall command, the text started at the end of the run. Service
// mode: the text after the first blank of the command line; false when
// there is no blank or nothing after it. Otherwise the whole command line.
bool TakeUninstallCommand(std::wstring_view commandLine, bool serviceMode,
                          std::wstring_view* uninstallCommand);

enum class DirDerivation {
    NoBlank,    // no blank to take the directory from, or nothing after it
    Derived,    // directory holds the directory
    Malformed,  // no path argument after the blank, or no backslash in it
};

struct InstallDirText {
    DirDerivation derivation = DirDerivation::NoBlank;
    // Derived: the path argument up to and including its last backslash;
    // a full path in its plain resolved form (PlainPathText,
    // ResolvedFullPath), any other as given.
    std::wstring directory;
    // What the command gives as the path: the argument without its quotes,
    // or, when that is empty, the whole text after the blank. A refusal
    // names it when there is no directory to name.
    std::wstring given;
};

// Takes the installation directory out of the uninstall command. The path
// argument begins 3 characters after the command's first blank (second
// blank in service mode) and runs to the end of the command; when it
// begins with a quote, it is the text inside the quotes (to the end when
// the closing quote is missing). Never reads past the end of the command.
InstallDirText DeriveInstallDir(std::wstring_view uninstallCommand, bool serviceMode);
