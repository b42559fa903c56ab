// One line of an attribute panel's owner-drawn list: the state bitmap, the
// name column, the Default mark and the value, each from a fixed x so that
// every value starts at the same place; and the font and bitmaps the
// panels share (see attr_panel_draw.h).
#include "attributes/attr_panel_draw.h"

#include <cstring>
#include <string>

#include "attributes/attr_kinds.h"
#include "model/attrbind.h"
#include "model/attrmetrics.h"
#include "resource.h"
#include "ui/appwindow.h"
#include "ui/dlgservices.h"

// Paints one line of a panel's list and keeps the font description and state bitmaps that painting
// uses. PanelLoadDrawResources has to run first: PanelDrawItem copies gAttrPanelLogFont for a line
// it paints in full and gets the bitmap through PanelStateBitmap from gStateBitmaps. The instance
// decides bitmap, strike-out, colour and star, while name and value are read back as text from the
// list box and split at the TAB. PanelFreeDrawResources deletes the GDI objects; the font
// description is plain data and stays.
LOGFONTA gAttrPanelLogFont;

namespace {

enum StateBitmap { kError, kProfile, kOverwrite, kSubtract, kStateBitmaps };
// Resource names, indexed by StateBitmap: a new state needs its entry at the same position in
// both.
const char* const kStateBitmapNames[kStateBitmaps] = {"ERROR", "PROFILE", "OVERWRITE", "SUBTRACT"};
HBITMAP gStateBitmaps[kStateBitmaps];

// Windows 3.12: below it the lines are drawn bold.
constexpr u32 kVersionThinFont = 3 * 256 + 12;

void StretchInto(HDC dc, HBITMAP bitmap, int left, int top, int side) {
    BITMAP info;
    // A null bitmap means no mark, so PanelDrawItem can pass the result of PanelStateBitmap
    // unchecked; a row of 2 pixels or less gives no side to draw.
    if (bitmap == nullptr || side <= 0 || !GetObjectA(bitmap, sizeof info, &info)) return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, left, top, side, side, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The shared bitmap has to leave the memory DC before the DC goes: a bitmap can be selected
    // into only one DC at a time, and DeleteObject fails on a selected one.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// The list line, read whole.
std::string LineText(HWND list, UINT index) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, index, 0);
    // Covers LB_ERR (-1) for a bad index as well as an empty line.
    if (length <= 0) return "";
    // LB_GETTEXTLEN leaves out the NUL that LB_GETTEXT writes, hence the extra byte; the resize
    // below cuts it off again.
    std::string text(size_t(length) + 1, '\0');
    const LRESULT got = SendMessageA(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? size_t(got) : 0);
    return text;
}

void Put(HDC dc, int x, int y, const std::string& text) { TextOutA(dc, x, y, text.data(), int(text.size())); }

}  // namespace

void PanelLoadDrawResources(HWND panel) {
    std::memset(&gAttrPanelLogFont, 0, sizeof gAttrPanelLogFont);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(panel, WM_GETFONT, 0, 0));
    // WM_GETFONT answers null when the window uses the system font.
    if (font == nullptr) font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    HDC dc = GetDC(panel);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    GetTextFaceA(dc, LF_FACESIZE, gAttrPanelLogFont.lfFaceName);
    SelectObject(dc, old);
    ReleaseDC(panel, dc);
    // A negative height asks for a character height without internal leading. With tmHeight 16 and
    // tmDescent 3 this gives -13, the ascent.
    gAttrPanelLogFont.lfHeight = metrics.tmDescent - metrics.tmHeight;
    gAttrPanelLogFont.lfCharSet = ANSI_CHARSET;
    gAttrPanelLogFont.lfOutPrecision = OUT_DEVICE_PRECIS;  // 5
    gAttrPanelLogFont.lfQuality = DEFAULT_QUALITY;
    gAttrPanelLogFont.lfWeight = UiWindowsVersion() < kVersionThinFont ? 600 : 100;
    gAttrListFont = CreateFontIndirectA(&gAttrPanelLogFont);
    for (int i = 0; i < kStateBitmaps; ++i) gStateBitmaps[i] = LoadBitmapA(gInstance, kStateBitmapNames[i]);
}

