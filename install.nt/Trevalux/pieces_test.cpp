// The uninstaller's pieces in this process: the account name file, file
// deletion by mask, the directory check, NetUserDel and the counter unload
// as Wine answers them, dialog 101 in a real window driven by control id,
// and the runs that end before anything is changed (boxes answered through
// the seam).
#include <windows.h>
#include <lm.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "account.h"
#include "driver.h"
#include "files.h"
#include "installdir.h"
#include "options_dialog.h"
#include "perfcounters.h"
#include "resource.h"
#include "service.h"
#include "ui.h"
#include "uninstall.h"

namespace fs = std::filesystem;

namespace {

// Exercises the uninstaller's parts against real files, accounts and windows, then whole runs
// whose boxes are answered by hooks. File tests work in a ScratchDir that is removed at the end of
// its scope. Dialog tests show the window on the test thread and work it from a second one, while
// SeamRun tests install RecordBox and RefuseDialog in place of windows. The account name, the
// removal flags and the recordings are globals that outlive a test, so a test sets the ones it
// depends on first.
constexpr const char* kCaption = "Corvane Radius Uninstall";
constexpr const char* kNotice =
    "These items were created during execution of Corvane Radius.  If you choose to keep any "
    "of these items, Uninstall Shield will report this information and the Corvane Radius "
    "directory will not be removed.";

// A scratch folder of this test run, as a path with a trailing backslash.
class ScratchDir {
public:
    ScratchDir() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps two test programs running at once apart. Within one process the
        // path is the same for every ScratchDir, so two must not be alive together: the second
        // would wipe the first.
        m_path = fs::path(temp) / ("trevalux-pieces-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchDir() {
        // With an error_code, a failed removal is not thrown as a filesystem_error; leaving a
        // destructor that way would end the program.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // The backslash is added here because m_path has none, and DeleteMatchingFiles joins names
    // directly onto the directory.
    std::string Dir() const { return m_path.string() + "\\"; }
    fs::path Path(const char* name) const { return m_path / name; }
    void Write(const char* name, const std::string& text) const {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the caller goes on. Binary mode keeps "\r\n" exactly as the tables give it.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    bool Has(const char* name) const { return fs::exists(Path(name)); }

private:
    fs::path m_path;
};

TEST(TrevaluxPieces, AccountNameFileIsReadAsItsFirstLineTrimmed) {
    ScratchDir dir;
    struct {
        const char* file;
        std::string text;
        std::string name;
    } cases[] = {
        {"crlf.usr", "radsvc\r\n", "radsvc"},
        {"blanks.usr", "radsvc \t \r\n", "radsvc"},
        {"lines.usr", " \t radsvc \r\nsecond line\r\n", "radsvc"},
        {"bare.usr", "radsvc", "radsvc"},
        {"long.usr", std::string(300, 'n'), std::string(255, 'n')},
        {"empty.usr", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.text);
        // The planted name shows that an empty result comes from ReadAccountName clearing the
        // buffer, not from leaving it alone.
        std::strcpy(gAccountName, "stale");
        ReadAccountName(dir.Path(c.file).string().c_str());
        EXPECT_EQ(std::string(gAccountName), c.name);
    }
    std::strcpy(gAccountName, "stale");
    ReadAccountName(dir.Path("missing.usr").string().c_str());
    EXPECT_STREQ(gAccountName, "");
}

TEST(TrevaluxPieces, DeleteMatchingFilesTakesOnlyMatchingFilesOfTheFolder) {
    ScratchDir dir;
    for (const char* name :
         {"a.log", "B.LOG", "a.lo", "log", "a.logs", "keep.txt", "import.log", "export.log"}) {
        dir.Write(name, "x");
    }
    fs::create_directories(dir.Path("sub.log"));
    // This file matches "*.log" by name, so its survival shows that the search does not descend.
    // Its folder matches as well and is spared by the directory test.
    dir.Write("sub.log\\inner.log", "x");
    dir.Write("ro.log", "x");
    SetFileAttributesA(dir.Path("ro.log").string().c_str(), FILE_ATTRIBUTE_READONLY);

    // The mask without wildcards goes first, while export.log is still there to show that a
    // similar name survives.
    DeleteMatchingFiles(dir.Dir().c_str(), "import.log");
    EXPECT_FALSE(dir.Has("import.log"));
    EXPECT_TRUE(dir.Has("export.log"));

    DeleteMatchingFiles(dir.Dir().c_str(), "*.log");
    EXPECT_FALSE(dir.Has("a.log"));
    EXPECT_FALSE(dir.Has("B.LOG"));
    EXPECT_FALSE(dir.Has("export.log"));
    EXPECT_TRUE(dir.Has("a.lo"));
    EXPECT_TRUE(dir.Has("log"));
    EXPECT_TRUE(dir.Has("a.logs"));  // found through its short name only
    EXPECT_TRUE(dir.Has("keep.txt"));
    EXPECT_TRUE(dir.Has("sub.log\\inner.log"));  // no subdirectories
    EXPECT_TRUE(dir.Has("ro.log"));               // passed over
    // The attribute is cleared so that the cleanup does not depend on how remove_all treats
    // read-only files.
    SetFileAttributesA(dir.Path("ro.log").string().c_str(), FILE_ATTRIBUTE_NORMAL);

    DeleteMatchingFiles(dir.Dir().c_str(), "*.none");  // nothing matches: nothing happens
    EXPECT_TRUE(dir.Has("keep.txt"));
}

TEST(TrevaluxPieces, DirectoryMustExistNotBeARootAndFit) {
    ScratchDir dir;
    dir.Write("file", "x");
    // 240 letters alone exceed the 235 characters that InstallDirFits allows, so this path is
    // refused for its length before its existence is asked.
    std::string deep = dir.Dir() + std::string(240, 'd') + "\\";
    struct {
        std::string path;
        bool usable;
    } cases[] = {
        {dir.Dir(), true},
        {"C:\\", false},
        {"C:\\windows\\..\\", false},
        {"\\", false},
        {dir.Dir() + "missing\\", false},
        {dir.Dir() + "file\\", false},
        {deep, false},
        {".\\", false},                 // the working folder exists
        {dir.Dir().substr(2), false},  // the same folder without its drive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(InstallDirUsable(c.path.c_str()), c.usable);
    }
    InstallPaths paths;
    // The folder need not exist, since FormInstallPaths only joins text.
    ASSERT_TRUE(FormInstallPaths("C:\\fake\\Radius\\", &paths));
    EXPECT_STREQ(paths.installDir, "C:\\fake\\Radius\\");
    EXPECT_STREQ(paths.serviceDir, "C:\\fake\\Radius\\Service\\");
    EXPECT_STREQ(paths.adminDir, "C:\\fake\\Radius\\Admin\\");
    // 236 + 20 = 256 leaves no place for the NUL. The paths formed above must be gone afterwards,
    // because the structure is emptied before the length is tested.
    EXPECT_FALSE(FormInstallPaths(std::string(236, 'd'), &paths));
    EXPECT_STREQ(paths.installDir, "");
}

TEST(TrevaluxPieces, AccountDeletionResults) {
    // Wine's NetUserDel knows only the accounts this process added.
    wchar_t name[] = L"trvxtest";
    wchar_t password[] = L"Pw-12345678";
    USER_INFO_1 user{};
    user.usri1_name = name;
    user.usri1_password = password;
    user.usri1_priv = USER_PRIV_USER;
    user.usri1_flags = UF_SCRIPT;
    ASSERT_EQ(NetUserAdd(nullptr, 1, reinterpret_cast<BYTE*>(&user), nullptr), NERR_Success);
    EXPECT_EQ(DeleteServiceAccount("trvxtest", nullptr), 0);
    // The account is gone after the first call, so the repeated deletion gives the same result as
    // a name this test never added.
    EXPECT_EQ(DeleteServiceAccount("trvxtest", nullptr), 42);
    EXPECT_EQ(DeleteServiceAccount("radsvc", nullptr), 42);
    // A name that does not fit the wide buffer is refused before the call.
    EXPECT_EQ(DeleteServiceAccount(std::string(300, 'n').c_str(), nullptr), -1);
}

TEST(TrevaluxPieces, PerfCounterUnloadIsFoundAtRunTime) {
    EXPECT_EQ(UnloadPerfCounters("Vexomet"), 0u);
}

// Runs dialog 101 on this thread while a driver thread works it.
template <typename Drive>
bool RunOptionsDialog(Drive drive) {
    // The dialog holds this thread until it closes, so the driver has to be started before
    // AskUninstallOptions is called. The lambda may capture by reference because join comes before
    // the locals end.
    std::thread driver([&] {
        HWND dialog = WaitForWindow(GetCurrentProcessId(), kCaption, 10000);
        if (!dialog) return;
        // A drive that returns false has not closed the dialog; Cancel is pressed for it so that
        // the test thread is not left waiting.
        if (!drive(dialog)) Press(dialog, IDCANCEL);
    });
    bool continued = AskUninstallOptions();
    // Joining also makes sure that the driver's checks are finished before the caller looks at the
    // flags.
    driver.join();
    return continued;
}

TEST(TrevaluxPieces, OptionsDialogNamesTheAccountAndStoresTheChoices) {
    // The caption comes first because InitDialog titles the window with gUninstallCaption and the
    // driver finds the window by its title.
    UiFillCaption();
    std::strcpy(gAccountName, "radsvc");
    // All flags start false, so those found true afterwards must have been stored by Continue.
    gRemoveDat = gRemoveAct = gRemoveLog = gRemoveUser = false;
    bool continued = RunOptionsDialog([](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User 'radsvc'");
        EXPECT_TRUE(IsEnabled(dialog, IDC_REMOVE_USER));
        EXPECT_TRUE(IsChecked(dialog, IDC_REMOVE_USER));
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_DAT), "Remove DAT (database) files");
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_ACT), "Remove ACT (accounting) files");
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_LOG), "Remove LOG (logging) files");
        for (int id : {IDC_REMOVE_DAT, IDC_REMOVE_ACT, IDC_REMOVE_LOG}) EXPECT_TRUE(IsChecked(dialog, id));
        EXPECT_EQ(ControlText(dialog, IDC_NOTICE), kNotice);
        EXPECT_EQ(ControlText(dialog, IDOK), "Continue");
        EXPECT_EQ(ControlText(dialog, IDCANCEL), "Quit");
        SaveScreenshot(dialog, "trevalux_options_dialog");
        // Only this box is changed, so a flag stored from the wrong control would show: ACT must
        // end false and the other three true.
        Click(dialog, IDC_REMOVE_ACT);
        EXPECT_FALSE(IsChecked(dialog, IDC_REMOVE_ACT));
        Press(dialog, IDOK);
        return true;
    });
    EXPECT_TRUE(continued);
    EXPECT_TRUE(gRemoveDat);
    EXPECT_FALSE(gRemoveAct);
    EXPECT_TRUE(gRemoveLog);
    EXPECT_TRUE(gRemoveUser);
}

