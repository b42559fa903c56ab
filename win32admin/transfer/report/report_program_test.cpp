// The Report command inside MRXCON32.exe itself: the program started as its
// own process against the stand-in server holding the sample configuration,
// connected, File | Report chosen, Report Selections confirmed, and the
// report opened by the default viewer "Write.exe" in Wine's word processor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"
#include "testing/standin_fixture.h"

namespace {

// Drives the real program from outside by posting messages to its windows, then checks the report
// file and the viewer window. SetUp loads the server's sample data and removes the profile file
// and any earlier report. The test then waits for each window in turn, because the other processes
// run at their own pace. TearDown ends whatever is still running, also after a failed assertion.
std::string IniPath() {
    char dir[MAX_PATH];
    GetWindowsDirectoryA(dir, sizeof dir);
    return std::string(dir) + "\\MERIXCON.INI";
}

// Travels through EnumWindows as its LPARAM; found stays null until a window matches, which is
// what the polling loop tests.
struct ViewerSearch {
    DWORD exclude;
    HWND found;
};

// A visible top-level window of another process whose title names the report.
BOOL CALLBACK FindViewer(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ViewerSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Returning TRUE asks EnumWindows for the next window, and the FALSE at the end stops it at
    // the first match.
    if (pid == search->exclude || pid == GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    if (std::string(title).find("Report") == std::string::npos) return TRUE;
    search->found = window;
    return FALSE;
}

class ReportProgram : public StandinServerTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server->Database().LoadFile(SAMPLE_CONFIG, &error)) << error;
        // Without the profile file the program starts from its default viewer, file name and
        // section choice.
        DeleteFileA(IniPath().c_str());
        const char* dir = std::getenv("CORVANE_ARTIFACTS");
        folder = dir ? dir : ".";
        report = folder + "\\Report.rtf";
        // With the old file gone, a report found later must come from this run.
        DeleteFileA(report.c_str());
    }
    void TearDown() override {
        for (PROCESS_INFORMATION* p : {&process, &viewer}) {
            // A handle is still null when the test stopped before that process was started or
            // found.
            if (!p->hProcess) continue;
            // A wait of zero milliseconds only asks whether the process still runs; one that has
            // ended is not terminated.
            if (WaitForSingleObject(p->hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(p->hProcess, 99);
            CloseHandle(p->hProcess);
            // The viewer was opened by its process id, so it has no thread handle to close.
            if (p->hThread) CloseHandle(p->hThread);
        }
        server->Database().Clear();
        DeleteFileA(IniPath().c_str());
    }

    std::string folder, report;
    PROCESS_INFORMATION process{}, viewer{};
};

TEST_F(ReportProgram, ReportOpensInTheDefaultViewer) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // The quotes keep a program path with spaces together as one argument.
    std::string command = std::string("\"") + MRXCON32_PATH + "\"";
    // The report file "Report.rtf" is written in the program's folder of work.
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                               &process));
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    // Posted, not sent: SendMessage would return only after the command's handler had finished,
    // and the dialog has to be answered meanwhile.
    PostMessageA(main, WM_COMMAND, IDM_REPORT, 0);
    HWND selections = DriverFindDialog(process.dwProcessId, "Report Selections", 10000);
    ASSERT_NE(selections, nullptr);
    gui::SaveScreenshot(selections, "mrxcon32_report_selections");
    PostMessageA(selections, WM_COMMAND, IDOK, 0);

    ViewerSearch search{process.dwProcessId, nullptr};
    // 300 rounds of 50 ms give the viewer about 15 seconds to appear.
    for (int i = 0; i < 300 && !search.found; ++i, Sleep(50)) EnumWindows(FindViewer, LPARAM(&search));
    ASSERT_NE(search.found, nullptr) << "no viewer window showed the report";
    GetWindowThreadProcessId(search.found, &viewer.dwProcessId);
    // These two rights are what TearDown needs to wait for the viewer and to terminate it.
    viewer.hProcess = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, viewer.dwProcessId);
    SetWindowPos(search.found, HWND_TOP, 0, 0, 1000, 740, SWP_SHOWWINDOW);
    Sleep(500);  // let it draw the document
    gui::SaveScreenshot(search.found, "mrxcon32_report_in_viewer");

    FILE* f = std::fopen(report.c_str(), "rb");
    ASSERT_NE(f, nullptr) << report;
    std::string rtf(200000, '\0');
    // Cuts the buffer to the bytes read, so that the check of the ending looks at the file's last
    // characters.
    rtf.resize(std::fread(rtf.data(), 1, rtf.size(), f));
    std::fclose(f);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // The ending is 12 characters long: two times five for "\par ", then the brace and the
    // newline.
    EXPECT_EQ(rtf.substr(rtf.size() - 12), "\\par \\par }\n");
    for (const char* text : {"Report for server", "NAS-ONE", "UPSTREAM", "DIALUP-POOL", "ADMINISTRATOR",
                             "Native User", "Server up time", "S-1001"})
        EXPECT_NE(rtf.find(text), std::string::npos) << text;

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    // The program has to leave by itself within 10 seconds; otherwise TearDown would end it.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace
