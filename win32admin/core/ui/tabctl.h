// The tab strip "TabControl": one owner-painted row of up to sixteen tabs
// above a framed body in which a SubdlgControl holds one page per tab. A tab
// without a text is empty: never painted, never chosen.
//
// When the user picks another tab the strip sends its parent WM_COMMAND
// (control id, MAKELONG(low word of the strip's handle, 1)); the parent
// reads the selection and shows page selection + 1.
#pragma once
#include <windows.h>

#include "base/types.h"

constexpr UINT TabMsgSetCount = 0x1400;   // wParam n (0-16): n or -1
constexpr UINT TabMsgSetText = 0x1401;    // wParam index, lParam text: count or -1
constexpr UINT TabMsgGetCurSel = 0x1402;  // selection, -1 none
constexpr UINT TabMsgSetCurSel = 0x1403;  // wParam index or -1: selection or -1; takes the focus

constexpr int TabMaxCount = 16;

// One per strip, in its window long 0.
struct TabState {
    u32 hasFocus;        // the focus rectangle is drawn
    HFONT font;          // selected tab and focus rectangle; not owned
    HFONT normalFont;    // weight-400 copy of font, owned; NULL until WM_SETFONT
    HBRUSH highlight;    // made and deleted by each WM_PAINT
    HBRUSH shadow;
    HBRUSH face;
    i32 count;           // 0-16
    i32 rowHeight;
    RECT area;           // client rectangle at creation, right and bottom - 1
    i32 selection;       // -1 none
    char* text[TabMaxCount];  // owned copies; NULL is an empty tab
};

BOOL TabRegisterClass(HINSTANCE instance);
