// The uninstaller's whole run: one run at a time, confirmation, the
// installation directory, the options, the service, the deletions,
// leftover processes and the start of the installer's uninstall command.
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
#include "single_run.h"
#include "ui.h"

namespace {

// A box whose text is the format filled with the product name.
int ProductBox(UINT formatId, UINT type) {
    wchar_t product[64];
    wchar_t text[512];
    UiLoadString(IDS_PRODUCT_NAME, product, 64);
    UiFormat(text, 512, formatId, product);
    return UiMessageBox(text, type);
}

bool ConfirmUninstall() {
    return ProductBox(IDS_CONFIRM_FORMAT, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// A refused directory is named in at most this many characters.
constexpr std::size_t kShownDirectoryChars = 80;

// Says that the directory cannot be used. In service mode the box asks
// whether to go on; false when the administrator chose Cancel there.
bool ReportUnusableDirectory(const std::wstring& named, bool serviceMode) {
    std::wstring shown = ShortenedForDisplay(named, kShownDirectoryChars);
    wchar_t text[512];
    UiFormat(text, 512,
             serviceMode ? IDS_DIRECTORY_UNUSABLE_SERVICE_FORMAT : IDS_DIRECTORY_UNUSABLE_FORMAT,
             shown.c_str());
    if (!serviceMode) {
        UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    return UiMessageBox(text, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// Creates the empty marker Service\"killbtrv.cfg"; false when it cannot.
bool CreateMarker(const wchar_t* markerPath) {
    HANDLE file = CreateFileW(markerPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Removes the service while the marker is present, then unloads the
// performance counters. Without the marker both are kept, and a box says
// so. False when the run must end.
bool RemoveServiceWithMarker(const InstallPaths& paths) {
    wchar_t marker[kPathChars];
    if (!JoinPath(marker, kPathChars, paths.serviceDir, L"killbtrv.cfg")) return true;
    if (!CreateMarker(marker)) {
        wchar_t text[512];
        UiFormat(text, 512, IDS_MARKER_FAILED_FORMAT, marker);
        UiMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return true;
    }
    RemovalReport report = ReportForServiceRemoval(RemoveProductService(kServiceName));
    if (report.textId) {
        wchar_t text[256];
        UiLoadString(report.textId, text, 256);
        UiMessageBox(text, MB_OK | (report.icon == BoxIcon::Error ? MB_ICONHAND : MB_ICONINFORMATION));
    }
    if (report.endsRun) return false;
    DeleteFileW(marker);
    UnloadPerfCounters(kPerfCounterApp);
    return true;
}

void DeleteChosenFiles(const InstallPaths& paths) {
    DeleteMatchingFiles(paths.adminDir, L"*.gid");
    DeleteMatchingFiles(paths.installDir, L"*.usr");
    if (gRemoveDat) {
        DeleteMatchingFiles(paths.serviceDir, L"*.dat");
        DeleteMatchingFiles(paths.serviceDir, L"*.hst");
    }
    if (gRemoveLog) {
        DeleteMatchingFiles(paths.serviceDir, L"*.log");
        DeleteMatchingFiles(paths.installDir, L"import.log");
        DeleteMatchingFiles(paths.installDir, L"export.log");
    }
    if (gRemoveAct) DeleteMatchingFiles(paths.serviceDir, L"*.act");
    if (gRemoveUser) DeleteServiceAccount(gAccountName, nullptr);
}

// Starts the command as it was received, shown normally, and waits (up to
// kLaunchIdleWaitMs) for it to be ready for input.
bool Launch(const std::wstring& command) {
    std::wstring writable = command;  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    WaitForInputIdle(started.hProcess, kLaunchIdleWaitMs);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

void StartUninstallCommand(const std::wstring& command) {
    if (Launch(command)) return;
    wchar_t text[2048];
    UiFormat(text, 2048, IDS_LAUNCH_FAILED_FORMAT, command.c_str());
    UiMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int TrevaluxRun(const wchar_t* commandLine) {
    UiFillCaption();
    gAccountName[0] = L'\0';
    gRemoveDat = gRemoveAct = gRemoveLog = gRemoveUser = false;
    if (!commandLine || !commandLine[0]) return 0;
    SingleRun thisRun;
    if (thisRun.anotherRun) {
        ProductBox(IDS_ALREADY_RUNNING_FORMAT, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }

    std::wstring_view line(commandLine);
    bool serviceMode = IsServiceModeCommandLine(line);
    if (serviceMode && !ConfirmUninstall()) return 0;
    std::wstring_view command;
    if (!TakeUninstallCommand(line, serviceMode, &command)) return 0;
    InstallDirText dir = DeriveInstallDir(command, serviceMode);
    if (dir.derivation == DirDerivation::NoBlank) return 0;

    std::wstring commandText(command);
    InstallPaths paths{};
    bool derived = dir.derivation == DirDerivation::Derived;
    bool usable = derived && FormInstallPaths(dir.directory, &paths) && InstallDirUsable(paths.installDir);
    if (!usable) {
        // Nothing in the directory is touched; in service mode the options
        // would choose nothing, so dialog 101 is not shown.
        if (!ReportUnusableDirectory(derived ? dir.directory : dir.given, serviceMode)) return 0;
    } else {
        wchar_t accountFile[kPathChars];
        if (JoinPath(accountFile, kPathChars, paths.installDir, L"radius.usr")) {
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
