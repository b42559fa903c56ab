// The uninstaller as a whole program, in a throwaway Wine prefix: its copy
// in a fake installation directory is started with the installer's
// uninstall command, its boxes and dialog 101 are answered by control id,
// and the test checks what became of the service, the files, the
// processes, the stand-ins' calls and the command it started. The service
// functions are also called directly against the fake service.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "fixture.h"
#include "resource.h"
#include "service.h"

namespace {

constexpr DWORD kWindowWaitMs = 10000;
constexpr DWORD kRunWaitMs = 30000;
// Time for the fake uninstaller to record its command line.
constexpr DWORD kLaunchWaitMs = 10000;

constexpr const char* kServiceCommand =
    "-service C:\\fake\\uninst.exe -x -fC:\\fake\\Radius\\u.isu";
constexpr const char* kUninstallCommand = "C:\\fake\\uninst.exe -x -fC:\\fake\\Radius\\u.isu";
constexpr const char* kNormalCommand = "C:\\fake\\uninst.exe -fC:\\fake\\Radius\\u.isu";
constexpr const char* kConfirm =
    "Corvane Radius will be uninstalled.\nThe service will be stopped and completely "
    "removed.\nContinue?";
constexpr const char* kUnload = "UnloadPerfCounterTextStringsA [ Vexomet] quiet=0\n";
constexpr const char* kAccountDeletion = "NetUserDel server=(null) user=[radsvc]\n";

// Files of the fake installation, and whether a run removes them.
struct FileRole {
    const char* path;
    bool always;     // every run (help index, account-name file)
    bool withDat;
    bool withLog;
    bool withAct;
};
const FileRole kFiles[] = {
    {"C:\\fake\\Radius\\Admin\\h.gid", true, false, false, false},
    {"C:\\fake\\Radius\\radius.usr", true, false, false, false},
    {"C:\\fake\\Radius\\Service\\a.dat", false, true, false, false},
    {"C:\\fake\\Radius\\Service\\b.hst", false, true, false, false},
    {"C:\\fake\\Radius\\Service\\c.log", false, false, true, false},
    {"C:\\fake\\Radius\\import.log", false, false, true, false},
    {"C:\\fake\\Radius\\export.log", false, false, true, false},
    {"C:\\fake\\Radius\\Service\\d.act", false, false, false, true},
    {"C:\\fake\\Radius\\other.log", false, false, false, false},
    {"C:\\fake\\Radius\\Service\\keep.txt", false, false, false, false},
    {"C:\\fake\\Radius\\Admin\\keep.hlp", false, false, false, false},
    {"C:\\fake\\Radius2\\x.gid", false, false, false, false},
    {"C:\\root.usr", false, false, false, false},
};

struct Choices {
    bool dat, log, act;
};
constexpr Choices kNothingChosen{false, false, false};

class UninstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RemoveServiceByForce());
        LayOutInstallation();
        m_sleepers = StartSleepers();
        ASSERT_EQ(m_sleepers.size(), 3u);
    }
    void TearDown() override {
        EndUninstaller(&m_run);
        EndSleepers(&m_sleepers);
        RemoveServiceByForce();
    }

    void Start(const std::string& arguments) { ASSERT_TRUE(StartUninstaller(arguments, &m_run)); }

    // The next box or dialog of the uninstaller.
    HWND NextWindow() { return WaitForWindow(m_run.pid, kCaption, kWindowWaitMs); }

    // Answers a box that must show text.
    void AnswerBox(const char* text, int button, const char* screenshot = nullptr) {
        HWND box = NextWindow();
        ASSERT_TRUE(box) << "no box: " << text;
        EXPECT_FALSE(GetDlgItem(box, IDC_REMOVE_USER)) << "dialog 101 instead of a box";
        EXPECT_TRUE(ShowsText(box, text)) << "box shows: " << Joined(StaticTexts(box));
        if (screenshot) SaveScreenshot(box, screenshot);
        Press(box, button);
        WaitForClose(box);
    }

    // Confirms dialog 101 with the check boxes set to choices.
    void ContinueOptions(const Choices& choices, const char* screenshot = nullptr) {
        HWND dialog = NextWindow();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(GetDlgItem(dialog, IDC_REMOVE_USER)) << "not dialog 101";
        if (screenshot) SaveScreenshot(dialog, screenshot);
        const std::pair<int, bool> wanted[] = {
            {IDC_REMOVE_DAT, choices.dat}, {IDC_REMOVE_LOG, choices.log}, {IDC_REMOVE_ACT, choices.act}};
        for (auto [id, on] : wanted) {
            if (IsChecked(dialog, id) != on) Click(dialog, id);
            EXPECT_EQ(IsChecked(dialog, id), on);
        }
        Press(dialog, IDOK);
        WaitForClose(dialog);
    }

    void WaitForClose(HWND window) {
        DWORD start = GetTickCount();
        while (IsWindow(window) && IsWindowVisible(window) && GetTickCount() - start < kWindowWaitMs) {
            Sleep(20);
        }
    }

    // Waits for the uninstaller to end; no further window may appear.
    void ExpectEndWithoutWindows() {
        std::vector<std::string> seen;
        EXPECT_TRUE(WaitForExitClosingWindows(m_run.process, m_run.pid, kCaption, kRunWaitMs, &seen))
            << "the uninstaller did not end";
        EXPECT_TRUE(seen.empty()) << "unexpected windows: " << Joined(seen);
        DWORD code = 99;
        GetExitCodeProcess(m_run.process, &code);
        EXPECT_EQ(code, 0u);
    }

    void ExpectFiles(bool ranDeletions, const Choices& choices) {
        for (const FileRole& file : kFiles) {
            bool removed = ranDeletions && (file.always || (file.withDat && choices.dat) ||
                                            (file.withLog && choices.log) ||
                                            (file.withAct && choices.act));
            EXPECT_EQ(FileExists(file.path), !removed) << file.path;
        }
    }

    // The sleeper in Admin\ ended with code 0 or not; the others run on.
    void ExpectSleepers(bool adminEnded) {
        for (const Sleeper& sleeper : m_sleepers) {
            DWORD code = 99;
            bool running = StillRunning(sleeper, &code);
            if (sleeper.place == SleeperPlace::Admin && adminEnded) {
                EXPECT_FALSE(running) << "the sleeper in Admin\\ still runs";
                EXPECT_EQ(code, 0u);
            } else {
                EXPECT_TRUE(running) << "sleeper " << static_cast<int>(sleeper.place) << " ended";
            }
        }
    }

    void ExpectLaunched(const char* command) {
        EXPECT_EQ(WaitForText(kLaunchRecord, kLaunchWaitMs), command);
    }
    void ExpectNotLaunched() {
        Sleep(300);
        EXPECT_FALSE(FileExists(kLaunchRecord));
    }

    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += "[" + t + "]";
        return all;
    }

    UninstallerProcess m_run;
    std::vector<Sleeper> m_sleepers;
};

