// Test fixture: MRXCON32.exe started as a process of its own against the
// stand-in server in the test process, and ended with the test if it is
// still running; waits on the texts of the program's windows.
#pragma once
#include <windows.h>

#include <string>

#include "mrxdriver.h"
#include "testing/standin_fixture.h"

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

    PROCESS_INFORMATION process{};
};
