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

// Longest wait for a single box or dialog. WaitForClose uses the same limit for a window to vanish
// again.
constexpr DWORD kWindowWaitMs = 10000;
// Longest wait for the process to end. Stopping a service can take 16 seconds by itself, 1,000 ms
// and 15 further waits, so a limit near that would fail good runs.
constexpr DWORD kRunWaitMs = 30000;
// Time for the fake uninstaller to record its command line.
constexpr DWORD kLaunchWaitMs = 10000;

constexpr const char* kServiceCommand =
    "-service C:\\fake\\uninst.exe -x -fC:\\fake\\Corvane Radius\\u.isu";
constexpr const char* kUninstallCommand = "C:\\fake\\uninst.exe -x -fC:\\fake\\Corvane Radius\\u.isu";
constexpr const char* kNormalCommand = "C:\\fake\\uninst.exe -fC:\\fake\\Corvane Radius\\u.isu";
constexpr const char* kConfirm =
    "Corvane Radius will be uninstalled.\nThe service will be stopped and completely "
    "removed.\nContinue?";
constexpr const char* kUnload = "UnloadPerfCounterTextStringsA [ Vexomet] quiet=0\n";
constexpr const char* kAccountDeletion = "NetUserDel server=(null) user=[radsvc]\n";
constexpr const char* kAnotherRun =
    "Corvane Radius Uninstall is already running.\nThis one will end without changing anything.";

// The boxes that refuse a directory, filled with the directory shown.
std::string Refusal(const std::string& directory) {
    // Whole text of the box in a run without -service. The directory keeps its closing backslash,
    // so a drive root is quoted as "C:\".
    return "The installation directory \"" + directory +
           "\" cannot be used.\nNo files will be deleted and no programs will be ended.";
}
std::string ServiceRefusal(const std::string& directory) {
    // Service mode has its own text, because this box asks a question: OK and Cancel lead to
    // different ends of the run.
    return "The installation directory \"" + directory +
           "\" cannot be used.\nNo files will be deleted, no programs will be ended and the "
           "service will not be removed.\nContinue with the rest of the uninstall?";
}

