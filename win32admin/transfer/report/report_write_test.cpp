// The whole report written into a real file from the stand-in server over
// the real pipe: the document for a seeded database, its brace balance,
// the file read back by a real RTF reader (unrtf), the replaced file, and
// the create and write failures with their boxes and the cursor.
#include "report/report_write.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "report/report_command.h"
#include "report/report_selection.h"
#include "report/report_settings.h"
#include "resource.h"
#include "shared/filecommands.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "wire/connection.h"

namespace {

const char kSeed[] =
    "object Client NAS-{1}\n"
    "    IPAddress = hex 0a 00 00 01\n"
    "    Product = text Standard-Radius\n"
    "object ++l-Proxy UPSTREAM\n"
    "    IPAddress = hex c0 a8 07 09\n"
    "    Retry-Count = u32 3\n"
    "    Retry-Milliseconds = u32 5000\n"
    "    Proxy-Acct-Flags = u32 1\n"
    "object IP-Addr-Pool DIALUP\n"
    "    Addr-Pool-Desc = fixed 256 Dial-up users\n"
    "    Addr-Pool-Ranges = hex 01 01 00 0a 64 00 00 00\n"
    "object Policy Log-Info\n"
    "    Log-Max-Days = u32 30\n"
    "object Messages Default-Reject-Msg\n"
    "    Message-Text = text Access denied.\n"
    "object Messages Unknown-User-Msg\n"
    "object Messages Lists-Mismatch-Msg\n"
    "object Messages Invalid-List-Msg\n";

// Without CORVANE_ARTIFACTS in the environment the file goes to the current directory.
std::string Artifact(const char* name) {
    const char* dir = std::getenv("CORVANE_ARTIFACTS");
    return std::string(dir ? dir : ".") + "/" + name;
}

// Empty both for a file that cannot be opened and for one without bytes, so callers check the
// content, not just the call.
std::string ReadFile(const std::string& path) {
    std::string out;
    // Binary mode, so the comparison sees the bytes as written, with no line end translated.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
}

// 0 when every group is closed, a positive number for groups left open, and -1 as soon as a group
// closes that was never opened. In "{a\}b}" the depth goes to 1, the escaped brace is passed over,
// and the last brace brings it back to 0.
int BraceBalance(const std::string& rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++depth;
        // Stopping here keeps "}{" from counting as balanced, although its sum is 0.
        if (rtf[i] == '}' && --depth < 0) return -1;
    }
    return depth;
}