void PanelFreeDrawResources() {
    for (HBITMAP& b : gStateBitmaps) {
        if (b) DeleteObject(b);
        // Cleared so that a second call deletes nothing twice and a late paint finds null instead
        // of a dead handle.
        b = nullptr;
    }
    if (gAttrListFont) DeleteObject(gAttrListFont);
    gAttrListFont = nullptr;
}

HBITMAP PanelStateBitmap(const AttributeItem& item) {
    const u32 state = item.state;
    // The state is compared whole, so a validation bit shows ERROR even beside the inherited mark,
    // and before subtraction is looked at.
    if (state != 0 && state != kAttrStateInherited && state != kAttrStateOverrides) return gStateBitmaps[kError];
    if (AttrIsSubtracted(item)) return gStateBitmaps[kSubtract];
    if (AttrIsInherited(item)) return gStateBitmaps[kProfile];
    if (state == kAttrStateOverrides) return gStateBitmaps[kOverwrite];
    return nullptr;
}

void PanelDrawItem(HWND panel, u16 kind, const DRAWITEMSTRUCT* draw) {
    HDC dc = draw->hDC;
    RECT rect = draw->rcItem;
    if (draw->itemAction == ODA_SELECT) {
        // Inverting twice restores the pixels, so a change of selection either way needs no
        // repaint; this relies on the full drawing below inverting selected lines too.
        InvertRect(dc, &rect);
        return;
    }
    if (draw->itemAction == ODA_FOCUS) return;
    AttributeList** list = AttrKindList(gEditedObject, kind);
    // An empty list box sends itemID -1. Line number and instance index are the same, and the
    // count check stops a line without an instance from reading past the items.
    if (draw->itemID == UINT(-1) || list == nullptr || draw->itemID >= AttrListCount(*list)) return;
    const AttributeItem& item = (*list)->items[draw->itemID];
    const bool subtracted = AttrIsSubtracted(item);

    // With a row 16 high at left 0, a name column of 100 and a star column of 8, the bitmap is 14
    // square, the name starts at 18, the star at 126 and the value at 134.
    const int h = rect.bottom - rect.top;
    const int names = int(gAttrNameWidth), star = int(gStarColumnWidth);
    // The cast system colour index serves as a brush that needs no deleting. The whole row is
    // cleared because the text is drawn transparently over it.
    FillRect(dc, &rect, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    StretchInto(dc, PanelStateBitmap(item), rect.left, rect.top, h - 2);

    LOGFONTA look = gAttrPanelLogFont;
    look.lfStrikeOut = subtracted ? TRUE : FALSE;
    HFONT font = CreateFontIndirectA(&look);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const COLORREF oldColor = SetTextColor(dc, GetSysColor(subtracted ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);

    const std::string line = LineText(GetDlgItem(panel, IDC_ATTR_PANEL_LIST), draw->itemID);
    const size_t tab = line.find('\t');
    // Without a TAB, find gives npos and the whole line becomes the name, with an empty value.
    const std::string name = line.substr(0, tab);
    const std::string value = tab == std::string::npos ? "" : line.substr(tab + 1);
    // The name and its blanks fill the name column: the blanks take the
    // pixels the name leaves free.
    SIZE size = {0, 0};
    // Measured before the justification is set, since GDI counts that extra space in the extent. A
    // text 60 wide in a column of 100 asks for 50 extra pixels.
    GetTextExtentPoint32A(dc, name.data(), int(name.size()), &size);
    SetTextJustification(dc, names - size.cx + 10, 3);
    Put(dc, rect.left > 2 ? h + rect.left : h + 2, rect.top, name);
    // The setting stays with the DC, so without this reset blanks inside the value would be
    // stretched too.
    SetTextJustification(dc, 0, 0);
    Put(dc, h + names + 10, rect.top, (item.header.flags & kAttrFlagDefault) ? "*" : " ");
    Put(dc, h + names + star + 10, rect.top, value);

    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    // The font must be out of the DC before it is deleted.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    if (draw->itemState & ODS_SELECTED) InvertRect(dc, &rect);
    if (draw->itemState & ODS_FOCUS) DrawFocusRect(dc, &rect);
}