// Files of the fake installation, and whether a run removes them.
struct FileRole {
    const char* path;
    // Needs no check box, but still depends on the run reaching its deletions: a cancelled or
    // refused run keeps these files too.
    bool always;     // every run (help index, account-name file)
    // Goes with the IDC_REMOVE_DAT check box, which covers the .hst file as well as the .dat file.
    bool withDat;
    bool withLog;
    bool withAct;
};
const FileRole kFiles[] = {
    {"C:\\fake\\Corvane Radius\\Admin\\h.gid", true, false, false, false},
    {"C:\\fake\\Corvane Radius\\radius.usr", true, false, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\a.dat", false, true, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\b.hst", false, true, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\c.log", false, false, true, false},
    {"C:\\fake\\Corvane Radius\\import.log", false, false, true, false},
    {"C:\\fake\\Corvane Radius\\export.log", false, false, true, false},
    {"C:\\fake\\Corvane Radius\\Service\\d.act", false, false, false, true},
    {"C:\\fake\\Corvane Radius\\other.log", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\keep.txt", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Admin\\keep.hlp", false, false, false, false},
    {"C:\\fake\\Corvane Radius2\\x.gid", false, false, false, false},
    {"C:\\fake\\top.usr", false, false, false, false},  // in the folder above
    {"C:\\root.usr", false, false, false, false},
    // Long names beside each mask, which only their short names match.
    {"C:\\fake\\Corvane Radius\\names.usrx", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Admin\\h.gidx", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\notes.data", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\hist.hsts", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\old.logs", false, false, false, false},
    {"C:\\fake\\Corvane Radius\\Service\\acct.actual", false, false, false, false},
    // Bait in the working folder of the runs with a relative directory.
    {"C:\\other\\my.usr", false, false, false, false},
    {"C:\\other\\Admin\\h.gid", false, false, false, false},
};

// States wanted for three check boxes of dialog 101. The fourth, for the user account, is left
// out, so ContinueOptions leaves it as the uninstaller set it.
struct Choices {
    bool dat, log, act;
};
// Also passed where no deletions ran; ExpectFiles then ignores the choices.
constexpr Choices kNothingChosen{false, false, false};

class UninstallRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(RemoveServiceByForce());
        LayOutInstallation();
        m_sleepers = StartSleepers();
        ASSERT_EQ(m_sleepers.size(), 4u);
    }
    void TearDown() override {
        EndUninstaller(&m_run);
        EndUninstaller(&m_second);
        EndSleepers(&m_sleepers);
        for (HANDLE program : m_programs) {
            TerminateProcess(program, 1);
            WaitForSingleObject(program, 5000);
            CloseHandle(program);
        }
        RemoveServiceByForce();
    }

    // A fresh installation with fresh sleepers, between the runs of a test.
    void LayOutAgain() {
        ForgetRun();
        EndSleepers(&m_sleepers);
        LayOutInstallation();
        m_sleepers = StartSleepers();
        ASSERT_EQ(m_sleepers.size(), 4u);
    }

    // The default working folder is the parent of the installation directory, so relative
    // arguments resolve from there unless a test passes another folder. A failed assertion leaves
    // only this helper, not the calling test.
    void Start(const std::string& arguments, const char* workingDir = "C:\\fake") {
        ASSERT_TRUE(StartUninstaller(arguments, &m_run, workingDir));
    }

    // The next box or dialog of the uninstaller.
    HWND NextWindow() { return WaitForWindow(m_run.pid, kCaption, kWindowWaitMs); }

    // Answers a box that must show text.
    void AnswerBox(const char* text, int button, const char* screenshot = nullptr) {
        HWND box = NextWindow();
        ASSERT_TRUE(box) << "no box: " << text;
        // Boxes and dialog 101 carry the same caption, so NextWindow cannot tell them apart. The
        // user check box exists only in the dialog and serves as its mark.
        EXPECT_FALSE(GetDlgItem(box, IDC_REMOVE_USER)) << "dialog 101 instead of a box";
        EXPECT_TRUE(ShowsText(box, text)) << "box shows: " << Joined(StaticTexts(box));
        if (screenshot) SaveScreenshot(box, screenshot);
        Press(box, button);
        // Without this wait the next NextWindow call could find the box just answered and take it
        // for the following one.
        WaitForClose(box);
    }

    // Confirms dialog 101 with the check boxes set to choices.
    void ContinueOptions(const Choices& choices, const char* screenshot = nullptr) {
        // NextWindow returns a dialog that is still open, so a test may first inspect the dialog
        // itself and then call this method on the same one.
        HWND dialog = NextWindow();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(GetDlgItem(dialog, IDC_REMOVE_USER)) << "not dialog 101";
        if (screenshot) SaveScreenshot(dialog, screenshot);
        const std::pair<int, bool> wanted[] = {
            {IDC_REMOVE_DAT, choices.dat}, {IDC_REMOVE_LOG, choices.log}, {IDC_REMOVE_ACT, choices.act}};
        for (auto [id, on] : wanted) {
            // A click toggles the box, so it is sent only when the present state differs from the
            // wanted one. The check afterwards proves that the click took effect.
            if (IsChecked(dialog, id) != on) Click(dialog, id);
            EXPECT_EQ(IsChecked(dialog, id), on);
        }
        Press(dialog, IDOK);
        WaitForClose(dialog);
    }

    // A hidden window counts as closed, since a window may be hidden before it is destroyed. On
    // timeout the method returns without a failure; later steps have to notice the window. The
    // unsigned subtraction stays right when the tick count wraps to zero.
    void WaitForClose(HWND window) {
        DWORD start = GetTickCount();
        while (IsWindow(window) && IsWindowVisible(window) && GetTickCount() - start < kWindowWaitMs) {
            Sleep(20);
        }
    }

    // Waits for the uninstaller to end; no further window may appear.
    void ExpectEndWithoutWindows() {
        // Collects what appeared during the wait, so that a failure names the unexpected windows.
        std::vector<std::string> seen;
        EXPECT_TRUE(WaitForExitClosingWindows(m_run.process, m_run.pid, kCaption, kRunWaitMs, &seen))
            << "the uninstaller did not end";
        EXPECT_TRUE(seen.empty()) << "unexpected windows: " << Joined(seen);
        // The start value is not 0, so a failed query cannot pass for a successful exit.
        DWORD code = 99;
        GetExitCodeProcess(m_run.process, &code);
        EXPECT_EQ(code, 0u);
    }

    // serviceFolderGone: the test removed Service\ with its files.
    void ExpectFiles(bool ranDeletions, const Choices& choices, bool serviceFolderGone = false) {
        // Checks both directions: a file that should be gone must be missing, and one that should
        // stay must exist. With dat and log chosen but not act, a.dat, b.hst and the three flagged
        // logs are expected gone while d.act stays.
        for (const FileRole& file : kFiles) {
            bool removed = ranDeletions && (file.always || (file.withDat && choices.dat) ||
                                            (file.withLog && choices.log) ||
                                            (file.withAct && choices.act));
            // Overrides the flags for everything below Service\, even keep.txt, because the test
            // itself deleted that folder before the run.
            if (serviceFolderGone && std::string(file.path).starts_with(kServiceFolder)) removed = true;
            EXPECT_EQ(FileExists(file.path), !removed) << file.path;
        }
    }

    // The sleepers in Admin\ ended with code 0 or not; the others run on.
    void ExpectSleepers(bool adminEnded) {
        for (const Sleeper& sleeper : m_sleepers) {
            DWORD code = 99;
            bool running = StillRunning(sleeper, &code);
            // A program started through the short path lies in the same folder, so it has to be
            // ended as well, although its path text differs.
            bool inAdmin = sleeper.place == SleeperPlace::Admin ||
                           sleeper.place == SleeperPlace::AdminByShortPath;
            if (inAdmin && adminEnded) {
                EXPECT_FALSE(running) << "sleeper " << static_cast<int>(sleeper.place) << " still runs";
                // Exit code 0 is expected of an ended sleeper; any other code means it ended in
                // another way than the uninstaller's.
                EXPECT_EQ(code, 0u);
            } else {
                EXPECT_TRUE(running) << "sleeper " << static_cast<int>(sleeper.place) << " ended";
            }
        }
    }

    void ExpectLaunched(const char* command) {
        // The started command runs on its own, so its record may appear only after the uninstaller
        // has ended. Hence a wait with a limit rather than a single read.
        EXPECT_EQ(WaitForText(kLaunchRecord, kLaunchWaitMs), command);
    }
    void ExpectNotLaunched() {
        // There is no event to wait for when nothing should happen. The pause gives a wrongly
        // started command time to write its record.
        Sleep(300);
        EXPECT_FALSE(FileExists(kLaunchRecord));
    }
    // Between the runs of one test.
    void ForgetRun() {
        EndUninstaller(&m_run);
        // Otherwise the next run in the same test could be judged by the command line that this
        // one recorded.
        DeleteFileA(kLaunchRecord);
    }

    static std::string Joined(const std::vector<std::string>& texts) {
        // The brackets keep neighbouring texts apart and make blanks at their ends visible. No
        // texts give an empty string.
        std::string all;
        for (const std::string& t : texts) all += "[" + t + "]";
        return all;
    }

    UninstallerProcess m_run;
    UninstallerProcess m_second;  // a run started while m_run runs
    std::vector<Sleeper> m_sleepers;
    std::vector<HANDLE> m_programs;  // further programs a test started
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
    // A service that obeys the stop request, so StopProductService can see it reach STOPPED and
    // deletion can follow.
    ASSERT_TRUE(InstallFakeService("stop"));
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK, "trevalux_confirmation_box");
    HWND dialog = NextWindow();
    ASSERT_TRUE(dialog);
    // The name in the label comes from radius.usr, and the box starts out checked. ContinueOptions
    // leaves it so, which is why the account deletion is expected in the trace below.
    EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User 'radsvc'");
    EXPECT_TRUE(IsEnabled(dialog, IDC_REMOVE_USER));
    EXPECT_TRUE(IsChecked(dialog, IDC_REMOVE_USER));
    const Choices choices{true, true, false};
    ContinueOptions(choices, "trevalux_options_dialog_service_mode");
    ExpectEndWithoutWindows();

    EXPECT_FALSE(ServiceExists());
    // marker=1 shows that the marker file was already there when the stop request reached the
    // service. The line after it checks that the file is gone once the run ends, so both ends of
    // its life are covered.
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
    // Besides the service still being there, it must not have been stopped: the question comes
    // before any action.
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
    // The marker is created only after the options are confirmed, so quitting here must not leave
    // one behind.
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    ExpectNotLaunched();
    EXPECT_EQ(ReadText(kCallTrace), "");
}

