// mrxdrive, the run command's driver, against MRXCON32.exe started as its
// own process beside the stand-in server holding the sample configuration:
// "show N" for every page of the page table (each one built, the
// window's rectangle), no page past the last, and a box on the way
// answered and printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/program_fixture.h"

namespace {

// The result of one mrxdrive run. An exitCode still at ~0u means the process could not be started.
struct DriverRun {
    DWORD exitCode;
    std::string output;
};

// Each command is a new mrxdrive process, so what carries over from one to the next is held by the
// program being driven and the server, not by the tool.
class MrxdriveProgram : public ProgramTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server->Database().LoadFile(SAMPLE_CONFIG, &error)) << error;
    }
    void TearDown() override {
        ProgramTest::TearDown();
        server->Database().Clear();
    }

    // mrxdrive with arguments, its standard output kept in a file.
    static DriverRun Drive(const std::string& arguments) {
        char dir[MAX_PATH];
        GetTempPathA(sizeof dir, dir);
        const std::string path = std::string(dir) + "mrxdrive_test_output.txt";
        // The child can write to the file only because the handle is inheritable and
        // CreateProcessA is called with handle inheritance on.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // The file name is the same for every run, so runs must not overlap; CREATE_ALWAYS drops
        // the output of the run before.
        HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(out, INVALID_HANDLE_VALUE);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = out;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION pi{};
        std::string command = "\"" MRXDRIVE_PATH "\" " + arguments;
        DriverRun run{~0u, ""};
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            // Longer than the timeouts mrxdrive sets itself: connect, the longest, has 20 + 20 +
            // 10 seconds. A run still going here reports STILL_ACTIVE (259) as its exit code.
            EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0) << arguments;
            GetExitCodeProcess(pi.hProcess, &run.exitCode);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        CloseHandle(out);
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            char chunk[4096];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) run.output.append(chunk, n);
            std::fclose(f);
        }
        // The file is read in binary mode, so CRs are dropped here; one left at a line's end would
        // break the exact comparisons in the test.
        std::string clean;
        for (char c : run.output)
            if (c != '\r') clean += c;
        run.output = clean;
        return run;
    }
    // The first line that begins with prefix, without its newline, or "" when there is none. In
    // "title: x\npage: 1" the search for "page: " fails at 0, moves on to 9 and returns the last
    // line, though no newline ends it.
    static std::string LineStarting(const std::string& text, const std::string& prefix) {
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (line.compare(0, prefix.size(), prefix) == 0) return line;
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return "";
    }
};

}  // namespace

TEST_F(MrxdriveProgram, ShowsEveryPageAndAnswersTheBoxesOnTheWay) {
    StartProgram(MRXCON32_PATH);
    ASSERT_NE(DriverFindMainWindow(15000, process.dwProcessId), nullptr);
    const DriverRun connect = Drive("connect");
    ASSERT_EQ(connect.exitCode, 0u) << connect.output;
    EXPECT_NE(LineStarting(connect.output, "title: ").find(" ("), std::string::npos) << connect.output;

    const char* buttons[] = {"Servers", "RAS Clients", "Users", "Profiles", "Proxy", "Tunnels",
                             "IP Pools", "IPX Pools", "Access", "Configuration", "Statistics"};
    for (int n = 1; n <= 11; ++n) {
        const DriverRun shown = Drive("show " + std::to_string(n));
        EXPECT_EQ(shown.exitCode, 0u) << n << "\n" << shown.output;
        const std::string page = LineStarting(shown.output, "page: ");
        const std::string built = "page: " + std::to_string(n) + " built " + buttons[n - 1];
        EXPECT_EQ(page, built);
        EXPECT_NE(LineStarting(shown.output, "window: "), "") << n;
    }
    EXPECT_EQ(Drive("show 12").exitCode, 3u) << "no page 12";

    // GRACE's profile is gone: the page is left modified, so leaving it
    // asks; mrxdrive answers No and prints the question.
    Drive("show 3");
    HWND main = DriverFindMainWindow(5000, process.dwProcessId);
    HWND list = GetDlgItem(GetParent(DriverFindControl(main, IDC_USER_TYPE)), IDC_ATTR_EDITOR_NAME);
    ASSERT_TRUE(DriverChooseText(list, "GRACE"));
    std::vector<std::string> boxes;
    for (DWORD start = GetTickCount(); boxes.empty() && GetTickCount() - start < 10000; Sleep(50))
        boxes = DriverAnswerBoxes(process.dwProcessId);
    EXPECT_EQ(boxes, (std::vector<std::string>{"ERROR: Profile OLD-DIALUP has been deleted from the server database."}));
    const DriverRun left = Drive("show 1");
    EXPECT_EQ(left.exitCode, 0u) << left.output;
    EXPECT_EQ(LineStarting(left.output, "box: "), "box: Zerado Viviredavurir: Save settings for user GRACE?")
        << left.output;
    EXPECT_EQ(LineStarting(left.output, "page: "), "page: 1 built Servers");

    EXPECT_EQ(Drive("exit").exitCode, 0u);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}
