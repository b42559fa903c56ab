// Settings (148) and Report Selections (149) in real windows driven by
// control id, the INI file they read and write in the Windows directory,
// and the Report command's viewer start through its seam. No server: the
// reports written here hold only their title lines and headings.
#include "report/report_settings.h"

#include <cstdio>
#include <string>
#include <vector>

#include "report/report_command.h"
#include "report/report_selection.h"
#include "resource.h"
#include "shared/filecommands.h"
#include "testing/guiharness/guiharness.h"
#include "ui/help.h"

namespace {

std::string IniPath() {
    char dir[MAX_PATH];
    GetWindowsDirectoryA(dir, sizeof dir);
    return std::string(dir) + "\\MERIXCON.INI";
}

bool IniExists() { return GetFileAttributesA(IniPath().c_str()) != INVALID_FILE_ATTRIBUTES; }

// "key=value" of every key of a section, in file order.
std::vector<std::string> Section(const char* name) {
    char buffer[4096] = {};
    GetPrivateProfileSectionA(name, buffer, sizeof buffer, "MERIXCON.INI");
    std::vector<std::string> keys;
    for (const char* p = buffer; *p; p += strlen(p) + 1) keys.push_back(p);
    return keys;
}

void WriteIni(const char* section, const char* key, const char* value) {
    WritePrivateProfileStringA(section, key, value, "MERIXCON.INI");
}

// The current help context, left as it was.
u16 PeekHelp() {
    const u16 context = HelpSetContext(0);
    HelpSetContext(context);
    return context;
}

const int kBoxes[] = {IDC_REPORT_CHECK_RAS,      IDC_REPORT_CHECK_PROXIES, IDC_REPORT_CHECK_TUNNELS,
                      IDC_REPORT_CHECK_USERS,    IDC_REPORT_CHECK_PROFILES, IDC_REPORT_CHECK_POOLS,
                      IDC_REPORT_CHECK_ACCESS,   IDC_REPORT_CHECK_CONFIG,  IDC_REPORT_CHECK_STATISTICS,
                      IDC_REPORT_CHECK_SESSIONS};

struct ViewerCall {
    std::string command;
    UINT show;
};
std::vector<ViewerCall> gViewerCalls;
UINT gViewerAnswer = 33;
UINT WINAPI RecordViewer(LPCSTR command, UINT show) {
    gViewerCalls.push_back({command, show});
    return gViewerAnswer;
}

OPENFILENAMEA gSeenOpenFile;
std::string gSeenTitle, gSeenDefExt;
std::vector<std::string> gSeenFilter;
BOOL gOpenAnswer;
BOOL WINAPI RecordOpenFile(LPOPENFILENAMEA ofn) {
    gSeenOpenFile = *ofn;
    gSeenTitle = ofn->lpstrTitle;
    gSeenDefExt = ofn->lpstrDefExt;
    gSeenFilter.clear();
    for (const char* p = ofn->lpstrFilter; *p; p += strlen(p) + 1) gSeenFilter.push_back(p);
    if (gOpenAnswer) lstrcpynA(ofn->lpstrFile, "C:\\Tools\\View.exe", ofn->nMaxFile);
    return gOpenAnswer;
}

class ReportSettingsTest : public gui::GuiTest {
protected:
    void SetUp() override {
        DeleteFileA(IniPath().c_str());
        DeleteFileA("Report.rtf");
        gViewerCalls.clear();
        gViewerAnswer = 33;
        ReportSetViewerStartCall(RecordViewer);
        ReportSetOpenFileNameCall(RecordOpenFile);
    }
    void TearDown() override {
        ReportSetViewerStartCall(nullptr);
        ReportSetOpenFileNameCall(nullptr);
        DeleteFileA(IniPath().c_str());
        DeleteFileA("Report.rtf");
        gui::GuiTest::TearDown();
    }
    HINSTANCE Instance() { return GetModuleHandleA(nullptr); }
};

TEST_F(ReportSettingsTest, ReadTakesSmallLettersAndAbsentKeysAsYes) {
    WriteIni("Report Settings", "ReportAll", "no");
    WriteIni("Report Settings", "Users", "YES");
    WriteIni("Report Settings", "Tunnels", "Nope");
    ReportReadSettings();
    EXPECT_FALSE(gReportSelection.all);
    for (int i = 0; i < kReportSectionCount; ++i)
        EXPECT_EQ(gReportSelection.sections[i], i != kReportTunnels) << "section " << i;
}

TEST_F(ReportSettingsTest, ReadWithoutIniChoosesAll) {
    gReportSelection = {};
    ReportReadSettings();
    EXPECT_TRUE(gReportSelection.all);
    EXPECT_TRUE(gReportSelection.sections[kReportTunnels]);
    EXPECT_FALSE(IniExists()) << "reading creates no file";
}

TEST_F(ReportSettingsTest, AnEmptyReportAllCountsAsNo) {
    WriteIni("Report Settings", "ReportAll", "");
    WriteIni("Report Settings", "Proxies", "");
    ReportReadSettings();
    EXPECT_FALSE(gReportSelection.all);
    EXPECT_FALSE(gReportSelection.sections[kReportProxies]);
    EXPECT_TRUE(gReportSelection.sections[kReportUsers]);
}

TEST_F(ReportSettingsTest, WriteAllLeavesOnlyReportAll) {
    WriteIni("Report Settings", "Users", "No");
    WriteIni("Report Settings", "Tunnels", "No");
    ReportSelectAll(&gReportSelection);
    ReportWriteSettings();
    EXPECT_EQ(Section("Report Settings"), std::vector<std::string>{"ReportAll=Yes"});
}

TEST_F(ReportSettingsTest, SelectionsOpenWithAllCheckedAndGreyed) {
    seams.DriveModal(IDD_REPORT_SELECTIONS, {
        [&](HWND d) {
            EXPECT_TRUE(gui::Checked(d, IDC_REPORT_ALL));
            EXPECT_FALSE(gui::Checked(d, IDC_REPORT_SELECTED));
            for (int id : kBoxes) {
                EXPECT_TRUE(gui::Checked(d, id)) << id;
                EXPECT_FALSE(IsWindowEnabled(gui::Item(d, id))) << id;
            }
            EXPECT_EQ(PeekHelp(), HELP_REPORT_SETTINGS);
            gui::SaveScreenshot(d, "report_selections_all");
        },
        [](HWND d) { gui::Click(d, IDCANCEL); },
    });
    HelpSetContext(77);
    EXPECT_EQ(RunReport(nullptr, Instance()), 0u);
    EXPECT_EQ(PeekHelp(), 77) << "the previous help context is back";
    EXPECT_FALSE(IniExists()) << "Cancel writes nothing";
    EXPECT_EQ(GetFileAttributesA("Report.rtf"), INVALID_FILE_ATTRIBUTES) << "and writes no report";
    EXPECT_TRUE(gViewerCalls.empty());
}

TEST_F(ReportSettingsTest, SelectedWritesEveryKeyAndReportsTheCheckedOnes) {
    seams.DriveModal(IDD_REPORT_SELECTIONS, {
        [](HWND d) { gui::Click(d, IDC_REPORT_SELECTED); },
        [](HWND d) {
            for (int id : kBoxes) EXPECT_TRUE(IsWindowEnabled(gui::Item(d, id))) << id;
            for (int id : kBoxes) EXPECT_TRUE(gui::Checked(d, id)) << "the boxes keep their checks";
            for (int id : kBoxes)
                if (id != IDC_REPORT_CHECK_TUNNELS && id != IDC_REPORT_CHECK_SESSIONS) gui::Click(d, id);
            gui::Click(d, IDC_REPORT_CHECK_TUNNELS);  // off: only current users stays
        },
        [](HWND d) {
            gui::SaveScreenshot(d, "report_selections_selected");
            gui::Click(d, IDOK);
        },
    });
    EXPECT_EQ(RunReport(nullptr, Instance()), 33u);
    EXPECT_EQ(Section("Report Settings"),
              (std::vector<std::string>{"ReportAll=No", "RASClients=No", "Users=No", "Profiles=No", "Access=No",
                                        "Configuration=No", "Statistics=No", "CurrentUsers=Yes", "Proxies=No",
                                        "AddressPools=No", "Tunnels=No"}));
    ASSERT_EQ(gViewerCalls.size(), 1u);
    EXPECT_EQ(gViewerCalls[0].command, "Write.exe Report.rtf");
    EXPECT_EQ(gViewerCalls[0].show, UINT(SW_SHOW));
    FILE* f = std::fopen("Report.rtf", "rb");
    ASSERT_NE(f, nullptr);
    char text[4096] = {};
    std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    const std::string report = text;
    EXPECT_NE(report.find("\\fs24 CurrentUsers\\par \\par \\par \\par \\par }\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("RASClients"), std::string::npos);
}

TEST_F(ReportSettingsTest, AllAgainDisablesTheBoxesAndChecksThemAll) {
    WriteIni("Report Settings", "ReportAll", "No");
    WriteIni("Report Settings", "Users", "No");
    seams.DriveModal(IDD_REPORT_SELECTIONS, {
        [](HWND d) {
            EXPECT_TRUE(gui::Checked(d, IDC_REPORT_SELECTED));
            EXPECT_FALSE(gui::Checked(d, IDC_REPORT_CHECK_USERS));
            EXPECT_TRUE(IsWindowEnabled(gui::Item(d, IDC_REPORT_CHECK_USERS)));
            gui::Click(d, IDC_REPORT_ALL);
        },
        [](HWND d) {
            EXPECT_TRUE(gui::Checked(d, IDC_REPORT_CHECK_USERS));
            EXPECT_FALSE(IsWindowEnabled(gui::Item(d, IDC_REPORT_CHECK_USERS)));
            gui::Click(d, IDCANCEL);
        },
    });
    EXPECT_EQ(RunReport(nullptr, Instance()), 0u);
    EXPECT_EQ(Section("Report Settings"), (std::vector<std::string>{"ReportAll=No", "Users=No"}));
}

TEST_F(ReportSettingsTest, SettingsShowDefaultsAndWriteWhatIsTyped) {
    seams.DriveModal(IDD_SETTINGS, {
        [](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_SETTINGS_VIEWER), "Write.exe");
            EXPECT_EQ(gui::Text(d, IDC_SETTINGS_REPORT_FILE), "Report.rtf");
            EXPECT_EQ(PeekHelp(), HELP_REPORT_SETTINGS);
            gui::SaveScreenshot(d, "settings_dialog");
            gui::SetText(d, IDC_SETTINGS_VIEWER, "notepad.exe /p");
            gui::SetText(d, IDC_SETTINGS_REPORT_FILE, "C:\\My Reports\\r.rtf");
            gui::Click(d, IDOK);
        },
    });
    HelpSetContext(5);
    RunSettingsDialog(nullptr, Instance());
    EXPECT_EQ(PeekHelp(), 5);
    EXPECT_EQ(Section("Admin Settings"),
              (std::vector<std::string>{"ReportViewer=notepad.exe /p", "ReportFilename=C:\\My Reports\\r.rtf"}));
}

TEST_F(ReportSettingsTest, ClearedEditsAreWrittenEmptyAndTheReportUsesTheDefaults) {
    WriteIni("Admin Settings", "ReportViewer", "view.exe");
    WriteIni("Admin Settings", "ReportFilename", "x.rtf");
    WriteIni("Report Settings", "ReportAll", "No");
    for (const char* key : {"RASClients", "Users", "Profiles", "Access", "Configuration", "Statistics", "Proxies",
                            "AddressPools", "Tunnels"})
        WriteIni("Report Settings", key, "No");
    seams.DriveModal(IDD_SETTINGS, {
        [](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_SETTINGS_VIEWER), "view.exe");
            EXPECT_EQ(gui::Text(d, IDC_SETTINGS_REPORT_FILE), "x.rtf");
            gui::SetText(d, IDC_SETTINGS_VIEWER, "");
            gui::SetText(d, IDC_SETTINGS_REPORT_FILE, "");
            gui::Click(d, IDOK);
        },
    });
    RunSettingsDialog(nullptr, Instance());
    EXPECT_EQ(Section("Admin Settings"), (std::vector<std::string>{"ReportViewer=", "ReportFilename="}));
    seams.DriveModal(IDD_REPORT_SELECTIONS, {[](HWND d) { gui::Click(d, IDOK); }});
    EXPECT_EQ(RunReport(nullptr, Instance()), 33u);
    ASSERT_EQ(gViewerCalls.size(), 1u);
    EXPECT_EQ(gViewerCalls[0].command, "Write.exe Report.rtf");
}

