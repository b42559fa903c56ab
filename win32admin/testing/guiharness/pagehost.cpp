// Modeless dialogs and pages hosted as the main dialog hosts them: a top
// window holding one SubdlgControl with the page inside.
#include "testing/guiharness/guiharness.h"
#include "ui/subdlg.h"

namespace gui {

namespace {
// Creates dialogs and pages for tests and leaves them shown with their queued messages handled. A
// hosted page sits in a SubdlgControl inside a plain top window, and both are resized to fit it
// once its real size is known. Window classes are registered before anything is created from them.
// The caller ends a hosted page with ClosePageHost and a plain dialog with DestroyWindow.
const char kHostClass[] = "GuiHarnessPageHost";

// A failed registration leaves done false, so the next call tries again.
void RegisterHostClass() {
    static bool done = false;
    if (done) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    done = RegisterClassA(&wc) != 0;
}
}  // namespace

HWND OpenDialog(u16 templateId, DLGPROC proc, HWND parent, LPARAM param) {
    RegisterControlClasses();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), parent, proc, param);
    EXPECT_NE(dialog, nullptr) << "dialog " << templateId << " not created";
    if (dialog) {
        ShowWindow(dialog, SW_SHOW);
        Pump();
    }
    return dialog;
}

// When the page cannot be created, the test gets a failure and page stays null, but top and
// container are still returned so that ClosePageHost can destroy them.
PageHost HostPage(u16 templateId, DLGPROC proc, const char* caption) {
    RegisterControlClasses();
    RegisterHostClass();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    PageHost host{};
    host.top = CreateWindowExA(WS_EX_CONTROLPARENT, kHostClass, caption, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                               40, 40, 200, 100, nullptr, nullptr, instance, nullptr);
    host.container = CreateWindowA("SubdlgControl", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 200, 100,
                                   host.top, (HMENU)(UINT_PTR)250, instance, nullptr);
    u32 index = SubdlgAddPage(host.container, instance, MAKEINTRESOURCEA(templateId), proc);
    // The container is new, so its first page must get index 1.
    EXPECT_EQ(index, 1u) << "page " << templateId << " not created";
    host.page = SubdlgGetPage(host.container, index);
    if (host.page) {
        RECT r;
        GetWindowRect(host.page, &r);
        int width = r.right - r.left, height = r.bottom - r.top;
        SetWindowPos(host.container, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
        // Grows the page size by caption and borders. The left and top edges can become negative,
        // hence the differences below: edges of -3 and 303 give a width of 306.
        RECT outer{0, 0, width, height};
        AdjustWindowRectEx(&outer, WS_POPUP | WS_CAPTION, FALSE, WS_EX_CONTROLPARENT);
        SetWindowPos(host.top, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOZORDER | SWP_NOMOVE);
        SendMessageA(host.page, WM_COMMAND, PageCmdActivate, 0);
        SubdlgShowPage(host.container, index);
    }
    Pump(SubdlgLoop(host.top));
    return host;
}

// Destroying top also destroys the container and page. The handles are then cleared, so a second
// call destroys nothing.
void ClosePageHost(PageHost* host) {
    if (host->top) DestroyWindow(host->top);
    *host = PageHost{};
    Pump();
}

}  // namespace gui