TEST_F(UninstallRun, WithoutAccountFileNoAccountIsDeleted) {
    ASSERT_TRUE(InstallFakeService("stop"));
    // Removed before the start, so the uninstaller finds no account name. ExpectFiles still holds
    // afterwards, because this file is expected gone after any run that deletes.
    DeleteFileA("C:\\fake\\Corvane Radius\\radius.usr");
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
    // The whole trace is compared, so a NetUserDel call with an empty or missing name would fail
    // here too.
    EXPECT_EQ(ReadText(kCallTrace), kUnload);
}

TEST_F(UninstallRun, WithoutServiceTheRunGoesOnSilently) {
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    const Choices all{true, true, true};
    ContinueOptions(all);
    // RemoveProductService turns "not installed" into 0, so there is no failure to show, and
    // counters, account and files are handled as usual.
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
    // NextWindow would give up after 10 seconds, but the box comes only after about 16 seconds of
    // stop waits.
    HWND box = WaitForWindow(m_run.pid, kCaption, 25000);
    DWORD waited = GetTickCount() - start;
    ASSERT_TRUE(box);
    // The bound lies one second below the full 16, because the clock starts only after the dialog
    // has closed, when the first wait may already be under way.
    EXPECT_GE(waited, 15000u);  // 1,000 ms and 15 further waits
    EXPECT_TRUE(ShowsText(box, "Failed to stop Service")) << Joined(StaticTexts(box));
    SaveScreenshot(box, "trevalux_failed_to_stop_box");
    Press(box, IDOK);
    ExpectEndWithoutWindows();
    EXPECT_TRUE(FileExists(kMarker));
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_STOP_PENDING));
    // The failed stop ends the run before its deletions, so even the files that need no check box
    // remain.
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    ExpectNotLaunched();
    EXPECT_EQ(ReadText(kCallTrace), "");
}

