// The uninstaller's command line and the installation directory read out
// of the uninstall command.
#include "cmdline.h"

#include "paths.h"

namespace {

constexpr std::wstring_view kServicePrefix = L"-service";
// The directory argument begins this many characters after its blank
// (the installer writes a two-letter switch such as "-f" before it).
constexpr std::size_t kDirOffset = 3;

wchar_t Lower(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// The argument without its quotes: a leading quote and the next one, or
// the end when there is no closing quote.
std::wstring_view Unquoted(std::wstring_view argument) {
    if (!argument.starts_with(L'"')) return argument;
    argument.remove_prefix(1);
    return argument.substr(0, argument.find(L'"'));
}

}  // namespace

bool IsServiceModeCommandLine(std::wstring_view commandLine) {
    if (commandLine.size() < kServicePrefix.size()) return false;
    for (std::size_t i = 0; i < kServicePrefix.size(); ++i) {
        if (Lower(commandLine[i]) != kServicePrefix[i]) return false;
    }
    return true;
}

bool TakeUninstallCommand(std::wstring_view commandLine, bool serviceMode,
                          std::wstring_view* uninstallCommand) {
    if (!serviceMode) {
        *uninstallCommand = commandLine;
        return true;
    }
    std::size_t blank = commandLine.find(L' ');
    if (blank == std::wstring_view::npos || blank + 1 >= commandLine.size()) return false;
    *uninstallCommand = commandLine.substr(blank + 1);
    return true;
}

InstallDirText DeriveInstallDir(std::wstring_view uninstallCommand, bool serviceMode) {
    InstallDirText result;
    std::size_t blank = uninstallCommand.find(L' ');
    if (serviceMode && blank != std::wstring_view::npos) {
        blank = uninstallCommand.find(L' ', blank + 1);
    }
    if (blank == std::wstring_view::npos || blank + 1 >= uninstallCommand.size()) return result;

    std::wstring_view afterBlank = uninstallCommand.substr(blank + 1);
    std::wstring_view argument;
    if (afterBlank.size() > kDirOffset - 1) argument = Unquoted(afterBlank.substr(kDirOffset - 1));
    result.given = argument.empty() ? afterBlank : argument;
    result.derivation = DirDerivation::Malformed;

    // A full path is used with its "/", "." and ".." resolved as
    // GetFullPathName does, so that they cannot lead the directory elsewhere
    // than its text seems to say.
    std::wstring path = PlainPathText(argument);
    if (IsFullPath(path)) path = ResolvedFullPath(path);
    std::size_t lastBackslash = path.rfind(L'\\');
    if (lastBackslash == std::wstring::npos) return result;
    result.directory = path.substr(0, lastBackslash + 1);
    result.derivation = DirDerivation::Derived;
    return result;
}