TEST_F(ReportSettingsTest, CancelInSettingsWritesNothing) {
    seams.DriveModal(IDD_SETTINGS, {
        [](HWND d) {
            gui::SetText(d, IDC_SETTINGS_VIEWER, "other.exe");
            gui::Click(d, IDCANCEL);
        },
    });
    RunSettingsDialog(nullptr, Instance());
    EXPECT_FALSE(IniExists());
}

TEST_F(ReportSettingsTest, BrowseAsksForAnExeAndPutsThePathIntoTheViewerEdit) {
    gOpenAnswer = TRUE;
    seams.DriveModal(IDD_SETTINGS, {
        [](HWND d) { gui::Click(d, IDC_SETTINGS_BROWSE); },
        [](HWND d) {
            EXPECT_EQ(gSeenOpenFile.hwndOwner, d);
            EXPECT_EQ(gui::Text(d, IDC_SETTINGS_VIEWER), "C:\\Tools\\View.exe");
            EXPECT_FALSE(IniExists()) << "nothing is written before OK";
            gOpenAnswer = FALSE;
            gui::SetText(d, IDC_SETTINGS_VIEWER, "kept.exe");
            gui::Click(d, IDC_SETTINGS_BROWSE);
        },
        [](HWND d) {
            EXPECT_EQ(gui::Text(d, IDC_SETTINGS_VIEWER), "kept.exe") << "nothing chosen: the edit stays";
            gui::Click(d, IDCANCEL);
        },
    });
    RunSettingsDialog(nullptr, Instance());
    EXPECT_EQ(gSeenTitle, "Select report viewer");
    EXPECT_EQ(gSeenFilter, (std::vector<std::string>{"Executable Files (*.EXE)", "*.EXE", "All Files (*.*)", "*.*"}));
    EXPECT_EQ(gSeenOpenFile.nFilterIndex, 1u);
    EXPECT_EQ(gSeenDefExt, "EXE");
    EXPECT_EQ(gSeenOpenFile.nMaxFile, 256u);
    EXPECT_EQ(gSeenOpenFile.Flags, 0u);
    EXPECT_EQ(gSeenOpenFile.lpstrInitialDir, nullptr);
}