// The Unix path of a "Z:" path (Wine maps Z: to the root).
std::string UnixPath(std::string path) {
    // "Z:\tmp\a.rtf" becomes "/tmp/a.rtf"; a path without a drive only has its backslashes turned.
    if (path.size() > 2 && path[1] == ':') path = path.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// Runs a Unix command line through /bin/sh (Wine starts Unix programs, but
// gives no exit code for them) and waits until the file done exists.
bool RunUnix(const std::string& command, const std::string& done) {
    // The command stands inside double quotes, so it may hold none itself; callers quote file
    // names with single quotes.
    std::string line = "/bin/sh -c \"" + command + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    // Closing the handles does not end the process; only the file it makes is waited for.
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    // Up to 300 looks with 50 ms between them, about 15 seconds. A file left from an earlier run
    // would end the wait at once, so the caller must delete it first.
    for (int i = 0; i < 300; ++i, Sleep(50))
        if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    return false;
}

// Command lines that would have started the viewer. SetUp empties the list, since it outlives each
// test.
std::vector<std::string> gViewerCalls;
UINT WINAPI RecordViewer(LPCSTR command, UINT) {
    gViewerCalls.push_back(command);
    return 33;
}

// Each test starts with a seeded server, every section selected and the report going to a file
// among the artifacts. Tests then narrow the sections or put another file name in the global
// setting.
class ReportWriteTest : public StandinTest {
protected:
    gui::Seams seams;
    std::string path;

    void SetUp() override {
        StandinTest::SetUp();
        Load(kSeed);
        // Braces in the server name put the title through the escaping as well.
        lstrcpynA(gServerName, "TEST{SERVER}", sizeof gServerName);
        ReportSelectAll(&gReportSelection);
        path = Artifact("report_written.rtf");
        lstrcpynA(gReportFilename, path.c_str(), sizeof gReportFilename);
        // 93784 seconds are 86400 + 2 * 3600 + 3 * 60 + 4, which the report shows as 1 Days and
        // 02:03:04.
        server->Settings().upTimeSeconds = 93784;
        server->Settings().statistics = {{1, 10}};
        gViewerCalls.clear();
        ReportSetViewerStartCall(RecordViewer);
    }
    void TearDown() override {
        // The replacement call is global, so it is taken out before the next test.
        ReportSetViewerStartCall(nullptr);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }
    // Clears the selection before setting the given sections, so nothing of the full selection
    // from SetUp stays.
    void Choose(std::initializer_list<ReportSectionIndex> sections) {
        gReportSelection = {};
        for (ReportSectionIndex s : sections) gReportSelection.sections[s] = true;
    }
};

TEST_F(ReportWriteTest, GoldenDocumentForTheSeededServer) {
    Choose({kReportRasClients, kReportStatistics, kReportCurrentUsers});
    server->Settings().sessions = {{"NAS-{1}", "ALICE", "0001", "S-1", "03/14/1999 08:05:09", "1", "Async", ""}};
    ASSERT_EQ(ReportWrite(), 1);
    std::string rtf = ReadFile(path);
    // The creation time varies: "Created at MM/DD/YY HH:MM:SS ".
    const size_t at = rtf.find("Created at ");
    ASSERT_NE(at, std::string::npos);
    // Seventeen characters of date and time and the blank after them. The positions checked below
    // follow "MM/DD/YY HH:MM:SS": slashes at 2 and 5, a blank at 8, colons at 11 and 14.
    const std::string stamp = rtf.substr(at + 11, 18);
    EXPECT_EQ(stamp.size(), 18u);
    for (size_t i : {2u, 5u}) EXPECT_EQ(stamp[i], '/') << stamp;
    for (size_t i : {11u, 14u}) EXPECT_EQ(stamp[i], ':') << stamp;
    EXPECT_EQ(stamp[8], ' ');
    // Only the 17 characters of the time are replaced; the blank after them stays and is compared
    // with the rest.
    rtf.replace(at + 11, 17, "MM/DD/YY HH:MM:SS");
    // The bytes also show the writer's state at work. "Authentication" carries \pard because the
    // last formatted paragraph was the centred "Statistics" heading, and the raw pieces between
    // left that on record. "Accounting" follows a raw row, so it states its formatting again, but
    // without \pard. "Proxy" repeats the formatting of "Accounting" with nothing between, so it
    // gets the paragraph mark alone.
    const std::string expected =
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern Courier New;}}\n"
        "{\\colortbl\\red0\\green0\\blue0;}\n"
        "\\deflang1033\\pard\\qc\\plain\\f0\\fs28\\b\\ul "
        "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs28 Report for server TEST\\{SERVER\\}"
        "\\par Created at MM/DD/YY HH:MM:SS "
        "\\par \\par \\par "
        "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 RASClients"
        "\\par "
        "\\par\\pard\\plain \\fs20\\b RAS Client: \\plain \\fs20   NAS-\\{1\\}"
        "\\par \\plain \\fs20\\b \tIP Address: \\plain \\fs20 \t10.0.0.1"
        "\\par \\plain \\fs20\\b \tMake/Model: \\plain \\fs20 \tStandard-Radius"
        "\\par \\par "
        "\\page"
        "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 Statistics"
        "\\par "
        "\\par\\pard\\plain\\fs20\\b Server up time: \\plain \\fs20 \t1 Days\t02:03:04"
        "\\par \\plain\\f0\\pard\\b\\fs20 Authentication"
        "\\par\\pard\\plain\\fs20\\b \tTotal transactions: \\plain \\fs20 \t\t10"
        "\\par \\plain\\f0\\b\\fs20 Accounting"
        "\\par Proxy"
        "\\par \\par "
        "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs24 CurrentUsers"
        "\\par "
        "\\par\\pard\\plain \\fs20\\b Distinguished name: \\plain \\fs20   \tALICE"
        "\\par\\pard\\plain \\fs20\\b \tRAS client: \\plain\\fs20 \tNAS-\\{1\\}"
        "\\par\\pard\\plain \\fs20\\b \tRAS port: \\plain\\fs20 \t\t1"
        "\\par\\pard\\plain \\fs20\\b \tTime: \\plain\\fs20 \t\t03/14/1999 08:05:09"
        "\\par\\pard\\plain \\fs20\\b \tSession ID: \\plain\\fs20 \tS-1"
        "\\par \\par "
        "\\par \\par }\n";
    EXPECT_EQ(rtf, expected);
    EXPECT_EQ(BraceBalance(rtf), 0);
}

