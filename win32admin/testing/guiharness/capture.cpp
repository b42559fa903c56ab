// Window capture from the screen DC into a PNG file (see capture.h).
#include "capture.h"

#include <cstdint>
#include <vector>

#include "png.h"

namespace gui {

// Copies the window's rectangle from the screen into a memory bitmap, reorders its bytes to RGB
// and hands them to WritePng. Since the source is the screen, anything covering the window is
// captured too.
bool CaptureWindowToPng(HWND window, const std::string& path) {
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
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
    // Stays false when the bitmap cannot be created, and the two DCs are still released.
    bool ok = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY) != 0;
        // GDI may batch the blit, so it is flushed before the pixels are read directly.
        GdiFlush();
        std::vector<std::uint8_t> rgb((std::size_t)width * height * 3);
        const auto* bgrx = static_cast<const std::uint8_t*>(bits);
        for (std::size_t i = 0; i < (std::size_t)width * height; ++i) {
            // Each pixel is stored blue, green, red, unused: bytes 10 20 30 00 become 30 20 10.
            // Four-byte pixels leave no row padding, so one index covers the whole image.
            rgb[i * 3] = bgrx[i * 4 + 2];
            rgb[i * 3 + 1] = bgrx[i * 4 + 1];
            rgb[i * 3 + 2] = bgrx[i * 4];
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        ok = ok && WritePng(path, width, height, rgb);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace gui