TEST(TrevaluxPieces, OptionsDialogWithoutAccountDisablesAndUnchecksRemoveUser) {
    UiFillCaption();
    gAccountName[0] = '\0';
    // Set to true so that the false expected at the end proves that IDOK stored the unchecked box.
    gRemoveUser = true;
    bool continued = RunOptionsDialog([](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User");
        EXPECT_FALSE(IsEnabled(dialog, IDC_REMOVE_USER));
        EXPECT_FALSE(IsChecked(dialog, IDC_REMOVE_USER));
        SaveScreenshot(dialog, "trevalux_options_dialog_no_account");
        // Two clicks turn the box off and on again, so gRemoveLog is still expected to be true.
        Click(dialog, IDC_REMOVE_LOG);
        Click(dialog, IDC_REMOVE_LOG);
        Press(dialog, IDOK);
        return true;
    });
    EXPECT_TRUE(continued);
    EXPECT_FALSE(gRemoveUser);
    EXPECT_TRUE(gRemoveDat && gRemoveAct && gRemoveLog);
}

TEST(TrevaluxPieces, QuitLeavesEveryChoiceOff) {
    UiFillCaption();
    std::strcpy(gAccountName, "radsvc");
    // The boxes open checked, so flags that are still false after Quit show that nothing was
    // stored.
    gRemoveDat = gRemoveAct = gRemoveLog = gRemoveUser = false;
    bool continued = RunOptionsDialog([](HWND dialog) {
        Press(dialog, IDCANCEL);
        return true;
    });
    EXPECT_FALSE(continued);
    EXPECT_FALSE(gRemoveDat || gRemoveAct || gRemoveLog || gRemoveUser);
}