TEST_F(ReportWriteTest, RealRtfReaderFindsEverySection) {
    ASSERT_EQ(ReportWrite(), 1);
    const std::string rtf = ReadFile(path);
    EXPECT_EQ(BraceBalance(rtf), 0);
    const std::string text = path + ".txt";
    // RunUnix takes the existence of this file as the sign that the command is done, so an old one
    // must go first.
    DeleteFileA(text.c_str());
    const std::string unixText = UnixPath(text);
    // The text is written under a .tmp name and renamed at the end, so the awaited name never
    // shows a half-written file. If unrtf fails, the rename is not run and the wait ends with
    // false.
    ASSERT_TRUE(RunUnix("unrtf --text '" + UnixPath(path) + "' > '" + unixText + ".tmp' 2>/dev/null && mv '" +
                            unixText + ".tmp' '" + unixText + "'",
                        text))
        << "unrtf (Debian package unrtf) must be installed";
    const std::string out = ReadFile(text);
    // Each text may stand anywhere in the output; the order and layout are left to the golden
    // test. The braces are looked for unescaped, as a reader of the document sees them.
    for (const char* expected :
         {"Report for server TEST{SERVER}", "RASClients", "RAS Client:", "NAS-{1}", "10.0.0.1", "Standard-Radius",
          "Proxies", "Proxy:", "UPSTREAM", "192.168.7.9", "Number of retries:", "Forward", "AddressPools",
          "IP Address Pool:", "DIALUP", "Dial-up users", "10.0.1.1 (100)", "Access", "ADMINISTRATOR",
          "Domain Admins", "Configuration", "Number of days to keep log files:", "30", "Access denied.",
          "Tunnel Support:", "Authentication methods", "Native User", "Statistics", "Server up time:",
          "1 Days", "02:03:04", "Total transactions:", "CurrentUsers", "Distinguished name:", "ALICE",
          "S-1001", "03/14/1999 08:05:09"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
    EXPECT_EQ(out.find("\\par"), std::string::npos) << "no control word shows as text";
    EXPECT_EQ(out.find("\\{"), std::string::npos);
}

// The old file is far longer than a report of one section, so a file opened without being cut
// would keep a tail of x characters.
TEST_F(ReportWriteTest, AnExistingReportIsReplaced) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string old(20000, 'x');
    std::fwrite(old.data(), 1, old.size(), f);
    std::fclose(f);
    Choose({kReportRasClients});
    ASSERT_EQ(ReportWrite(), 1);
    const std::string rtf = ReadFile(path);
    EXPECT_EQ(rtf.find('x'), std::string::npos) << "nothing of the old file is left";
    // These 12 characters are the end of a complete report; finding them last shows that nothing
    // follows the closing brace.
    EXPECT_EQ(rtf.substr(rtf.size() - 12), "\\par \\par }\n");
}

TEST_F(ReportWriteTest, FileThatCannotBeCreated) {
    // The folder does not exist, so creating the file fails before there is anything to write to.
    lstrcpynA(gReportFilename, "Z:\\no\\such\\folder\\r.rtf", sizeof gReportFilename);
    seams.AnswerBoxes({IDOK});
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // A known cursor is set first, so that the check after the call has something to compare with.
    SetCursor(arrow);
    EXPECT_EQ(ReportWrite(), 0);
    EXPECT_EQ(GetCursor(), arrow) << "the cursor is back";
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error encountered during attempt to create report file");
    EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONWARNING | MB_TASKMODAL));
    // An empty log shows that the file is created before the first request goes out.
    EXPECT_TRUE(Log().empty()) << "nothing is asked of the server";
}

TEST_F(ReportWriteTest, FileThatCannotBeWritten) {
    // The device that refuses every write: "no space left".
    lstrcpynA(gReportFilename, "Z:\\dev\\full", sizeof gReportFilename);
    seams.AnswerBoxes({IDOK});
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_EQ(ReportWrite(), 0);
    EXPECT_EQ(GetCursor(), arrow);
    // A report that went on after the failure would try further writes and could bring up a box
    // for each.
    ASSERT_EQ(seams.Boxes().size(), 1u) << "the first failed write ends the report";
    EXPECT_EQ(seams.Boxes()[0].text, "Error encountered during attempt to write to report file");
    EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
    EXPECT_TRUE(Log().empty()) << "no section was started";
}

TEST_F(ReportWriteTest, ReportThatFailsStartsNoViewer) {
    // The whole command is run here, so the file name comes in through the INI file and not
    // through gReportFilename.
    WritePrivateProfileStringA("Admin Settings", "ReportFilename", "Z:\\no\\such\\folder\\r.rtf", "MERIXCON.INI");
    // The selection dialog is accepted at once, which takes the command on to the failing write of
    // the report.
    seams.DriveModal(IDD_REPORT_SELECTIONS, {[](HWND d) { gui::Click(d, IDOK); }});
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(RunReport(nullptr, GetModuleHandleA(nullptr)), 0u);
    EXPECT_TRUE(gViewerCalls.empty());
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error encountered during attempt to create report file");
    char dir[MAX_PATH];
    GetWindowsDirectoryA(dir, sizeof dir);
    // A profile file named without a folder lies in the Windows directory. It is removed so that
    // later tests do not pick up the bad file name.
    DeleteFileA((std::string(dir) + "\\MERIXCON.INI").c_str());
}

// The handle is a made-up value that is only compared. Since the file name cannot be opened, a
// result of 1 with the handle unchanged shows that no open was tried.
TEST_F(ReportWriteTest, ReportOpenFileKeepsAFileAlreadyOpen) {
    HANDLE file = reinterpret_cast<HANDLE>(0x1234);
    lstrcpynA(gReportFilename, "Z:\\no\\such\\folder\\r.rtf", sizeof gReportFilename);
    EXPECT_EQ(ReportOpenFile(&file), 1);
    EXPECT_EQ(file, reinterpret_cast<HANDLE>(0x1234));
}

}  // namespace
