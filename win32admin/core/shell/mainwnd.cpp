// The main window: class "MERXCON", dialog 110 and its pages, page
// switching, the timer and keep-alive, the title (see mainwnd.h).
#include "shell/mainwnd.h"

#include <cstdio>

#include "base/tick.h"
#include "server/services.h"
#include "shell/ctl3d.h"
#include "shell/mainpages.h"
#include "ui/dlgservices.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"
#include "ui/waitcursor.h"
#include "wire/connection.h"

// Runs the main window as a dialog with a window class of its own. MainWndProc gets the messages
// first and hands most of them to DefDlgProcA, which calls MainDlgProc for page buttons, menu
// commands and the timer. The pages sit in a container and are driven by WM_COMMAND messages with
// page commands such as activate, tick and the question whether they may be left.
// MainRegisterClasses has to succeed before MainCreateWindow, and the message loop passes its
// messages through MainLoopMessage.
char gTitle[128];
const char ProgramTitle[] = "Corvane Zerado Viviredavurir";

namespace {

const char kMainClass[] = "MERXCON";
// Windows 3.12 and later draw the line under the menu.
constexpr u32 kMenuLineVersion = 780;

// The window's size when it was created; it keeps that size.
int gCreationWidth;
// Both stay 0 until WM_CREATE, which WM_GETMINMAXINFO relies on.
int gCreationHeight;

// Switching to page n: the button's auto-check is undone first, so that a
// page that refuses to be left keeps both itself and its button.
void SwitchToPage(u32 n) {
    u32 current = SubdlgGetCurrentIndex(gPageContainer);
    u16 button = u16(PageButtonBase + n);
    // An automatic button has checked itself by now, so an unchecked one means that nothing was
    // chosen.
    if (n == current || IsDlgButtonChecked(gMainWindow, button) != BST_CHECKED) return;
    CheckDlgButton(gMainWindow, button, BST_UNCHECKED);
    // The old state is restored before the question, so a refusal only has to return. Going from
    // page 3 to 5, button 5 is cleared and 3 checked; only consent swaps them. A current index of
    // 0 means no page and has no button.
    if (current) CheckDlgButton(gMainWindow, PageButtonBase + current, BST_CHECKED);
    if (!MainCanLeavePage()) return;
    if (current) CheckDlgButton(gMainWindow, PageButtonBase + current, BST_UNCHECKED);
    CheckDlgButton(gMainWindow, button, BST_CHECKED);
    SendMessageA(SubdlgGetPage(gPageContainer, n), WM_COMMAND, PageCmdActivate, 0);
    SubdlgShowPage(gPageContainer, n);
}

void InitMainDialog(HWND dialog) {
    Ctl3dSubclassDlg(dialog, Ctl3dAllControls);
    if (UiWindowsVersion() >= kMenuLineVersion) ShowWindow(GetDlgItem(dialog, IDC_MENU_LINE), SW_SHOW);
    gPageContainer = GetDlgItem(dialog, IDC_PAGE_CONTAINER);
    for (const MainPageEntry& page : gMainPages)
        SubdlgAddPage(gPageContainer, gInstance, MAKEINTRESOURCEA(page.dialogId), page.proc);
    CheckDlgButton(dialog, PageButtonBase + 1, BST_CHECKED);
    // Page 1 goes the same way as in SwitchToPage, activated and then shown, but with no page to
    // ask first.
    SendMessageA(SubdlgGetPage(gPageContainer, 1), WM_COMMAND, PageCmdActivate, 0);
    SubdlgShowPage(gPageContainer, 1);
}

}  // namespace

BOOL MainRegisterClasses() {
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    // DefDlgProcA keeps the dialog's state in these extra bytes, so a class used for a dialog must
    // reserve them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = gInstance;
    wc.hIcon = LoadIconA(gInstance, kMainClass);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = kMainClass;
    wc.lpszClassName = kMainClass;
    if (!RegisterClassA(&wc)) return FALSE;
    if (!SubdlgRegisterClass(gInstance)) return FALSE;
    return TabRegisterClass(gInstance);
}