TEST_F(UninstallRun, ServiceThatRefusesToStopIsDeletedAndItsProcessEnded) {
    ASSERT_TRUE(InstallFakeService("refuse"));
    DWORD servicePid = ServiceProcessId();
    ASSERT_NE(servicePid, 0u);
    // Opened before the run: the handle keeps referring to this process after it ends, whereas its
    // id could by then belong to another one.
    HANDLE serviceProcess = OpenProcess(SYNCHRONIZE, FALSE, servicePid);
    ASSERT_TRUE(serviceProcess);
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    ContinueOptions(kNothingChosen);
    ExpectEndWithoutWindows();
    // The service's program lies in Service\: it is a leftover process.
    EXPECT_EQ(WaitForSingleObject(serviceProcess, 5000), WAIT_OBJECT_0);
    CloseHandle(serviceProcess);
    // A deleted service stays listed until its process has ended and the last handle to it is
    // closed, so it may vanish a little later than the process.
    DWORD start = GetTickCount();
    while (ServiceExists() && GetTickCount() - start < 5000) Sleep(50);
    EXPECT_FALSE(ServiceExists());
    ExpectFiles(true, kNothingChosen);
    ExpectLaunched(kUninstallCommand);
}

TEST_F(UninstallRun, ServiceThatCannotBeDeletedIsReportedAndTheRunGoesOn) {
    // A service already marked for deletion cannot be deleted again.
    ASSERT_TRUE(InstallFakeService("refuse"));
    // This relies on the "refuse" mode: the service keeps running, so the marked entry stays and
    // can still be opened. The second DeleteService then fails, which RemoveProductService reports
    // as 5.
    ASSERT_TRUE(MarkServiceForDeletion());
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    ContinueOptions(kNothingChosen);
    AnswerBox("Failed to delete Service", IDOK, "trevalux_failed_to_delete_box");
    ExpectEndWithoutWindows();
    // Unlike after a failed stop, the marker is removed here, and the rest of the run goes on.
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(true, kNothingChosen);
    ExpectSleepers(true);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
}

