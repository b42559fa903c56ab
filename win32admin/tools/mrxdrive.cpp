// mrxdrive: drives a running MRXCON32 in place of a person, for the run
// command.
//   mrxdrive connect [NAME]   chooses Local (or Remote NAME), presses Connect,
//                             waits for the connected title and prints it,
//                             the status text and the window's rectangle
//   mrxdrive exit             chooses File, Exit and waits for the window to go
#include <cstdio>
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
    RECT r;
    GetWindowRect(main, &r);
    std::printf("window: %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (!connected) std::fprintf(stderr, "mrxdrive: the program did not connect\n");
    return connected ? 0 : 1;
}

int Exit(HWND main) {
    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    for (int i = 0; i < 200 && IsWindow(main); ++i) Sleep(50);
    return IsWindow(main) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mrxdrive connect [NAME] | exit\n");
        return 2;
    }
    HWND main = DriverFindMainWindow(20000);
    if (!main) {
        std::fprintf(stderr, "mrxdrive: no MRXCON32 window\n");
        return 1;
    }
    if (std::strcmp(argv[1], "connect") == 0) return Connect(main, argc > 2 ? argv[2] : nullptr);
    if (std::strcmp(argv[1], "exit") == 0) return Exit(main);
    std::fprintf(stderr, "mrxdrive: unknown command %s\n", argv[1]);
    return 2;
}
