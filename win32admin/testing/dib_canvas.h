// A canvas for the drawing tests: a 32-bit top-down DIB selected into a
// memory DC, filled with magenta (a colour never drawn here) and read back
// pixel by pixel.
#pragma once
#include <windows.h>

#include "base/types.h"

struct DibCanvas {
    static constexpr u32 kUntouched = 0x00FF00FF;
    int w, h;
    HDC dc = nullptr;
    HBITMAP dib = nullptr;
    HGDIOBJ old = nullptr;
    u32* pixels = nullptr;

    DibCanvas(int width, int height) : w(width), h(height) {
        BITMAPINFO info = {};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc = CreateCompatibleDC(nullptr);
        dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
        old = SelectObject(dc, dib);
        for (int i = 0; i < w * h; ++i) pixels[i] = kUntouched;
    }
    ~DibCanvas() {
        SelectObject(dc, old);
        DeleteObject(dib);
        DeleteDC(dc);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    // The pixel as a COLORREF (0x00BBGGRR).
    COLORREF At(int x, int y) const {
        GdiFlush();
        const u32 p = pixels[y * w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};
