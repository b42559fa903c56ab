// Stand-in windows that record the commands they receive.
#include "testing/guiharness/guiharness.h"

namespace gui {

namespace {
// Shows a real window whose procedure notes the commands it gets in the C++ object that owns it.
// The constructor passes its own address to window creation, and Proc stores it in the window's
// user data, where later messages find it. The object must therefore stay at one address while the
// window lives.
const char kRecordingClass[] = "GuiHarnessRecordingWindow";
}

RecordingWindow::RecordingWindow(const char* title, int width, int height) {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &RecordingWindow::Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
        wc.lpszClassName = kRecordingClass;
        registered = RegisterClassA(&wc) != 0;
    }
    m_hwnd = CreateWindowA(kRecordingClass, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, width, height,
                           nullptr, nullptr, GetModuleHandleA(nullptr), this);
    EXPECT_NE(m_hwnd, nullptr);
}

RecordingWindow::~RecordingWindow() {
    if (m_hwnd) DestroyWindow(m_hwnd);
}

LRESULT CALLBACK RecordingWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)create->lpCreateParams);
    }
    // Still null for messages that arrive before WM_NCCREATE, so those just get default handling.
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == WM_COMMAND) self->m_commands.push_back(CommandRecord{wParam, lParam});
    // If something else destroys the window first, the destructor finds null and does not destroy
    // it again.
    if (self && message == WM_NCDESTROY) self->m_hwnd = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace gui
