// Screenshots of windows as PNG artifacts: what the screen shows of the
// window, read back from the screen DC after a full repaint.
#include <cstdlib>

#include "capture.h"
#include "testing/guiharness/guiharness.h"

namespace gui {

std::string ArtifactPath(const std::string& name) {
    const char* folder = std::getenv("CORVANE_ARTIFACTS");
    std::string path = folder && *folder ? folder : ".";
    return path + "\\" + name + ".png";
}

bool SaveScreenshot(HWND window, const std::string& name) {
    HWND root = GetAncestor(window, GA_ROOT);
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(root, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    // Give the display the painted surface before reading it back.
    for (int i = 0; i < 5; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }

    bool ok = CaptureWindowToPng(window, ArtifactPath(name));
    EXPECT_TRUE(ok) << "screenshot " << name << " not saved";
    return ok;
}

}  // namespace gui
