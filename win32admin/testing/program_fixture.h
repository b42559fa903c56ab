// Test fixture: MRXCON32.exe started as a process of its own against the
// stand-in server in the test process, and ended with the test if it is
// still running; waits on the texts of the program's windows.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/standin_fixture.h"

// Waits for the main window of process pid into *main and connects it from
// the Servers page: the title then names the server.
inline void ConnectMainWindow(DWORD pid, HWND* main) {
    *main = DriverFindMainWindow(15000, pid);
    ASSERT_NE(*main, nullptr);
    ASSERT_TRUE(DriverClick(*main, IDC_CONNECT));
    ASSERT_TRUE(DriverWaitTitle(*main, " (", 10000)) << DriverText(*main);
}

class ProgramTest : public StandinServerTest {
protected:
    void TearDown() override {
        if (process.hProcess) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        process = PROCESS_INFORMATION{};
    }
    // Starts the program at path (as Wine names it, "Z:...").
    void StartProgram(const std::string& path) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string command = "\"" + path + "\"";
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                   &process))
            << "cannot start " << path << " (error " << GetLastError() << ")";
    }
    // True once window shows text, false after timeoutMs.
    static bool WaitText(HWND window, const std::string& text, DWORD timeoutMs) {
        const DWORD start = GetTickCount();
        while (DriverText(window) != text) {
            if (GetTickCount() - start >= timeoutMs) return false;
            Sleep(20);
        }
        return true;
    }
    // Waits until window shows a text other than text; the text it shows.
    static std::string WaitChange(HWND window, const std::string& text, DWORD timeoutMs) {
        const DWORD start = GetTickCount();
        std::string now = DriverText(window);
        while (now == text && GetTickCount() - start < timeoutMs) {
            Sleep(20);
            now = DriverText(window);
        }
        return now;
    }

    // A choice in a drop-down list of the program, by index, and the
    // notification the list would send its page.
    static void Choose(HWND list, int index) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(list, CB_SETCURSEL, index, 0, SMTO_NORMAL, 10000, &result);
        SendMessageTimeoutA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE), (LPARAM)list,
                            SMTO_NORMAL, 10000, &result);
    }
    // A check box or radio button of the program is checked.
    static bool IsChecked(HWND button) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_NORMAL, 10000, &result);
        return result == BST_CHECKED;
    }
    // A message sent to a window of the program; its answer (0 when the
    // program did not answer within 10 s).
    static LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 10000, &result);
        return LRESULT(result);
    }
    // The texts of the boxes the program shows within timeoutMs, up to
    // expected of them, each answered (No to a question).
    std::vector<std::string> AnsweredBoxes(size_t expected, DWORD timeoutMs) {
        std::vector<std::string> seen;
        for (DWORD start = GetTickCount(); seen.size() < expected && GetTickCount() - start < timeoutMs; Sleep(50))
            for (const std::string& box : DriverAnswerBoxes(process.dwProcessId)) seen.push_back(box);
        return seen;
    }
    // Waits until the window is gone; false after timeoutMs.
    static bool WaitClosed(HWND window, DWORD timeoutMs) {
        for (DWORD start = GetTickCount(); IsWindow(window); Sleep(20))
            if (GetTickCount() - start >= timeoutMs) return false;
        return true;
    }
    // Puts path into the file name box of the program's open or save
    // dialog, once the dialog has settled.
    static void TypeFileName(HWND dialog, const std::string& path) {
        Sleep(300);
        HWND name = DriverFindControl(dialog, 0x47c);  // the file name box of the dialog
        if (!name) name = DriverFindControl(dialog, 0x480);
        ASSERT_NE(name, nullptr);
        DWORD_PTR ignored = 0;
        ASSERT_TRUE(SendMessageTimeoutA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_NORMAL, 5000,
                                        &ignored));
    }

    PROCESS_INFORMATION process{};
};

// A program test whose stand-in holds a configuration file, emptied again
// after each test.
class ConfiguredProgramTest : public ProgramTest {
protected:
    void TearDown() override {
        ProgramTest::TearDown();
        server->Database().Clear();
    }
    // Loads the configuration file at path; the server's settings back at
    // their defaults.
    void LoadConfiguration(const char* path) {
        std::string error;
        ASSERT_TRUE(server->Database().LoadFile(path, &error)) << error;
        server->Settings() = radsrv::ServerSettings();
    }
};
