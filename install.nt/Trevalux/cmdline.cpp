// The uninstaller's command line and the installation directory read out
// of the uninstall command.
#include "cmdline.h"

namespace {

// Must be written in lower case, since only the characters of the command line are lowered before
// the comparison.
constexpr std::string_view kServicePrefix = "-service";
// The directory argument begins this many characters after its blank
// (the installer writes a two-letter switch such as "-f" before it).
constexpr std::size_t kDirOffset = 3;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsServiceModeCommandLine(std::string_view commandLine) {
    if (commandLine.size() < kServicePrefix.size()) return false;
    for (std::size_t i = 0; i < kServicePrefix.size(); ++i) {
        if (Lower(commandLine[i]) != kServicePrefix[i]) return false;
    }
    return true;
}

bool TakeUninstallCommand(std::string_view commandLine, bool serviceMode,
                          std::string_view* uninstallCommand) {
    if (!serviceMode) {
        *uninstallCommand = commandLine;
        return true;
    }
    std::size_t blank = commandLine.find(' ');
    if (blank == std::string_view::npos || blank + 1 >= commandLine.size()) return false;
    *uninstallCommand = commandLine.substr(blank + 1);
    return true;
}

DirDerivation DeriveInstallDir(std::string_view uninstallCommand, bool serviceMode,
                               std::string* installDir) {
    installDir->clear();
    std::size_t blank = uninstallCommand.find(' ');
    // In service mode the first blank follows the program, so the search moves on to the next; if
    // there is none, the result is NoBlank.
    if (serviceMode && blank != std::string_view::npos) {
        blank = uninstallCommand.find(' ', blank + 1);
    }
    if (blank == std::string_view::npos || blank + 1 >= uninstallCommand.size()) {
        return DirDerivation::NoBlank;
    }
    // For "un.exe -fC:\Rad\x.isu" the blank is at 6, the start at 9 and the last backslash at 15,
    // so 7 characters are taken: "C:\Rad\".
    std::size_t start = blank + kDirOffset;
    if (start >= uninstallCommand.size()) return DirDerivation::Malformed;
    std::size_t lastBackslash = uninstallCommand.rfind('\\');
    if (lastBackslash == std::string_view::npos || lastBackslash < start) {
        return DirDerivation::Malformed;
    }
    installDir->assign(uninstallCommand.substr(start, lastBackslash + 1 - start));
    return DirDerivation::Derived;
}