TEST_F(UninstallRun, DriveRootAsDirectoryIsRefusedAndSaidSo) {
    const std::string command = "C:\\fake\\uninst.exe -fC:\\u.isu";
    Start(command);
    AnswerBox(Refusal("C:\\").c_str(), IDOK, "trevalux_directory_unusable_box");
    ExpectEndWithoutWindows();
    ExpectFiles(false, kNothingChosen);  // C:\root.usr too
    ExpectSleepers(false);
    ExpectLaunched(command.c_str());
}

// A directory that is not a full path is refused, even where the working
// folder would have made it the installation's own: only a drive letter
// with a backslash, or a UNC path, is taken.
TEST_F(UninstallRun, DirectoryThatIsNotAFullPathIsRefusedAndNamed) {
    const struct {
        const char* argument;
        const char* workingDir;
        const char* named;
    } cases[] = {
        {".\\Uninst.isu", kOtherDir, ".\\"},
        {"Admin\\u.isu", kOtherDir, "Admin\\"},
        {"\\fake\\Corvane Radius\\u.isu", "C:\\fake", "\\fake\\Corvane Radius\\"},
        {"C:Corvane Radius\\u.isu", "C:\\fake", "C:Corvane Radius\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const std::string command = std::string("C:\\fake\\uninst.exe -f") + c.argument;
        Start(command, c.workingDir);
        AnswerBox(Refusal(c.named).c_str(), IDOK);
        ExpectEndWithoutWindows();
        ExpectLaunched(command.c_str());
        ForgetRun();
    }
    // One check after the loop covers all four runs, since a file deleted by any of them would
    // still be missing here.
    ExpectFiles(false, kNothingChosen);  // C:\other\my.usr and Admin\h.gid too
    ExpectSleepers(false);               // C:\other\sleeper.exe too
}

TEST_F(UninstallRun, RefusedLongDirectoryIsNamedShortenedInANarrowBox) {
    // The directory has 3 + 240 + 1 = 244 characters, which still fits in MAX_PATH.
    const std::string directory = "C:\\" + std::string(240, 'd') + "\\";
    const std::string command = "C:\\fake\\uninst.exe -f" + directory + "u.isu";
    Start(command);
    HWND box = NextWindow();
    ASSERT_TRUE(box);
    const std::string shown = "C:\\" + std::string(36, 'd') + "..." + std::string(37, 'd') + "\\";
    EXPECT_TRUE(ShowsText(box, Refusal(shown))) << Joined(StaticTexts(box));
    RECT frame{};
    GetWindowRect(box, &frame);
    EXPECT_LT(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN));
    SaveScreenshot(box, "trevalux_directory_unusable_long_box");
    Press(box, IDOK);
    WaitForClose(box);
    ExpectEndWithoutWindows();
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    ExpectLaunched(command.c_str());
}

