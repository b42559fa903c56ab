// mrxdrive: drives a running MRXCON32 in place of a person, for the run
// command.
//   mrxdrive connect [NAME]   chooses Local (or Remote NAME), presses Connect,
//                             waits for the connected title and prints it,
//                             the status text and the window's rectangle
//   mrxdrive show N           presses page button N, answers the boxes the
//                             pages show on the way (printed), and prints
//                             the page's name, whether it is built or blank
//                             (its tab-order marker only), and the
//                             window's rectangle;
//                             exit code 3 when there is no page N
//   mrxdrive exit             chooses File, Exit and waits for the window
//                             to go, answering any box still open
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mrxdriver.h"
#include "resource.h"

namespace {

// The window class exists before the pages do: wait until the window is
// shown, which happens once its pages are created.
bool WaitReady(HWND main, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (IsWindowVisible(main) && DriverFindControl(main, IDC_CONNECT)) return true;
        Sleep(50);
    }
    return false;
}

constexpr int kNoSuchPage = 3;

DWORD ProcessOf(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

void PrintWindowRect(HWND main) {
    RECT r;
    GetWindowRect(main, &r);
    std::printf("window: %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void AnswerBoxes(HWND main) {
    for (const std::string& box : DriverAnswerBoxes(ProcessOf(main))) std::printf("box: %s\n", box.c_str());
}

int Connect(HWND main, const char* remote) {
    if (!WaitReady(main, 20000)) {
        std::fprintf(stderr, "mrxdrive: the main window did not come up\n");
        return 1;
    }
    if (remote) {
        DriverClick(main, IDC_SERVER_REMOTE);
        DriverSetText(main, IDC_REMOTE_NAME, remote);
    }
    if (!DriverClick(main, IDC_CONNECT)) {
        std::fprintf(stderr, "mrxdrive: the Connect button did not answer\n");
        return 1;
    }
    bool connected = DriverWaitTitle(main, " (", 10000);
    std::printf("title: %s\n", DriverText(main).c_str());
    std::printf("status:\n%s\n", DriverText(DriverFindControl(main, IDC_STATUS_BOX)).c_str());
    PrintWindowRect(main);
    if (!connected) std::fprintf(stderr, "mrxdrive: the program did not connect\n");
    return connected ? 0 : 1;
}

// The page shown in the main window's container; a blank page holds only
// its tab-order marker.
HWND ShownPage(HWND main, int* controls) {
    HWND container = DriverFindControl(main, IDC_PAGE_CONTAINER);
    *controls = 0;
    for (HWND page = container ? GetWindow(container, GW_CHILD) : nullptr; page; page = GetWindow(page, GW_HWNDNEXT)) {
        if (!IsWindowVisible(page)) continue;
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++*controls;
        return page;
    }
    return nullptr;
}

int Show(HWND main, int number) {
    if (number <= 0 || number > 99) return kNoSuchPage;
    // The page buttons are the main window's own children.
    HWND button = GetDlgItem(main, IDC_PAGE_BUTTON_BASE + number);
    if (!button) return kNoSuchPage;
    const std::string name = DriverText(button);
    PostMessageA(button, BM_CLICK, 0, 0);
    // Done once the button is checked and the window is enabled again (no
    // box open) for a while.
    const DWORD start = GetTickCount();
    DWORD quiet = start;
    for (;;) {
        AnswerBoxes(main);
        DWORD_PTR checked = 0;
        const bool answered = SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_NORMAL, 200, &checked) != 0;
        if (!answered || checked != BST_CHECKED || !IsWindowEnabled(main)) quiet = GetTickCount();
        else if (GetTickCount() - quiet >= 400) break;
        if (GetTickCount() - start >= 20000) {
            std::fprintf(stderr, "mrxdrive: page %d (%s) did not come up\n", number, name.c_str());
            return 1;
        }
        Sleep(50);
    }
    int controls = 0;
    const bool shown = ShownPage(main, &controls) != nullptr;
    std::printf("page: %d %s %s\n", number, controls > 1 ? "built" : "blank", name.c_str());
    PrintWindowRect(main);
    return shown ? 0 : 1;
}

int Exit(HWND main) {
    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    for (int i = 0; i < 200 && IsWindow(main); ++i) {
        AnswerBoxes(main);
        Sleep(50);
    }
    return IsWindow(main) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mrxdrive connect [NAME] | show N | exit\n");
        return 2;
    }
    HWND main = DriverFindMainWindow(20000);
    if (!main) {
        std::fprintf(stderr, "mrxdrive: no MRXCON32 window\n");
        return 1;
    }
    if (std::strcmp(argv[1], "connect") == 0) return Connect(main, argc > 2 ? argv[2] : nullptr);
    if (std::strcmp(argv[1], "show") == 0 && argc > 2) return Show(main, std::atoi(argv[2]));
    if (std::strcmp(argv[1], "exit") == 0) return Exit(main);
    std::fprintf(stderr, "mrxdrive: unknown command %s\n", argv[1]);
    return 2;
}
