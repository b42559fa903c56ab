// The uninstaller's pieces in this process: the account name file, file
// deletion by mask, the directory check, NetUserDel and the counter unload
// as Wine answers them, dialog 101 in a real window driven by control id,
// and through the seam (boxes answered by script) the runs that end before
// anything is changed, what a refusal names and a run while another one
// holds the run's mutex.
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
#include "single_run.h"
#include "ui.h"
#include "uninstall.h"

namespace fs = std::filesystem;

namespace {

// Narrow text, as WaitForWindow takes it to find dialog 101 on the screen; kBoxCaption below holds
// the same words in wide characters for the recorded boxes.
constexpr const char* kCaption = "Corvane Radius Uninstall";
// Compared character by character with the text of the dialog's notice control, so the two blanks
// after "Corvane Radius." count.
constexpr const char* kNotice =
    "These items were created during execution of Corvane Radius.  If you choose to keep any "
    "of these items, Uninstall Shield will report this information and the Corvane Radius "
    "directory will not be removed.";

// A scratch folder of this test run, as a path with a trailing backslash.
class ScratchDir {
public:
    // The process id keeps test processes running side by side apart, and a folder left by an
    // earlier process with the same id is emptied first. All instances in one process share the
    // one path, so a second instance made while another is alive would empty the first one's
    // folder.
    ScratchDir() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_path = fs::path(temp) / ("trevalux-pieces-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    // The overload with an error code is needed here: the throwing one could let an exception out
    // of a destructor, which ends the process.
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::wstring Dir() const { return m_path.wstring() + L"\\"; }
    fs::path Path(const fs::path& name) const { return m_path / name; }
    // Missing parent folders are made on the way, so a name such as "Admin\h.gid" also lays out
    // the folder Admin. Binary mode keeps "\r\n" as the two bytes given, and the temporary stream
    // is closed at the end of the statement, before the tested code opens the file.
    void Write(const fs::path& name, const std::string& text) const {
        fs::create_directories(Path(name).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    bool Has(const fs::path& name) const { return fs::exists(Path(name)); }

private:
    fs::path m_path;
};

TEST(TrevaluxPieces, AccountNameFileIsReadAsItsFirstLineTrimmed) {
    ScratchDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    // The long cases write 300 letters and expect 255, so a name that is too long is cut, not
    // refused. In the last UTF-8 case the literal is split after \xA1, because the "d" of "dius"
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    struct {
        const char* file;
        std::string text;
        std::wstring name;
    } cases[] = {
        {"crlf.usr", "radsvc\r\n", L"radsvc"},
        {"blanks.usr", "radsvc \t \r\n", L"radsvc"},
        {"lines.usr", " \t radsvc \r\nsecond line\r\n", L"radsvc"},
        {"bare.usr", "radsvc", L"radsvc"},
        {"long.usr", std::string(300, 'n'), std::wstring(255, L'n')},
        {"empty.usr", "", L""},
        // A byte-order mark is skipped, does not count against the 255
        // characters, and says that the name is UTF-8.
        {"bom.usr", bom + "RadiusSvc\r\n", L"RadiusSvc"},
        {"bomlong.usr", bom + std::string(300, 'n'), std::wstring(255, L'n')},
        {"bomutf8.usr", bom + "R\xC3\xA1" "dius\r\n", L"R\u00E1" L"dius"},
        {"bomonly.usr", bom, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dir.Write(c.file, c.text);
        // A nonempty name beforehand tells a read that clears the name from one that leaves it
        // alone, which matters for the empty file and the one holding just the mark.
        std::wcscpy(gAccountName, L"stale");
        ReadAccountName(dir.Path(c.file).wstring().c_str());
        EXPECT_EQ(std::wstring(gAccountName), c.name);
    }
    // A file that cannot be opened must leave an empty name too, not the one from before.
    std::wcscpy(gAccountName, L"stale");
    ReadAccountName(dir.Path("missing.usr").wstring().c_str());
    EXPECT_STREQ(gAccountName, L"");
}

TEST(TrevaluxPieces, DeleteMatchingFilesTakesOnlyMatchingFilesOfTheFolder) {
    ScratchDir dir;
    // Besides plain matches the set holds near misses of *.log: an extension one letter short
    // (a.lo), one letter long (a.logs) and a name without the dot (log).
    for (const wchar_t* name : {L"a.log", L"B.LOG", L"a.lo", L"log", L"a.logs", L"keep.txt",
                                L"import.log", L"export.log", L"данные.log", L"café.log",
                                L"заметки.logs"}) {
        dir.Write(name, "x");
    }
    // The folder's own name matches *.log, so a deletion that went by the name alone would try to
    // take the folder or enter it.
    fs::create_directories(dir.Path("sub.log"));
    dir.Write("sub.log\\inner.log", "x");
    dir.Write("ro.log", "x");
    SetFileAttributesA(dir.Path("ro.log").string().c_str(), FILE_ATTRIBUTE_READONLY);

    // A mask without wildcards takes the one name. This has to run before *.log, which would
    // remove export.log as well and leave nothing to tell the two apart.
    DeleteMatchingFiles(dir.Dir().c_str(), L"import.log");
    EXPECT_FALSE(dir.Has("import.log"));
    EXPECT_TRUE(dir.Has("export.log"));

    DeleteMatchingFiles(dir.Dir().c_str(), L"*.log");
    EXPECT_FALSE(dir.Has(L"данные.log"));  // names outside the ANSI code page too
    EXPECT_FALSE(dir.Has(L"café.log"));
    EXPECT_TRUE(dir.Has(L"заметки.logs"));
    EXPECT_FALSE(dir.Has("a.log"));
    EXPECT_FALSE(dir.Has("B.LOG"));
    EXPECT_FALSE(dir.Has("export.log"));
    EXPECT_TRUE(dir.Has("a.lo"));
    EXPECT_TRUE(dir.Has("log"));
    EXPECT_TRUE(dir.Has("a.logs"));  // found through its short name only
    EXPECT_TRUE(dir.Has("keep.txt"));
    EXPECT_TRUE(dir.Has("sub.log\\inner.log"));  // no subdirectories
    EXPECT_TRUE(dir.Has("ro.log"));               // passed over
    // The attribute is taken back so that clearing the scratch folder does not depend on how
    // remove_all treats read-only files.
    SetFileAttributesA(dir.Path("ro.log").string().c_str(), FILE_ATTRIBUTE_NORMAL);

    DeleteMatchingFiles(dir.Dir().c_str(), L"*.none");  // nothing matches: nothing happens
    EXPECT_TRUE(dir.Has("keep.txt"));
}

// A usable directory holds one of the installation's own parts at least:
// radius.usr, Admin\ or Service\.
TEST(TrevaluxPieces, DirectoryMustExistNotBeARootFitAndHoldAnInstallationPart) {
    ScratchDir dir;
    dir.Write("file", "x");
    dir.Write("radius.usr", "radsvc\r\n");
    dir.Write(L"only admin\\Admin\\h.gid", "x");
    dir.Write(L"only service\\Service\\a.dat", "x");
    dir.Write(L"Данные Радиус\\radius.usr", "radsvc\r\n");
    dir.Write(L"none\\Uninst.isu", "x");
    // Puts a complete installation one level below "none", whose own content is just Uninst.isu;
    // parts found deeper down must not make the upper folder usable.
    dir.Write(L"none\\Corvane Radius\\radius.usr", "radsvc\r\n");
    dir.Write(L"parts as others\\Admin", "a file");
    dir.Write(L"parts as others\\Service", "a file");
    // Writing a file below radius.usr makes radius.usr a folder. With the two files above, all
    // three part names exist here, each as the wrong kind.
    dir.Write(L"parts as others\\radius.usr\\x", "a folder");
    // Too long by its last name alone: 235 characters are the most that leave room for
    // "Service\killbtrv.cfg" (20) and the NUL in 256.
    std::wstring deep = dir.Dir() + std::wstring(240, L'd') + L"\\";
    struct {
        std::wstring path;
        // The refused paths cover the separate reasons: a root, also when written as
        // C:\windows\..\, a folder that is missing or is a file, a text that is too long, and
        // paths that depend on the working folder or drive. Dir().substr(2) cuts off the drive
        // letter and colon and leaves "\...", which names the right folder just while that drive
        // is current.
        bool usable;
    } cases[] = {
        {dir.Dir(), true},
        {dir.Dir() + L"only admin\\", true},
        {dir.Dir() + L"only service\\", true},
        {dir.Dir() + L"Данные Радиус\\", true},
        {dir.Dir() + L"none\\", false},             // the folder above an installation
        {dir.Dir() + L"parts as others\\", false},  // a file Admin, a folder radius.usr
        {L"C:\\", false},
        {L"C:\\windows\\..\\", false},
        {L"\\", false},
        {dir.Dir() + L"missing\\", false},
        {dir.Dir() + L"file\\", false},
        {deep, false},
        {L".\\", false},                 // the working folder exists
        {dir.Dir().substr(2), false},  // the same folder without its drive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(InstallDirUsable(c.path.c_str()), c.usable);
    }
    InstallPaths paths;
    // Forming the paths is a matter of text: this test creates no C:\fake, and the call is still
    // expected to succeed.
    ASSERT_TRUE(FormInstallPaths(L"C:\\fake\\Radius\\", &paths));
    EXPECT_STREQ(paths.installDir, L"C:\\fake\\Radius\\");
    EXPECT_STREQ(paths.serviceDir, L"C:\\fake\\Radius\\Service\\");
    EXPECT_STREQ(paths.adminDir, L"C:\\fake\\Radius\\Admin\\");
    // One character over the limit: 236 + 20 + 1 is 257. The struct still holds the paths of the
    // call before, so the empty installDir checked next shows that a failure clears it and leaves
    // no old directory to work on.
    EXPECT_FALSE(FormInstallPaths(std::wstring(236, L'd'), &paths));
    EXPECT_STREQ(paths.installDir, L"");
}

TEST(TrevaluxPieces, AccountDeletionResults) {
    // Wine's NetUserDel knows only the accounts this process added.
    wchar_t name[] = L"trvxtest";
    wchar_t password[] = L"Pw-12345678";
    // USER_INFO_1 holds pointers to writable text, so name and password are local arrays instead
    // of literals. The braces null the members that are not set below.
    USER_INFO_1 user{};
    user.usri1_name = name;
    user.usri1_password = password;
    user.usri1_priv = USER_PRIV_USER;
    user.usri1_flags = UF_SCRIPT;
    ASSERT_EQ(NetUserAdd(nullptr, 1, reinterpret_cast<BYTE*>(&user), nullptr), NERR_Success);
    EXPECT_EQ(DeleteServiceAccount(L"trvxtest", nullptr), 0);
    // The order matters: the call before removed the account, so the same name now gives 42, the
    // same result as a name this test never added.
    EXPECT_EQ(DeleteServiceAccount(L"trvxtest", nullptr), 42);
    EXPECT_EQ(DeleteServiceAccount(L"radsvc", nullptr), 42);
    // A name that does not fit 256 characters is refused before the call.
    EXPECT_EQ(DeleteServiceAccount(std::wstring(300, L'n').c_str(), nullptr), -1);
}

TEST(TrevaluxPieces, PerfCounterUnloadIsFoundAtRunTime) {
    // UnloadPerfCounters returns the system error when the library or the function is missing, so
    // 0 shows that both were found and that the call itself reported success.
    EXPECT_EQ(UnloadPerfCounters("Vexomet"), 0u);
}

// Runs dialog 101 on this thread while a driver thread works it.
template <typename Drive>
bool RunOptionsDialog(Drive drive) {
    // AskUninstallOptions does not return until the dialog is closed, so the thread that works the
    // dialog has to be started before it. The checks inside drive therefore run on the driver
    // thread.
    std::thread driver([&] {
        HWND dialog = WaitForWindow(GetCurrentProcessId(), kCaption, 10000);
        // With no dialog after 10000 ms there is nothing to press; the thread ends so that the
        // join below can return.
        if (!dialog) return;
        // A drive that returns false has not closed the dialog. Cancelling it here lets
        // AskUninstallOptions return instead of leaving the test hanging.
        if (!drive(dialog)) Press(dialog, IDCANCEL);
    });
    bool continued = AskUninstallOptions();
    // Must come before the return: the thread uses drive by reference, and destroying a
    // std::thread that was not joined ends the process.
    driver.join();
    return continued;
}

TEST(TrevaluxPieces, OptionsDialogNamesTheAccountAndStoresTheChoices) {
    UiFillCaption();
    std::wcscpy(gAccountName, L"radsvc");
    // All four choices start as false, so a true found afterwards was stored by the dialog.
    gRemoveDat = gRemoveAct = gRemoveLog = gRemoveUser = false;
    bool continued = RunOptionsDialog([](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User 'radsvc'");
        EXPECT_TRUE(IsEnabled(dialog, IDC_REMOVE_USER));
        // Checked although gRemoveUser was false when the dialog opened: the boxes do not take
        // their starting state from the choices.
        EXPECT_TRUE(IsChecked(dialog, IDC_REMOVE_USER));
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_DAT), "Remove DAT (database) files");
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_ACT), "Remove ACT (accounting) files");
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_LOG), "Remove LOG (logging) files");
        for (int id : {IDC_REMOVE_DAT, IDC_REMOVE_ACT, IDC_REMOVE_LOG}) EXPECT_TRUE(IsChecked(dialog, id));
        EXPECT_EQ(ControlText(dialog, IDC_NOTICE), kNotice);
        EXPECT_EQ(ControlText(dialog, IDOK), "Continue");
        EXPECT_EQ(ControlText(dialog, IDCANCEL), "Quit");
        SaveScreenshot(dialog, "trevalux_options_dialog");
        // One box is changed and three are left, so a choice stored from the wrong box would show:
        // ACT has to end false and the others true.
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
    gAccountName[0] = L'\0';
    // The opposite start from the test above: the choice is true beforehand, so the false expected
    // at the end has to be written by the dialog.
    gRemoveUser = true;
    bool continued = RunOptionsDialog([](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_REMOVE_USER), "Remove User");
        EXPECT_FALSE(IsEnabled(dialog, IDC_REMOVE_USER));
        EXPECT_FALSE(IsChecked(dialog, IDC_REMOVE_USER));
        SaveScreenshot(dialog, "trevalux_options_dialog_no_account");
        // Two clicks bring the box back to checked, so the log choice is expected to be true; a
        // box that could be turned off but not on again would fail here.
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
    std::wcscpy(gAccountName, L"radsvc");
    gRemoveDat = gRemoveAct = gRemoveLog = gRemoveUser = false;
    bool continued = RunOptionsDialog([](HWND dialog) {
        // The boxes start checked, so a Quit that stored them would turn the choices on; all four
        // must still be false afterwards.
        Press(dialog, IDCANCEL);
        return true;
    });
    EXPECT_FALSE(continued);
    EXPECT_FALSE(gRemoveDat || gRemoveAct || gRemoveLog || gRemoveUser);
}

// Boxes answered through the seam, recorded with caption and type.
struct Box {
    // Both texts are copied, since the pointers passed to RecordBox need not outlive the call.
    std::wstring text;
    std::wstring caption;
    UINT type;
};
// RecordBox and RefuseDialog are plain functions without state of their own, so the record, the
// script and the count live in globals. SetUp clears them before each test; tests that loop over
// cases clear them again for each case.
std::vector<Box> gBoxes;
std::vector<int> gAnswers;
int gDialogs;

// Records the box first, then hands out the scripted answers from the front. With {IDOK, IDNO} the
// first box gets OK, the second No and any later one Cancel, so an unexpected box cannot lead a
// run onwards and still shows in the number of boxes.
int RecordBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    gBoxes.push_back({text, caption, type});
    if (gAnswers.empty()) return IDCANCEL;
    int answer = gAnswers.front();
    gAnswers.erase(gAnswers.begin());
    return answer;
}

