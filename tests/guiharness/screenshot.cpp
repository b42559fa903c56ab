// Screenshots of windows as PNG artifacts: what the screen shows of the
// window, read back from the screen DC after a full repaint.
#include <cstdlib>

#include "guiharness.h"
#include "png.h"

namespace gui {

// Copies a window's area from the screen into a 32-bit bitmap, reorders the pixels and saves them
// as a PNG. The file goes to the folder named by an environment variable, or to the current folder
// when that is unset or empty. The copy shows whatever is on the screen at that place, so the
// top-level window is raised and repainted first.
std::string ArtifactPath(const std::string& name) {
    const char* folder = std::getenv("CORVANE_ARTIFACTS");
    std::string path = folder && *folder ? folder : ".";
    return path + "\\" + name + ".png";
}

bool SaveScreenshot(HWND window, const std::string& name) {
    HWND root = GetAncestor(window, GA_ROOT);
    // Raised so that other windows do not cover the area, but not activated, so the focus a test
    // has set stays where it is.
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    RedrawWindow(root, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    // Give the display the painted surface before reading it back.
    for (int i = 0; i < 5; ++i) {
        // Takes just WM_PAINT from the queue, so other waiting messages are left for the test. The
        // five rounds sleep about 100 ms together.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }

    RECT r;
    GetWindowRect(window, &r);
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
        // GDI may batch its drawing; the copy must be complete before the bitmap's memory is read
        // directly.
        GdiFlush();
        std::vector<std::uint8_t> rgb((std::size_t)width * height * 3);
        const auto* bgrx = static_cast<const std::uint8_t*>(bits);
        for (std::size_t i = 0; i < (std::size_t)width * height; ++i) {
            // Pixels are stored as blue, green, red and an unused byte. Rows of 4-byte pixels have
            // no padding, so one running index covers the image.
            rgb[i * 3] = bgrx[i * 4 + 2];
            rgb[i * 3 + 1] = bgrx[i * 4 + 1];
            rgb[i * 3 + 2] = bgrx[i * 4];
        }
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        ok = ok && WritePng(ArtifactPath(name), width, height, rgb);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(ok) << "screenshot " << name << " not saved";
    return ok;
}

}  // namespace gui
