// MRXCON32.exe itself, started as its own process beside the stand-in
// server of this test and driven from here by window class and control id:
// the start, connecting from the Servers page, Exit, and the end when the
// account browser cannot start its enumerations.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"

namespace {

// Runs the built program as a separate process and checks it from outside, through its windows,
// its exit code and the requests logged by the server. SetUp empties that log so that Calls sees
// one test's requests. Start writes the fixture file, names it in the environment and creates the
// process, whose handles stay in process for the window searches, ExitCode and TearDown. ExitCode
// waits for an end that the test must have brought about before, by a command or a click.
class Program : public StandinServerTest {
protected:
    void SetUp() override { server->ClearLog(); }
    void TearDown() override {
        if (process.hProcess) {
            // A zero timeout only polls: WAIT_TIMEOUT means the program still runs, as after a
            // failed assertion, and would outlive the test.
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        // The variable was set in the test's own process and would pass to programs started later.
        SetEnvironmentVariableA("VOSKTRAL_FIXTURE", nullptr);
    }

    // Starts the program with fixture (the account browser's) as its file.
    void Start(const std::string& fixture) {
        if (!fixture.empty()) {
            char dir[MAX_PATH];
            GetTempPathA(sizeof dir, dir);
            std::string path = std::string(dir) + "winmain_test_fixture.txt";
            std::ofstream(path) << fixture;
            // Must come before CreateProcessA: without an environment block of its own the child
            // copies this process's variables.
            SetEnvironmentVariableA("VOSKTRAL_FIXTURE", path.c_str());
        }
        STARTUPINFOA si{};
        si.cb = sizeof si;
        // Quoted because the path is taken from the command line, where a space would otherwise
        // split it.
        std::string command = std::string("\"") + MRXCON32_PATH + "\"";
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                   &process))
            << "cannot start " << MRXCON32_PATH << " (error " << GetLastError() << ")";
    }
    DWORD ExitCode(DWORD timeoutMs = 10000) {
        EXPECT_EQ(WaitForSingleObject(process.hProcess, timeoutMs), WAIT_OBJECT_0) << "the program did not end";
        // Stays in place if the code cannot be read, so that a failure does not look like exit
        // code 0.
        DWORD code = 12345;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        // Service 11 with operation 2 becomes "11/2".
        for (const auto& r : server->Log()) out.push_back(std::to_string(r.service) + "/" + std::to_string(r.operation));
        return out;
    }

    PROCESS_INFORMATION process{};
};

}  // namespace

TEST_F(Program, StartsConnectsAndExits) {
    Start("domain CORVANE\nhost RADIUS-PC\nset domain-delay 100\n");
    HWND main = DriverFindMainWindow(15000, process.dwProcessId);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(DriverText(main), "Corvane Zerado Viviredavurir");
    EXPECT_TRUE(IsWindowEnabled(DriverFindControl(main, IDC_PAGE_SERVERS)));
    EXPECT_FALSE(IsWindowEnabled(DriverFindControl(main, IDC_PAGE_USERS)));

    ASSERT_TRUE(DriverClick(main, IDC_CONNECT));
    ASSERT_TRUE(DriverWaitTitle(main, " (", 10000)) << DriverText(main);
    char computer[256];
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);
    EXPECT_EQ(DriverText(main), std::string("Corvane Zerado Viviredavurir (") + computer + ")");
    EXPECT_EQ(DriverText(DriverFindControl(main, IDC_STATUS_BOX)), server->Settings().statusText);
    EXPECT_TRUE(IsWindowEnabled(DriverFindControl(main, IDC_PAGE_USERS)));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"11/2", "11/3", "4/5", "11/1", "6/1"}));
    gui::SaveScreenshot(main, "mrxcon32_connected");

    // Posted rather than sent, so the test does not wait inside the program's own shutdown.
    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(ExitCode(), 0u);
}

TEST_F(Program, AccountBrowserFailureShowsItsBoxAndEndsWithZero) {
    // One pass for each side of WinMain's || check.
    for (const char* fixture : {"set domain-start fail\n", "set host-start fail\n"}) {
        SCOPED_TRACE(fixture);
        Start(fixture);
        HWND box = DriverFindDialog(process.dwProcessId, "MERIXCON Error", 15000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(DriverText(DriverFindControl(box, 0xFFFF)), "network communications failure");
        EXPECT_EQ(DriverFindMainWindow(0, process.dwProcessId), nullptr);
        gui::SaveScreenshot(box, "mrxcon32_network_failure");
        ASSERT_TRUE(DriverClick(box, IDOK));
        EXPECT_EQ(ExitCode(), 0u);
        // Start fills process anew on the next pass, and after the last one TearDown must find no
        // handle to close twice.
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        process = PROCESS_INFORMATION{};
    }
    EXPECT_TRUE(Calls().empty()) << "the program never reached the server";
}
