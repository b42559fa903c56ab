// Test helper: the Users page hosted as the main window holds it, as page 3
// of a SubdlgControl that stands in for the main window's container (two
// blank pages before it), so the attribute panels' notice reaches it; and
// the page read back as a person sees it: list entries, panel lines, the
// states of the bound record's instances. Win32 only; one host at a time.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "attributes/attr_panels.h"
#include "base/tick.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "testing/blank_page.h"
#include "resource.h"
#include "server/products.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "ui/appwindow.h"
#include "ui/subdlg.h"
#include "users/users.h"
#include "wire/connection.h"

namespace userstest {

using S = std::vector<std::string>;

struct UsersHost {
    HWND top = nullptr;
    HWND container = nullptr;
    HWND page = nullptr;

    void Open() {
        gui::RegisterControlClasses();
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
            wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
            wc.lpszClassName = "UsersTestHost";
            return RegisterClassA(&wc) != 0;
        }();
        (void)registered;
        HINSTANCE instance = GetModuleHandleA(nullptr);
        gInstance = instance;
        top = CreateWindowExA(WS_EX_CONTROLPARENT, "UsersTestHost", "Users", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40,
                              200, 100, nullptr, nullptr, instance, nullptr);
        container = CreateWindowA("SubdlgControl", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 200, 100, top,
                                  (HMENU)(UINT_PTR)IDC_PAGE_CONTAINER, instance, nullptr);
        gPageContainer = container;
        gMainWindow = top;
        for (int i = 0; i < 2; ++i)
            SubdlgAddPage(container, instance, MAKEINTRESOURCEA(IDD_BLANK_PAGE), BlankPageProc);
        const u32 index = SubdlgAddPage(container, instance, MAKEINTRESOURCEA(IDD_USERS), UsersPageProc);
        EXPECT_EQ(index, 3u);
        page = SubdlgGetPage(container, index);
        RECT r;
        GetWindowRect(page, &r);
        const int width = r.right - r.left, height = r.bottom - r.top;
        SetWindowPos(container, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        RECT outer{0, 0, width, height};
        AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION, FALSE, WS_EX_CONTROLPARENT);
        SetWindowPos(top, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOZORDER | SWP_NOMOVE);
        Show();
    }
    // PageCmdActivate, then the page shown, as the main window does it.
    void Show() {
        SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
        SubdlgShowPage(container, 3);
        gui::Pump(gui::SubdlgLoop(top));
    }
    // Another page of the container shown instead.
    void Hide() {
        SubdlgShowPage(container, 1);
        gui::Pump(gui::SubdlgLoop(top));
    }
    void Close() {
        if (top) DestroyWindow(top);
        top = container = page = nullptr;
        gPageContainer = nullptr;
        gMainWindow = nullptr;
        gui::Pump();
    }

    // ---- Reading the page ----
    std::vector<std::string> Items(int id) const { return gui::ComboTexts(page, id); }
    std::string Selected(int id) const { return gui::ComboSelection(page, id); }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    bool Modified() const { return Enabled(IDC_ATTR_EDITOR_SAVE) && Enabled(IDC_ATTR_EDITOR_RESET); }

    // The panel lines, "name = value" (the TAB and the blanks before it
    // taken out).
    static S Lines(HWND panel) {
        S out;
        HWND list = GetDlgItem(panel, IDC_ATTR_PANEL_LIST);
        const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[800] = "";
            SendMessageA(list, LB_GETTEXT, i, (LPARAM)text);
            std::string line = text;
            const size_t tab = line.find("    \t");
            if (tab != std::string::npos) line = line.substr(0, tab) + " = " + line.substr(tab + 5);
            out.push_back(line);
        }
        return out;
    }
    S CheckLines() const { return Lines(gUsers.checkPanel); }
    S ReturnLines() const { return Lines(gUsers.returnPanel); }

    // "name/state/flags" (hex) of every instance of a list of the record.
    static S Marks(const AttributeList* list) {
        S out;
        for (u32 i = 0; i < AttrListCount(list); ++i) {
            char b[80];
            std::snprintf(b, sizeof b, "%s/%x/%x", list->items[i].name, unsigned(list->items[i].state),
                          unsigned(list->items[i].header.flags));
            out.push_back(b);
        }
        return out;
    }

    // ---- Working the page as a person does ----
    // A choice in a drop-down list: the selection, then its notification.
    void Choose(int id, const std::string& text) {
        ASSERT_TRUE(gui::ChooseComboText(page, id, text)) << text;
        gui::Pump(gui::SubdlgLoop(top));
    }
    void ChooseIndex(int id, int index) {
        SendDlgItemMessageA(page, id, CB_SETCURSEL, index, 0);
        SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(page, id));
        gui::Pump(gui::SubdlgLoop(top));
    }
    void Click(int id) {
        gui::Click(page, id);
        gui::Pump(gui::SubdlgLoop(top));
    }
    // A key as the main loop hands it to the page, before the keyboard filter.
    void Key(UINT vk) { SendMessageA(page, WM_KEYDOWN, vk, 0); }
    // A panel's line selected, as a click would.
    static void SelectLine(HWND panel, int line) {
        SendDlgItemMessageA(panel, IDC_ATTR_PANEL_LIST, LB_SETCURSEL, line, 0);
        SendMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_ATTR_PANEL_LIST, LBN_SELCHANGE),
                     (LPARAM)GetDlgItem(panel, IDC_ATTR_PANEL_LIST));
    }
};

// The fixture of the page's tests: the stand-in server, the seams, a host
// opened by the test; a server that shows stored passwords, a server of the
// program's own age; everything the page holds freed when it goes.
struct UsersPageTest : StandinTest {
    gui::Seams seams;
    UsersHost host;

    void SetUp() override {
        StandinTest::SetUp();
        gServerCaps = kCapShowPassword;
        gCompatFlags = 0;
    }
    void TearDown() override {
        host.Close();
        EXPECT_EQ(gMasterDictAttrs, nullptr) << "the page frees the dictionary when it is destroyed";
        EXPECT_EQ(gProductTable, nullptr) << "and the product table";
        EXPECT_EQ(gUserProfileInstances, nullptr) << "and the profile's instances";
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        seams.ExpectAllUsed();
        gServerCaps = 0;
        gCompatFlags = 0;
        TickSetSource(nullptr);
        StandinTest::TearDown();
    }
    // Loads the database, opens the page (its first activation) and clears
    // the log.
    void Open(const std::string& config) {
        Load(config);
        host.Open();
        server->ClearLog();
    }
    void Choose(const char* user) { host.Choose(IDC_ATTR_EDITOR_NAME, user); }
};

}  // namespace userstest