// In service mode the refusal asks whether to go on: OK starts the
// uninstall command without dialog 101, Cancel ends the run.
TEST_F(UninstallRun, UnusableDirectoryInServiceModeSkipsTheOptions) {
    ASSERT_TRUE(InstallFakeService("stop"));
    const std::string command = "C:\\fake\\uninst.exe -x -f.\\Uninst.isu";
    // Cancel comes first, then OK, on the same installation. That works because neither answer may
    // change the service or the files, which the checks after the loop confirm for both.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        Start("-service " + command, kOtherDir);
        AnswerBox(kConfirm, IDOK);
        HWND box = NextWindow();
        ASSERT_TRUE(box);
        EXPECT_TRUE(ShowsText(box, ServiceRefusal(".\\"))) << Joined(StaticTexts(box));
        // Both buttons must exist, or the question in the text could not be answered both ways.
        EXPECT_TRUE(GetDlgItem(box, IDOK) && GetDlgItem(box, IDCANCEL)) << "OK and Cancel";
        if (answer == IDOK) SaveScreenshot(box, "trevalux_directory_unusable_service_box");
        Press(box, answer);
        WaitForClose(box);
        ExpectEndWithoutWindows();  // no dialog 101, no further box
        if (answer == IDOK) {
            ExpectLaunched(command.c_str());
        } else {
            ExpectNotLaunched();
        }
        ForgetRun();
    }
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_FALSE(FileExists(kMarker));
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
    EXPECT_EQ(ReadText(kCallTrace), "");
}

// The installation directory in its short form: the files go, and the
// programs running from the long form are ended as well.
TEST_F(UninstallRun, ShortFormDirectoryEndsTheProgramsOfItsLongForm) {
    char shortForm[MAX_PATH] = "";
    // The directory has to exist already for a short form to be found; SetUp has created it.
    ASSERT_GT(GetShortPathNameA(kInstallDir, shortForm, MAX_PATH), 0u);
    ASSERT_STRNE(shortForm, kInstallDir);  // a run with another text than the long one
    // The file name is appended without a separator, so the short form has to end in a backslash
    // as the long one does.
    const std::string command = std::string("C:\\fake\\uninst.exe -f") + shortForm + "u.isu";
    Start(command);
    ExpectEndWithoutWindows();
    ExpectFiles(true, kNothingChosen);
    ExpectSleepers(true);  // the look-alike folder's sleeper runs on
    ExpectLaunched(command.c_str());
}

TEST_F(UninstallRun, WithoutServiceFolderTheServiceIsKeptAndSaidSo) {
    // The service's program must lie outside Service\, because the next line removes that folder
    // while the service is running.
    ASSERT_TRUE(InstallFakeService("stop", kServiceOutside));
    ASSERT_TRUE(RemoveFolder(kServiceFolder));
    Start(kServiceCommand);
    AnswerBox(kConfirm, IDOK);
    const Choices all{true, true, true};
    ContinueOptions(all);
    // The marker goes into the missing folder, so it cannot be created. The stop depends on the
    // marker, so the service is left alone and the box names the path.
    AnswerBox((std::string("The service was not stopped or removed, because this file could not "
                           "be created:\n") +
               kMarker)
                  .c_str(),
              IDOK, "trevalux_marker_failed_box");
    ExpectEndWithoutWindows();
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    // The first line is written when the service starts. A stop request would have added a "stop
    // marker=" line.
    EXPECT_EQ(ReadText(kServiceTrace), "running stop\n");  // no stop request
    ExpectFiles(true, all, true);
    ExpectSleepers(true);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), kAccountDeletion);  // counters kept with the service
}

// The name reaches dialog 101 and NetUserDel without blanks, second line
// or a leading UTF-8 byte-order mark.
TEST_F(UninstallRun, AccountNameIsTheFirstLineTrimmed) {
    for (const char* text : {" \t radsvc  \r\nsecond line\r\n", "\xEF\xBB\xBFradsvc\r\n"}) {
        SCOPED_TRACE(text);
        WriteText("C:\\fake\\Corvane Radius\\radius.usr", text);
        Start(kServiceCommand);
        AnswerBox(kConfirm, IDOK);
        HWND dialog = NextWindow();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User 'radsvc'");
        ContinueOptions(kNothingChosen);
        ExpectEndWithoutWindows();
        ExpectLaunched(kUninstallCommand);
        EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
        ForgetRun();
        DeleteFileA(kCallTrace);
    }
}

