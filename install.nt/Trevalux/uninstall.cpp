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

void ReportUnusableDirectory(const std::string& command, bool serviceMode) {
    char text[2048];
    UiFormat(text, sizeof text,
             serviceMode ? IDS_DIRECTORY_UNUSABLE_SERVICE_FORMAT : IDS_DIRECTORY_UNUSABLE_FORMAT,
             command.c_str());
    UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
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
// performance counters. False when the run must end.
bool RemoveServiceWithMarker(const InstallPaths& paths, bool usable) {
    char marker[kPathChars];
    if (!usable || !JoinPath(marker, sizeof marker, paths.serviceDir, "killbtrv.cfg") ||
        !CreateMarker(marker)) {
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
    if (!usable) ReportUnusableDirectory(commandText, serviceMode);

    char accountFile[kPathChars];
    if (usable && JoinPath(accountFile, sizeof accountFile, paths.installDir, "radius.usr")) {
        ReadAccountName(accountFile);
    }

    if (serviceMode) {
        if (!AskUninstallOptions()) return 0;
        if (!RemoveServiceWithMarker(paths, usable)) return 0;
    }

    if (usable) {
        DeleteChosenFiles(paths);
        EndLeftoverProcesses(paths.installDir);
    }
    Sleep(kLaunchDelayMs);
    StartUninstallCommand(commandText);
    return 0;
}
