// Item height of owner-drawn lists and sunken statics on old Windows.
#include "ui/dlgservices.h"

void UiMeasureItem(HWND control, MEASUREITEMSTRUCT* measure) {
    // A null control gets the screen's DC, whose default font is the system font.
    HDC dc = GetDC(control);
    // WM_MEASUREITEM can come before WM_SETFONT: then the DC's own font.
    HFONT font = control ? (HFONT)SendMessageA(control, WM_GETFONT, 0, 0) : nullptr;
    // The font is only borrowed from the control, so it is selected out again before the DC is
    // released and is never deleted here.
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics;
    // If the metrics cannot be read, itemHeight keeps the value the caller passed in.
    if (GetTextMetricsA(dc, &metrics))
        measure->itemHeight = (UINT)(metrics.tmHeight + metrics.tmExternalLeading);
    if (old) SelectObject(dc, old);
    ReleaseDC(control, dc);
}

u32 UiWindowsVersion() {
    DWORD version = GetVersion();
    // GetVersion holds the major number in the lowest byte and the minor in the next, so 3.95
    // gives 3 * 256 + 95 = 863.
    return (u32)LOBYTE(LOWORD(version)) * 256 + HIBYTE(LOWORD(version));
}

namespace {
BOOL CALLBACK FixOneStatic(HWND child, LPARAM) {
    char className[16];
    if (GetClassNameA(child, className, sizeof className) && lstrcmpiA(className, "static") == 0) {
        LONG style = GetWindowLongA(child, GWL_STYLE);
        // The sunken bit is cleared and the frame type ORed in: a static of type 0 with SS_SUNKEN
        // (0x1000) ends with type 7, SS_BLACKFRAME.
        if (style & SS_SUNKEN) SetWindowLongA(child, GWL_STYLE, (style & ~SS_SUNKEN) | SS_BLACKFRAME);
    }
    // TRUE keeps the enumeration going to the next child.
    return TRUE;
}
}  // namespace

void UiFixSunkenStaticsFor(HWND dialog, u32 version) {
    if (version >= 863) return;
    EnumChildWindows(dialog, FixOneStatic, 0);
}

void UiFixSunkenStatics(HWND dialog) { UiFixSunkenStaticsFor(dialog, UiWindowsVersion()); }