// Counts the request and opens no window. The dialog procedure is not called, so nothing in it can
// store a choice.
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
    // The dialog tests in the same process work a real window, so the hooks must not stay in place
    // after a test of this fixture.
    void TearDown() override { UiSetHooks(nullptr); }
};

constexpr const wchar_t* kBoxCaption = L"Corvane Radius Uninstall";
constexpr const wchar_t* kConfirm =
    L"Corvane Radius will be uninstalled.\nThe service will be stopped and completely "
    L"removed.\nContinue?";
constexpr const wchar_t* kAnotherRun =
    L"Corvane Radius Uninstall is already running.\nThis one will end without changing anything.";
// The beginning of the text; the tests append the command line that was to be launched.
constexpr const wchar_t* kLaunchFailed = L"Uninstall Failed\nCould not launch ";

// The text for normal mode, where the box has just an OK button. Service mode uses a longer text
// that ends in a question and is spelled out in its own test.
std::wstring Refusal(const std::wstring& named) {
    return L"The installation directory \"" + named +
           L"\" cannot be used.\nNo files will be deleted and no programs will be ended.";
}

TEST_F(SeamRun, RunsThatEndBeforeAnythingChanges) {
    ScratchDir dir;
    dir.Write("radius.usr", "radsvc\r\n");
    // Names a directory that passes the check, so the run gets as far as dialog 101. The command
    // starts after the first blank, and the directory follows the command's second blank: "-x"
    // lies between the two.
    std::wstring quitCommand = L"-service C:\\u.exe -x -f" + dir.Dir() + L"u.isu";
    // The confirmation comes before the rest of a service-mode line is judged, so "-service" alone
    // still shows one box. Cancel and No both end the run, and the prefix counts in any case of
    // letters.
    struct {
        const wchar_t* commandLine;
        std::vector<int> answers;
        int boxes;   // all of them the confirmation
        int dialogs;
    } cases[] = {
        {L"", {}, 0, 0},
        {L"C:\\fake\\uninst.exe", {}, 0, 0},            // no blank for the directory
        {L"-service", {IDOK}, 1, 0},                      // no command after "-service"
        {L"-Service C:\\u.exe -x -fC:\\R\\u.isu", {IDCANCEL}, 1, 0},
        {L"-SERVICE C:\\u.exe -x -fC:\\R\\u.isu", {IDNO}, 1, 0},
        {L"-service C:\\u.exe -fC:\\R\\u.isu", {IDOK}, 1, 0},  // no second blank
        {quitCommand.c_str(), {IDOK}, 1, 1},  // Quit in dialog 101
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        gBoxes.clear();
        gDialogs = 0;
        gAnswers = c.answers;
        // The unsigned difference stays right when the tick count wraps around to 0: from
        // 0xFFFFFFF0 to 0x10 it gives 32.
        DWORD start = GetTickCount();
        // The result is expected to be 0 however a run ends, here and in the tests below, so the
        // boxes and the dialog count are what tell the runs apart.
        EXPECT_EQ(TrevaluxRun(c.commandLine), 0);
        EXPECT_LT(GetTickCount() - start, 1000u);  // never reached the launch pause
        ASSERT_EQ(gBoxes.size(), static_cast<size_t>(c.boxes));
        for (const Box& box : gBoxes) {
            EXPECT_EQ(box.text, kConfirm);
            EXPECT_EQ(box.caption, kBoxCaption);
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(gDialogs, c.dialogs);
    }
}

TEST_F(SeamRun, UnusableDirectoryIsReportedAndAFailedLaunchToo) {
    // Normal mode: the text after the first blank loses its "-f" and is cut after its last
    // backslash, which gives Z:\nonexistent-trevalux\R\.
    const wchar_t* command = L"Z:\\nonexistent-trevalux\\uninst.exe -fZ:\\nonexistent-trevalux\\R\\u.isu";
    // One answer for each expected box. In normal mode the refusal does not end the run: the
    // command is still launched, and as that fails there is a second box.
    gAnswers = {IDOK, IDOK};
    EXPECT_EQ(TrevaluxRun(command), 0);
    ASSERT_EQ(gBoxes.size(), 2u);
    EXPECT_EQ(gBoxes[0].text, Refusal(L"Z:\\nonexistent-trevalux\\R\\"));
    EXPECT_EQ(gBoxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(gBoxes[1].text, kLaunchFailed + std::wstring(command));
    EXPECT_EQ(gBoxes[1].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    for (const Box& box : gBoxes) EXPECT_EQ(box.caption, kBoxCaption);
}

// What a refusal names: the directory without quotes, resolved, in the
// characters it was given in, or what was given when there is no
// directory. The installation's folder above it holds none of its parts.
TEST_F(SeamRun, RefusalsNameTheDirectoryAsItWouldBeUsed) {
    ScratchDir dir;
    dir.Write(L"Corvane Radius\\radius.usr", "radsvc\r\n");
    // Has the extension of the account name file but lies in the folder above the installation,
    // where nothing may be deleted.
    dir.Write(L"top.usr", "not ours");
    const std::wstring scratch = dir.Dir();
    struct {
        std::wstring argument;  // after "C:\u.exe -f"
        std::wstring named;
    } cases[] = {
        {L"\"Z:\\nonexistent-trevalux\\R\\u.isu\"", L"Z:\\nonexistent-trevalux\\R\\"},
        {L"Z:\\нет такой папки\\u.isu", L"Z:\\нет такой папки\\"},
        {L"u.isu", L"u.isu"},
        {L"", L"-f"},
        {scratch + L"Corvane Radius\\..\\u.isu", scratch},
        {scratch + L"u.isu", scratch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        gBoxes.clear();
        gAnswers = {IDOK, IDOK};
        // The launch box must show this text unchanged, quotes and ".." included, while the
        // refusal shows the resolved directory without quotes.
        const std::wstring command = L"C:\\u.exe -f" + c.argument;
        EXPECT_EQ(TrevaluxRun(command.c_str()), 0);
        ASSERT_EQ(gBoxes.size(), 2u);
        EXPECT_EQ(gBoxes[0].text, Refusal(c.named));
        EXPECT_EQ(gBoxes[1].text, kLaunchFailed + command);
    }
    EXPECT_TRUE(dir.Has(L"top.usr"));
    EXPECT_TRUE(dir.Has(L"Corvane Radius\\radius.usr"));
}

// In service mode the refusal asks whether to go on; dialog 101 is never
// shown, as it would choose nothing.
TEST_F(SeamRun, UnusableDirectoryInServiceModeKeepsTheServiceAndAsks) {
    const wchar_t* command = L"C:\\u.exe -x -fC:\\u.isu";
    const wchar_t* refusal =
        L"The installation directory \"C:\\\" cannot be used.\nNo files will be deleted, no "
        L"programs will be ended and the service will not be removed.\nContinue with the rest of "
        L"the uninstall?";
    struct {
        int answer;
        std::size_t boxes;  // OK: the launch of C:\u.exe fails as well
    } cases[] = {{IDCANCEL, 2}, {IDOK, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        gBoxes.clear();
        gDialogs = 0;
        // The answers go to the confirmation, the refusal and the failed launch in that order.
        // After Cancel at the refusal the run ends and the last answer stays unused, which gives
        // two boxes instead of three.
        gAnswers = {IDOK, c.answer, IDOK};
        EXPECT_EQ(TrevaluxRun((std::wstring(L"-service ") + command).c_str()), 0);
        ASSERT_EQ(gBoxes.size(), c.boxes);
        EXPECT_EQ(gBoxes[0].text, kConfirm);
        EXPECT_EQ(gBoxes[1].text, refusal);
        EXPECT_EQ(gBoxes[1].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION));
        if (c.boxes == 3) {
            // The text launched is the command without the leading "-service ".
            EXPECT_EQ(gBoxes[2].text, kLaunchFailed + std::wstring(command));
        }
        EXPECT_EQ(gDialogs, 0);
    }
}

// While another run holds the run's mutex, a run says so before anything
// else (no confirmation, no dialog 101) and changes nothing; once the
// mutex is gone the same command runs.
TEST_F(SeamRun, ASecondRunSaysSoAndChangesNothing) {
    ScratchDir dir;
    dir.Write("radius.usr", "radsvc\r\n");
    dir.Write(L"Admin\\h.gid", "help index");
    const std::wstring command = L"C:\\u.exe -f" + dir.Dir() + L"u.isu";
    // Created without taking ownership: that the name exists is enough for a run to count as the
    // other one.
    HANDLE other = CreateMutexW(nullptr, FALSE, kRunMutexName);
    ASSERT_TRUE(other);
    // An existing mutex would mean that some other process holds the name; closing the handle here
    // would then not free it, and the last run below would be turned away too.
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    for (const std::wstring& line : {command, L"-service C:\\x.exe " + command}) {
        SCOPED_TRACE(line);
        gBoxes.clear();
        gDialogs = 0;
        // More answers than the one box expected: a run that wrongly went on would be answered OK
        // and show itself by further boxes or missing files.
        gAnswers = {IDOK, IDOK};
        DWORD start = GetTickCount();
        EXPECT_EQ(TrevaluxRun(line.c_str()), 0);
        EXPECT_LT(GetTickCount() - start, 1000u);  // never reached the launch pause
        ASSERT_EQ(gBoxes.size(), 1u);
        EXPECT_EQ(gBoxes[0].text, kAnotherRun);
        EXPECT_EQ(gBoxes[0].caption, kBoxCaption);
        EXPECT_EQ(gBoxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(gDialogs, 0);
        EXPECT_TRUE(dir.Has("radius.usr"));
        EXPECT_TRUE(dir.Has(L"Admin\\h.gid"));
    }
    // This was the last handle, so the system destroys the mutex and its name is free again.
    CloseHandle(other);
    gBoxes.clear();
    // The same command now finds a usable directory: no refusal and, in normal mode, no
    // confirmation, so the failed launch is the one box left. The files are gone although the
    // launch failed, which also shows that the refused runs had something to delete.
    gAnswers = {IDOK};
    EXPECT_EQ(TrevaluxRun(command.c_str()), 0);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].text, kLaunchFailed + command);
    EXPECT_FALSE(dir.Has("radius.usr"));
    EXPECT_FALSE(dir.Has(L"Admin\\h.gid"));
}

}  // namespace