// In every run the uninstaller runs from the installation directory
// itself; that it lives to start the uninstall command shows that it never
// ends its own process.
TEST_F(UninstallRun, NormalModeShowsNothingAndCleansHelpIndexAndAccountFile) {
    Start(kNormalCommand);
    ExpectEndWithoutWindows();
    ExpectFiles(true, kNothingChosen);
    ExpectSleepers(true);
    ExpectLaunched(kNormalCommand);
    EXPECT_EQ(ReadText(kCallTrace), "");  // no counters, no account
}

TEST_F(UninstallRun, ServiceModeRemovesServiceAndChosenFiles) {
    ASSERT_TRUE(InstallFakeService("stop"));
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK, "trevalux_confirmation_box");
    HWND dialog = NextWindow();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User 'radsvc'");
    EXPECT_TRUE(IsEnabled(dialog, IDC_REMOVE_USER));
    EXPECT_TRUE(IsChecked(dialog, IDC_REMOVE_USER));
    const Choices choices{true, true, false};
    ContinueOptions(choices, "trevalux_options_dialog_service_mode");
    ExpectEndWithoutWindows();

    EXPECT_FALSE(ServiceExists());
    EXPECT_EQ(ReadText(kServiceTrace), "running stop\nstop marker=1\n");
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(true, choices);
    ExpectSleepers(true);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
}

TEST_F(UninstallRun, CancelInTheConfirmationChangesNothing) {
    ASSERT_TRUE(InstallFakeService("stop"));
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDCANCEL);
    ExpectEndWithoutWindows();
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    ExpectNotLaunched();
}

TEST_F(UninstallRun, QuitInTheOptionsChangesNothing) {
    ASSERT_TRUE(InstallFakeService("stop"));
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    HWND dialog = NextWindow();
    ASSERT_TRUE(dialog);
    Press(dialog, IDCANCEL);
    ExpectEndWithoutWindows();
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    ExpectNotLaunched();
    EXPECT_EQ(ReadText(kCallTrace), "");
}

TEST_F(UninstallRun, WithoutAccountFileNoAccountIsDeleted) {
    ASSERT_TRUE(InstallFakeService("stop"));
    DeleteFileA("C:\\fake\\Radius\\radius.usr");
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    HWND dialog = NextWindow();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User");
    EXPECT_FALSE(IsEnabled(dialog, IDC_REMOVE_USER));
    EXPECT_FALSE(IsChecked(dialog, IDC_REMOVE_USER));
    const Choices all{true, true, true};
    ContinueOptions(all);
    ExpectEndWithoutWindows();
    EXPECT_FALSE(ServiceExists());
    ExpectFiles(true, all);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), kUnload);
}