TEST_F(UninstallRun, FailedLaunchIsReported) {
    const std::string command = "C:\\fake\\missing.exe -fC:\\fake\\Corvane Radius\\u.isu";
    Start(command);
    AnswerBox(("Uninstall Failed\nCould not launch " + command).c_str(), IDOK,
              "trevalux_launch_failed_box");
    ExpectEndWithoutWindows();
    // The command is started last, so a failed start comes after the files and programs have been
    // dealt with.
    ExpectFiles(true, kNothingChosen);
    ExpectSleepers(true);
}

// The folder above the installation, reached through "..": it holds none
// of the installation's parts, so it is refused, and nothing in it (a file
// beside the installation, another product's program) is deleted or ended.
TEST_F(UninstallRun, ParentDirectoryThroughDotsIsRefusedAndTouchesNothing) {
    const std::string command = "C:\\fake\\uninst.exe -fC:\\fake\\Corvane Radius\\..\\u.isu";
    Start(command);
    AnswerBox(Refusal("C:\\fake\\").c_str(), IDOK, "trevalux_parent_directory_refused_box");
    ExpectEndWithoutWindows();
    ExpectFiles(false, kNothingChosen);  // C:\fake\top.usr too
    ExpectSleepers(false);               // C:\fake\Corvane Radius2\sleeper.exe too
    ExpectLaunched(command.c_str());
}

// Other texts of the same directory: each cleans the installation and ends
// its programs, as the plain form does, and the command is passed on as
// given (quotes included).
TEST_F(UninstallRun, OtherFormsOfTheDirectoryWorkAsThePlainForm) {
    for (const char* argument : {
             "C:\\fake\\Corvane Radius/u.isu",
             "C:/fake/Corvane Radius/u.isu",
             "C:\\fake\\Corvane Radius\\Admin\\..\\u.isu",
             "\\\\?\\C:\\fake\\Corvane Radius\\u.isu",
             "\\\\.\\C:\\fake\\Corvane Radius\\u.isu",
             "\"C:\\fake\\Corvane Radius\\u.isu\"",
         }) {
        SCOPED_TRACE(argument);
        LayOutAgain();
        const std::string command = std::string("C:\\fake\\uninst.exe -f") + argument;
        Start(command);
        ExpectEndWithoutWindows();
        ExpectFiles(true, kNothingChosen);
        ExpectSleepers(true);
        ExpectLaunched(command.c_str());
    }
}

