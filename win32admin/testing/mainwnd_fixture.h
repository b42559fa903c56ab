// Test fixture: the program's main window in the test process, with the
// stand-in server on the real "RADIUS Server API" pipe and recording pages in
// place of pages 2-11. A recording page logs the page commands it gets
// ("900:3" is PageCmdActivate to page 3) into Events(), refuses to be left
// when its index is in Refusing() and, when ConsumeKeys(), answers keys with
// a non-zero result.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/tick.h"
#include "testing/blank_page.h"
#include "server.h"
#include "shell/mainpages.h"
#include "testing/guiharness/guiharness.h"
#include "ui/subdlg.h"
#include "wire/connection.h"

namespace shelltest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
inline std::set<u32>& Refusing() {
    static std::set<u32> refusing;
    return refusing;
}
inline bool& ConsumeKeys() {
    static bool consume = false;
    return consume;
}

inline u32 PageIndex(HWND page) {
    for (u32 i = 1; i <= MainPageCount; ++i)
        if (SubdlgGetPage(gPageContainer, i) == page) return i;
    return 0;
}

inline INT_PTR CALLBACK RecordingPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && ConsumeKeys()) {
        Events().push_back("key:" + std::to_string(PageIndex(page)));
        SetWindowLongPtrA(page, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    if (message != WM_COMMAND || wParam < PageCmdActivate || wParam > PageCmdReset) return FALSE;
    u32 index = PageIndex(page);
    Events().push_back(std::to_string(wParam) + ":" + std::to_string(index));
    if (wParam == PageCmdQueryLeave) SetWindowLongPtrA(page, DWLP_MSGRESULT, Refusing().count(index) ? 1 : 0);
    return TRUE;
}

// The events whose text starts with prefix ("903:" for every reset).
inline std::vector<std::string> EventsStarting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : Events())
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e);
    return out;
}

// The stand-in server of the test process, started once.
inline radsrv::Server& Server() {
    static radsrv::Server* server = [] {
        auto* s = new radsrv::Server;
        EXPECT_TRUE(s->Start());
        return s;
    }();
    return *server;
}

// "svc/op" of every request the server logged.
inline std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& r : Server().Log()) out.push_back(std::to_string(r.service) + "/" + std::to_string(r.operation));
    return out;
}

// Disconnects and destroys the main window of a test, dropping the quit
// message its destruction posts so the next test's loop does not end.
inline void CloseTestMainWindow() {
    ConnClose();
    if (IsWindow(gMainWindow)) DestroyWindow(gMainWindow);
    gMainWindow = nullptr;
    gPageContainer = nullptr;
    MSG quit;
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

class MainWindowTest : public gui::GuiTest {
protected:
    void SetUp() override {
        Server().ClearFaults();
        Server().Settings() = radsrv::ServerSettings();
        Server().ClearLog();
        Events().clear();
        Refusing().clear();
        ConsumeKeys() = false;
        gInstance = GetModuleHandleA(nullptr);
        static bool registered = MainRegisterClasses();
        ASSERT_TRUE(registered);
        for (u32 i = 1; i < MainPageCount; ++i) gMainPages[i] = MainPageEntry{IDD_BLANK_PAGE, RecordingPageProc};
        ASSERT_TRUE(MainCreateWindow(SW_SHOW));
        // The tests tick the timer themselves.
        KillTimer(gMainWindow, MainTimerId);
        Pump();
        Events().clear();
    }
    void TearDown() override {
        CloseTestMainWindow();
        for (u32 i = 1; i < MainPageCount; ++i) gMainPages[i] = MainPageEntry{IDD_BLANK_PAGE, BlankPageProc};
        PipeSetSystemCalls(nullptr);
        ConnSetLogonCall(nullptr);
        TickSetSource(nullptr);
        gui::GuiTest::TearDown();
    }

    // The program's own loop step for every queued message.
    static void Pump() {
        MSG msg;
        for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(int(msg.wParam));
                return;
            }
            MainLoopMessage(&msg);
        }
    }

    static HWND Servers() { return SubdlgGetPage(gPageContainer, 1); }
    static bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(gMainWindow, id)) != FALSE; }
    static bool MenuEnabled(UINT id) {
        return !(GetMenuState(GetMenu(gMainWindow), id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    }
    // Page buttons 202-211 all enabled (1), all disabled (0), or mixed (-1).
    static int OtherPagesEnabled() {
        int enabled = 0;
        for (int id = PageButtonBase + 2; id <= PageButtonBase + int(MainPageCount); ++id) enabled += Enabled(id);
        return enabled == 10 ? 1 : enabled == 0 ? 0 : -1;
    }
    static std::string Title() { return gui::WindowText(gMainWindow); }
};

}  // namespace shelltest