BOOL MainCreateWindow(int showCommand) {
    // WM_CREATE has already stored this handle, because the pages are created in WM_INITDIALOG,
    // before this call returns.
    gMainWindow = CreateDialogParamA(gInstance, MAKEINTRESOURCEA(IDD_MAIN), nullptr, MainDlgProc, 0);
    if (!gMainWindow) return FALSE;
    HelpInit(gInstance, gMainWindow, "MRXCON32", CmdHelp);
    MainSetTitle(nullptr);
    ShowWindow(gMainWindow, showCommand);
    return TRUE;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        gMainWindow = window;
        const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        gCreationWidth = create->cx;
        gCreationHeight = create->cy;
        SetTimer(window, MainTimerId, MainTimerMs, nullptr);
        break;
    }
    case WM_INITDIALOG:
        UiFixSunkenStatics(window);
        break;
    case WM_GETMINMAXINFO:
        // Windows sends this message before WM_CREATE too, when no size is known yet; limits of 0
        // by 0 must not be set then. Later, equal smallest and largest sizes hold the window at
        // its creation size, even when maximized.
        if (gCreationWidth && gCreationHeight) {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            POINT size{gCreationWidth, gCreationHeight};
            info->ptMaxSize = info->ptMinTrackSize = info->ptMaxTrackSize = size;
        }
        return 0;
    case WM_CLOSE:
        // The default window processing destroys the window; the dialog
        // manager's would turn the close into IDCANCEL.
        if (MainCanLeavePage()) return DefWindowProcA(window, message, wParam, lParam);
        return 0;
    case WM_QUERYENDSESSION:
        // FALSE objects to the end of the session.
        return MainCanLeavePage();
    case WM_ENDSESSION:
        // wParam is FALSE when the session goes on after all; help and the connection are then
        // kept. When it does end, the process may be stopped without a WM_DESTROY, so the clean-up
        // is done here.
        if (wParam) {
            HelpQuit();
            MainDisconnect();
        }
        return 0;
    case WM_DESTROY:
        KillTimer(window, MainTimerId);
        HelpQuit();
        PostQuitMessage(0);
        break;
    case WM_SYSCOLORCHANGE:
        Ctl3dColorChange();
        break;
    }
    return DefDlgProcA(window, message, wParam, lParam);
}

INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        InitMainDialog(dialog);
        return TRUE;
    case WM_TIMER:
        if (wParam != MainTimerId) return FALSE;
        MainTimerTick();
        return TRUE;
    case WM_COMMAND: {
        u16 id = LOWORD(wParam);
        // Ids 201 to 211 become pages 1 to 11; the ids outside that range are tried as menu
        // commands.
        if (id > PageButtonBase && id <= PageButtonBase + MainPageCount) {
            if (HIWORD(wParam) == BN_CLICKED) SwitchToPage(id - PageButtonBase);
            return TRUE;
        }
        return MainMenuCommand(id);
    }
    }
    return FALSE;
}

BOOL MainCanLeavePage() {
    HWND page = SubdlgGetCurrentPage(gPageContainer);
    if (!page) return TRUE;
    return SendMessageA(page, WM_COMMAND, PageCmdQueryLeave, 0) == 0;
}

void MainEnablePages(u16 level) {
    if (!gMainWindow) return;
    BOOL full = level == 2;
    // Only the buttons change: a page that is already shown stays current when its button is
    // disabled.
    for (u32 n = 2; n <= MainPageCount; ++n) EnableWindow(GetDlgItem(gMainWindow, int(PageButtonBase + n)), full);
    HMENU menu = GetMenu(gMainWindow);
    UINT state = MF_BYCOMMAND | (full ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, IDM_REPORT, state);
    EnableMenuItem(menu, IDM_IMPORT, state);
    EnableMenuItem(menu, IDM_EXPORT, state);
}

void MainSetTitle(const char* serverName) {
    if (serverName && *serverName)
        std::snprintf(gTitle, sizeof gTitle, "%s (%s)", ProgramTitle, serverName);
    else
        std::snprintf(gTitle, sizeof gTitle, "%s", ProgramTitle);
    if (gMainWindow) SetWindowTextA(gMainWindow, gTitle);
}

void MainDisconnect() { ConnClose(); }

void MainTimerTick() {
    HWND page = SubdlgGetCurrentPage(gPageContainer);
    if (page) SendMessageA(page, WM_COMMAND, PageCmdTick, 0);
    // The page has its tick first, so a request it makes there restarts the idle time and spares
    // the keep-alive.
    if (gConnection && u32(TickNow() - gLastTransactionTick) > KeepAliveIdleMs) SrvKeepAlive();
}

void MainLoopMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
        HWND page = SubdlgGetCurrentPage(gPageContainer);
        // A consumed key skips translation as well, so no WM_CHAR follows from it, and a running
        // wait cursor stays.
        if (page && SendMessageA(page, msg->message, msg->wParam, msg->lParam)) return;
    }
    if (!SubdlgFilterMessage(gMainWindow, msg)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
    }
    UiEndWaitCursor();
}