// An installation whose folder is named outside the ANSI code page: the
// directory is found, its files (also such names) are matched and deleted,
// its programs ended, and the command reaches the installer's uninstaller
// unchanged. The other installation is not touched.
TEST_F(UninstallRun, InstallationNamedOutsideTheAnsiCodePageIsRemovedAndPassedOn) {
    const std::string dir = "C:\\fake\\Корвейн Радиус\\";
    const struct {
        const char* name;
        bool removed;  // with DAT and LOG chosen
    } files[] = {
        {"radius.usr", true},          {"учёт.usr", true},
        {"Admin\\справка.gid", true},  {"Service\\данные.dat", true},
        {"Service\\café.dat", true},   {"Service\\журнал.log", true},
        {"Service\\счёт.act", false},  {"Service\\заметки.data", false},
        {"Service\\keep.txt", false},
    };
    for (const auto& file : files) WriteText((dir + file.name).c_str(), "radsvc\r\n");
    const std::string sleeper = dir + "Admin\\sleeper.exe";
    ASSERT_TRUE(PlaceSleeper(sleeper.c_str()));
    HANDLE program = StartProgram(sleeper.c_str());
    ASSERT_TRUE(program);
    m_programs.push_back(program);

    const std::string command = "C:\\fake\\uninst.exe -x -f" + dir + "Uninst.isu";
    Start("-service " + command);
    AnswerBox(kConfirm, IDOK);
    ContinueOptions({true, true, false});
    ExpectEndWithoutWindows();
    for (const auto& file : files) {
        EXPECT_EQ(FileExists((dir + file.name).c_str()), !file.removed) << file.name;
    }
    EXPECT_EQ(WaitForSingleObject(program, 5000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(program, &code);
    EXPECT_EQ(code, 0u);
    ExpectLaunched(command.c_str());
    EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
    ExpectFiles(false, kNothingChosen);
    ExpectSleepers(false);
}

// A second run while the first waits in its confirmation: it says so and
// ends, and the first then removes the service, unloads the counters and
// starts the command once.
TEST_F(UninstallRun, ASecondRunWhileOneRunsSaysSoAndDoesNothingElse) {
    ASSERT_TRUE(InstallFakeService("stop"));
    Start(kServiceCommand);
    HWND confirmation = NextWindow();
    ASSERT_TRUE(confirmation);
    ASSERT_TRUE(ShowsText(confirmation, kConfirm));

    ASSERT_TRUE(StartUninstaller(kServiceCommand, &m_second));
    HWND box = WaitForWindow(m_second.pid, kCaption, kWindowWaitMs);
    ASSERT_TRUE(box);
    EXPECT_TRUE(ShowsText(box, kAnotherRun)) << Joined(StaticTexts(box));
    EXPECT_FALSE(GetDlgItem(box, IDCANCEL)) << "OK only";
    SaveScreenshot(box, "trevalux_already_running_box");
    Press(box, IDOK);
    std::vector<std::string> seen;
    EXPECT_TRUE(WaitForExitClosingWindows(m_second.process, m_second.pid, kCaption, kRunWaitMs, &seen));
    EXPECT_TRUE(seen.empty()) << "unexpected windows: " << Joined(seen);
    ExpectNotLaunched();
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_EQ(ReadText(kCallTrace), "");

    Press(confirmation, IDOK);
    WaitForClose(confirmation);
    const Choices all{true, true, true};
    ContinueOptions(all);
    ExpectEndWithoutWindows();
    EXPECT_FALSE(ServiceExists());
    EXPECT_EQ(ReadText(kServiceTrace), "running stop\nstop marker=1\n");
    ExpectFiles(true, all);
    ExpectSleepers(true);
    ExpectLaunched(kUninstallCommand);
    EXPECT_EQ(ReadText(kCallTrace), std::string(kUnload) + kAccountDeletion);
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
    // 7 lets a caller tell "not installed" from a failure to open the service.
    // RemoveProductService treats it as done and returns 0.
    EXPECT_EQ(StopProductService(kServiceName), 7);
    EXPECT_EQ(RemoveProductService(kServiceName), 0);
}

TEST_F(ServiceFunctions, RunningServiceStopsThenAStoppedOneIsRefusedQuietly) {
    ASSERT_TRUE(InstallFakeService("stop"));
    EXPECT_EQ(StopProductService(kServiceName), 0);
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_STOPPED));
    // ControlService fails for a service that is not active, and StopProductService takes such a
    // failure as 0, so stopping twice does no harm.
    EXPECT_EQ(StopProductService(kServiceName), 0);  // not running: the stop is refused
    EXPECT_EQ(RemoveProductService(kServiceName), 0);
    EXPECT_FALSE(ServiceExists());
}

TEST_F(ServiceFunctions, RefusedStopCountsAsStopped) {
    ASSERT_TRUE(InstallFakeService("refuse"));
    // A result of 0 therefore does not prove that the service has stopped: the next line finds it
    // still running.
    EXPECT_EQ(StopProductService(kServiceName), 0);
    EXPECT_EQ(ServiceState(), static_cast<DWORD>(SERVICE_RUNNING));
}

}  // namespace