TEST_F(UninstallRun, WithoutServiceTheRunGoesOnSilently) {
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    const Choices all{true, true, true};
    ContinueOptions(all);
    ExpectEndWithoutWindows();
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(true, all);
    ExpectSleepers(true);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
}

TEST_F(UninstallRun, ServiceStuckInStopPendingEndsTheRunAndLeavesTheMarker) {
    ASSERT_TRUE(InstallFakeService("pending"));
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    ContinueOptions({true, true, true});
    DWORD start = GetTickCount();
    HWND box = WaitForWindow(m_run.pid, kCaption, 25000);
    DWORD waited = GetTickCount() - start;
    ASSERT_TRUE(box);
    EXPECT_GE(waited, 15000u);  // 1,000 ms and 15 further waits
    EXPECT_TRUE(ShowsText(box, "Failed to stop Service")) << Joined(StaticTexts(box));
    SaveScreenshot(box, "trevalux_failed_to_stop_box");
    Press(box, IDOK);
    ExpectEndWithoutWindows();
    EXPECT_TRUE(FileExists(kMarker));
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    ExpectNotLaunched();
    EXPECT_EQ(ReadText(kCallTrace), "");
}

TEST_F(UninstallRun, ServiceThatRefusesToStopIsDeletedAndItsProcessEnded) {
    ASSERT_TRUE(InstallFakeService("refuse"));
    DWORD servicePid = ServiceProcessId();
    ASSERT_NE(servicePid, 0u);
    HANDLE serviceProcess = OpenProcess(SYNCHRONIZE, FALSE, servicePid);
    ASSERT_TRUE(serviceProcess);
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    ContinueOptions(kNothingChosen);
    ExpectEndWithoutWindows();
    // The service's program lies in Service\: it is a leftover process.
    EXPECT_EQ(WaitForSingleObject(serviceProcess, 5000), WAIT_OBJECT_0);
    CloseHandle(serviceProcess);
    DWORD start = GetTickCount();
    while (ServiceExists() && GetTickCount() - start < 5000) Sleep(50);
    EXPECT_FALSE(ServiceExists());
    ExpectFiles(true, kNothingChosen);
    ExpectLaunched(kUninstallCommand);
}

TEST_F(UninstallRun, ServiceThatCannotBeDeletedIsReportedAndTheRunGoesOn) {
    // A service already marked for deletion cannot be deleted again.
    ASSERT_TRUE(InstallFakeService("refuse"));
    ASSERT_TRUE(MarkServiceForDeletion());
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    ContinueOptions(kNothingChosen);
    AnswerBox("Failed to delete Service", IDOK, "trevalux_failed_to_delete_box");
    ExpectEndWithoutWindows();
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(true, kNothingChosen);
    ExpectSleepers(true);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
}

TEST_F(UninstallRun, DriveRootAsDirectoryIsRefusedAndSaidSo) {
    const std::string command = "C:\\fake\\uninst.exe -fC:\\u.isu";
    Start(command);
    AnswerBox(("The installation directory named in \"" + command +
               "\" cannot be used.\nNo files will be deleted and no programs will be ended.")
                  .c_str(),
              IDOK, "trevalux_directory_unusable_box");
    ExpectEndWithoutWindows();
    ExpectFiles(false, kNothingChosen);  // C:\root.usr too
    ExpectSleepers(false);
    ExpectLaunched(command.c_str());
}

TEST_F(UninstallRun, FailedLaunchIsReported) {
    const std::string command = "C:\\fake\\missing.exe -fC:\\fake\\Radius\\u.isu";
    Start(command);
    AnswerBox(("Uninstall Failed\nCould not launch " + command).c_str(), IDOK,
              "trevalux_launch_failed_box");
    ExpectEndWithoutWindows();
    ExpectFiles(true, kNothingChosen);
    ExpectSleepers(true);
}

// The service functions called directly on the fake service.
class ServiceFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RemoveServiceByForce());
        LayOutInstallation();
    }
    void TearDown() override { RemoveServiceByForce(); }
};

TEST_F(ServiceFunctions, MissingServiceIsSevenToStopAndNothingToRemove) {
    EXPECT_EQ(StopProductService(kServiceName), 7);
    EXPECT_EQ(RemoveProductService(kServiceName), 0);
}

TEST_F(ServiceFunctions, RunningServiceStopsThenAStoppedOneIsRefusedQuietly) {
    ASSERT_TRUE(InstallFakeService("stop"));
    EXPECT_EQ(StopProductService(kServiceName), 0);
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_EQ(StopProductService(kServiceName), 0);  // not running: the stop is refused
    EXPECT_EQ(RemoveProductService(kServiceName), 0);
    EXPECT_FALSE(ServiceExists());
}

TEST_F(ServiceFunctions, RefusedStopCountsAsStopped) {
    ASSERT_TRUE(InstallFakeService("refuse"));
    EXPECT_EQ(StopProductService(kServiceName), 0);
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
}

}  // namespace