// Boxes answered through the seam, recorded with caption and type.
struct Box {
    std::string text;
    std::string caption;
    UINT type;
};
// RecordBox and RefuseDialog are plain functions without an object, so what they record and the
// answers they give are kept in globals.
std::vector<Box> gBoxes;
std::vector<int> gAnswers;
int gDialogs;

// Answers are taken from the front, one for each box. When none are left the box is cancelled, but
// it is still recorded, so the tests' count of boxes exposes it.
int RecordBox(const char* text, const char* caption, UINT type) {
    gBoxes.push_back({text, caption, type});
    if (gAnswers.empty()) return IDCANCEL;
    int answer = gAnswers.front();
    gAnswers.erase(gAnswers.begin());
    return answer;
}

// No window opens; 0 is also the value with which UninstallDialogProc ends on Cancel.
INT_PTR RefuseDialog(int, DLGPROC) {
    ++gDialogs;
    return 0;  // Quit
}

class SeamRun : public ::testing::Test {
protected:
    void SetUp() override {
        gBoxes.clear();
        gAnswers.clear();
        gDialogs = 0;
        UiHooks hooks{RecordBox, RefuseDialog};
        UiSetHooks(&hooks);
    }
    // The hooks are taken out again so that tests outside this fixture get real windows.
    void TearDown() override { UiSetHooks(nullptr); }
};