TEST_F(ReportSettingsTest, AViewerThatDoesNotStartShowsTheSettingsHint) {
    WriteIni("Admin Settings", "ReportFilename", "My Report.rtf");
    gViewerAnswer = 2;
    seams.DriveModal(IDD_REPORT_SELECTIONS, {[](HWND d) { gui::Click(d, IDOK); }});
    seams.AnswerBoxes({IDOK});
    gui::RecordingWindow owner;
    WriteIni("Report Settings", "ReportAll", "No");
    for (const char* key : {"RASClients", "Users", "Profiles", "Access", "Configuration", "Statistics",
                            "CurrentUsers", "Proxies", "AddressPools", "Tunnels"})
        WriteIni("Report Settings", key, "No");
    EXPECT_EQ(RunReport(owner.Hwnd(), Instance()), UINT(IDOK));
    ASSERT_EQ(gViewerCalls.size(), 1u);
    EXPECT_EQ(gViewerCalls[0].command, "Write.exe \"My Report.rtf\"");
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text,
              "Error loading Report Viewer.  Check your settings in the File|Settings menu option.");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].owner, owner.Hwnd());
    EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_NE(GetFileAttributesA("My Report.rtf"), INVALID_FILE_ATTRIBUTES) << "the report stays written";
    DeleteFileA("My Report.rtf");
}

}  // namespace
