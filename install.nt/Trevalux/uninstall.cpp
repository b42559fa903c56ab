// The uninstaller's whole run: confirmation, the installation directory,
// the options, the service, the deletions, leftover processes and the
// start of the installer's uninstall command.
#include "uninstall.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "account.h"
#include "cmdline.h"
#include "files.h"
#include "installdir.h"
#include "options_dialog.h"
#include "paths.h"
#include "perfcounters.h"
#include "processes.h"
#include "removal_report.h"
#include "resource.h"
#include "service.h"
#include "ui.h"

namespace {

bool ConfirmUninstall() {
    char product[64];
    char text[512];
    UiLoadString(IDS_PRODUCT_NAME, product, sizeof product);
    UiFormat(text, sizeof text, IDS_CONFIRM_FORMAT, product);
    return UiMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// A refused directory is named in at most this many characters.
constexpr std::size_t kShownDirectoryChars = 80;

// Says that the directory cannot be used. In service mode the box asks
// whether to go on; false when the administrator chose Cancel there.
bool ReportUnusableDirectory(const std::string& installDir, bool serviceMode) {
    std::string shown = ShortenedForDisplay(installDir, kShownDirectoryChars);
    char text[512];
    UiFormat(text, sizeof text,
             serviceMode ? IDS_DIRECTORY_UNUSABLE_SERVICE_FORMAT : IDS_DIRECTORY_UNUSABLE_FORMAT,
             shown.c_str());
    if (!serviceMode) {
        UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    return UiMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// Creates the empty marker Service\"killbtrv.cfg"; false when it cannot.
bool CreateMarker(const char* markerPath) {
    HANDLE file = CreateFileA(markerPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Removes the service while the marker is present, then unloads the
// performance counters. Without the marker both are kept, and a box says
// so. False when the run must end.
bool RemoveServiceWithMarker(const InstallPaths& paths) {
    char marker[kPathChars];
    if (!JoinPath(marker, sizeof marker, paths.serviceDir, "killbtrv.cfg")) return true;
    if (!CreateMarker(marker)) {
        char text[512];
        UiFormat(text, sizeof text, IDS_MARKER_FAILED_FORMAT, marker);
        UiMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    RemovalReport report = ReportForServiceRemoval(RemoveProductService(kServiceName));
    if (report.textId) {
        char text[256];
        UiLoadString(report.textId, text, sizeof text);
        UiMessageBox(text, MB_OK | (report.icon == BoxIcon::Error ? MB_ICONHAND : MB_ICONINFORMATION));
    }
    if (report.endsRun) return false;
    DeleteFileA(marker);
    UnloadPerfCounters(kPerfCounterApp);
    return true;
}

void DeleteChosenFiles(const InstallPaths& paths) {
    DeleteMatchingFiles(paths.adminDir, "*.gid");
    DeleteMatchingFiles(paths.installDir, "*.usr");
    if (gRemoveDat) {
        DeleteMatchingFiles(paths.serviceDir, "*.dat");
        DeleteMatchingFiles(paths.serviceDir, "*.hst");
    }
    if (gRemoveLog) {
        DeleteMatchingFiles(paths.serviceDir, "*.log");
        DeleteMatchingFiles(paths.installDir, "import.log");
        DeleteMatchingFiles(paths.installDir, "export.log");
    }
    if (gRemoveAct) DeleteMatchingFiles(paths.serviceDir, "*.act");
    if (gRemoveUser) DeleteServiceAccount(gAccountName, nullptr);
}

void StartUninstallCommand(const std::string& command) {
    if (WinExec(command.c_str(), SW_SHOWNORMAL) > 31) return;
    char text[2048];
    UiFormat(text, sizeof text, IDS_LAUNCH_FAILED_FORMAT, command.c_str());
    UiMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int TrevaluxRun(const char* commandLine) {
    UiFillCaption();
    gAccountName[0] = '\0';
    gRemoveDat = gRemoveAct = gRemoveLog = gRemoveUser = false;
    if (!commandLine || !commandLine[0]) return 0;

    std::string_view line(commandLine);
    bool serviceMode = IsServiceModeCommandLine(line);
    if (serviceMode && !ConfirmUninstall()) return 0;
    std::string_view command;
    if (!TakeUninstallCommand(line, serviceMode, &command)) return 0;
    std::string installDir;
    DirDerivation derivation = DeriveInstallDir(command, serviceMode, &installDir);
    if (derivation == DirDerivation::NoBlank) return 0;

    std::string commandText(command);
    InstallPaths paths{};
    bool usable = derivation == DirDerivation::Derived && FormInstallPaths(installDir, &paths) &&
                  InstallDirUsable(paths.installDir);
    if (!usable) {
        // Nothing in the directory is touched; in service mode the options
        // would choose nothing, so dialog 101 is not shown.
        if (!ReportUnusableDirectory(installDir, serviceMode)) return 0;
    } else {
        char accountFile[kPathChars];
        if (JoinPath(accountFile, sizeof accountFile, paths.installDir, "radius.usr")) {
            ReadAccountName(accountFile);
        }
        if (serviceMode) {
            if (!AskUninstallOptions()) return 0;
            if (!RemoveServiceWithMarker(paths)) return 0;
        }
        DeleteChosenFiles(paths);
        EndLeftoverProcesses(paths.installDir);
    }
    Sleep(kLaunchDelayMs);
    StartUninstallCommand(commandText);
    return 0;
}