constexpr const char* kConfirm =
    "Corvane Radius will be uninstalled.\nThe service will be stopped and completely "
    "removed.\nContinue?";

TEST_F(SeamRun, RunsThatEndBeforeAnythingChanges) {
    ScratchDir dir;
    // The string is kept outside the table because a case holds only a pointer to its text. It
    // names the existing scratch folder, so the directory passes the check and the run gets as far
    // as dialog 101.
    std::string quitCommand = "-service C:\\u.exe -x -f" + dir.Dir() + "u.isu";
    struct {
        const char* commandLine;
        std::vector<int> answers;
        int boxes;   // all of them the confirmation
        int dialogs;
    } cases[] = {
        {"", {}, 0, 0},
        {"C:\\fake\\uninst.exe", {}, 0, 0},            // no blank for the directory
        {"-service", {IDOK}, 1, 0},                      // no command after "-service"
        {"-Service C:\\u.exe -x -fC:\\R\\u.isu", {IDCANCEL}, 1, 0},
        {"-SERVICE C:\\u.exe -x -fC:\\R\\u.isu", {IDNO}, 1, 0},
        {"-service C:\\u.exe -fC:\\R\\u.isu", {IDOK}, 1, 0},  // no second blank
        {quitCommand.c_str(), {IDOK}, 1, 1},  // Quit in dialog 101
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        // SetUp runs once for the test, not for each case, so the recordings are reset here.
        gBoxes.clear();
        gDialogs = 0;
        gAnswers = c.answers;
        DWORD start = GetTickCount();
        EXPECT_EQ(TrevaluxRun(c.commandLine), 0);
        EXPECT_LT(GetTickCount() - start, 1000u);  // never reached the launch pause
        ASSERT_EQ(gBoxes.size(), static_cast<size_t>(c.boxes));
        for (const Box& box : gBoxes) {
            EXPECT_EQ(box.text, kConfirm);
            EXPECT_EQ(box.caption, kCaption);
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(gDialogs, c.dialogs);
    }
}

TEST_F(SeamRun, UnusableDirectoryIsReportedAndAFailedLaunchToo) {
    // The folder is missing, so the directory is refused and the launch fails too, each with its
    // own box. Without "-service" no confirmation comes first.
    const char* command = "Z:\\nonexistent-trevalux\\uninst.exe -fZ:\\nonexistent-trevalux\\R\\u.isu";
    gAnswers = {IDOK, IDOK};
    EXPECT_EQ(TrevaluxRun(command), 0);
    // A wrong count stops the test here, before the indexing below could read past the end.
    ASSERT_EQ(gBoxes.size(), 2u);
    EXPECT_EQ(gBoxes[0].text, "The installation directory \"Z:\\nonexistent-trevalux\\R\\\" cannot be "
                              "used.\nNo files will be deleted and no programs will be ended.");
    EXPECT_EQ(gBoxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(gBoxes[1].text, std::string("Uninstall Failed\nCould not launch ") + command);
    EXPECT_EQ(gBoxes[1].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    for (const Box& box : gBoxes) EXPECT_EQ(box.caption, kCaption);
}

// In service mode the refusal asks whether to go on; dialog 101 is never
// shown, as it would choose nothing.
TEST_F(SeamRun, UnusableDirectoryInServiceModeKeepsTheServiceAndAsks) {
    // The last backslash follows the drive, so the derived directory is "C:\", which exists but is
    // refused as a root.
    const char* command = "C:\\u.exe -x -fC:\\u.isu";
    const char* refusal =
        "The installation directory \"C:\\\" cannot be used.\nNo files will be deleted, no "
        "programs will be ended and the service will not be removed.\nContinue with the rest of "
        "the uninstall?";
    struct {
        int answer;
        std::size_t boxes;  // OK: the launch of C:\u.exe fails as well
    } cases[] = {{IDCANCEL, 2}, {IDOK, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        gBoxes.clear();
        gDialogs = 0;
        // The answers go to the confirmation, the refusal and the failed launch in that order.
        // When the refusal is cancelled the run ends after two boxes and the last answer stays
        // unused.
        gAnswers = {IDOK, c.answer, IDOK};
        EXPECT_EQ(TrevaluxRun((std::string("-service ") + command).c_str()), 0);
        ASSERT_EQ(gBoxes.size(), c.boxes);
        EXPECT_EQ(gBoxes[0].text, kConfirm);
        EXPECT_EQ(gBoxes[1].text, refusal);
        EXPECT_EQ(gBoxes[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
        if (c.boxes == 3) {
            EXPECT_EQ(gBoxes[2].text, std::string("Uninstall Failed\nCould not launch ") + command);
        }
        EXPECT_EQ(gDialogs, 0);
    }
}

}  // namespace
