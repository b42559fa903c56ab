// Control helpers (see ctlhelp.h).
#include "ui/ctlhelp.h"

#include <vector>

#include "base/globalblock.h"

namespace {

// The index a search starts after: for lists of up to 256 items the
// search then finds the first match from the top.
constexpr WPARAM kSearchStart = 255;
// The size in bytes of the block for a selection list, closing NULs included.
constexpr u32 kSelectionListMax = 32768;

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

LPARAM TextParam(const char* text) { return reinterpret_cast<LPARAM>(text); }

// The selected item's text into buffer, for both kinds of box.
u16 GetSelectedText(HWND dialog, int id, char* buffer, u16 size, UINT getSel, UINT getLen, UINT getText) {
    // Emptied before the first query, so the failure returns below leave no old text behind. With
    // size 0 not even the NUL fits and the buffer stays as it is.
    if (buffer && size) buffer[0] = '\0';
    const LRESULT selected = Send(dialog, id, getSel);
    // CB_ERR and LB_ERR are -1, which this cast turns into 0xFFFF, that is kUiNone.
    if (buffer == nullptr) return static_cast<u16>(selected);
    if (selected < 0) return kUiNoText;
    const LRESULT length = Send(dialog, id, getLen, static_cast<WPARAM>(selected));
    // The length does not count the NUL, so a length equal to size is refused too: "beta" has
    // length 4 and needs size 5.
    if (length < 0 || length >= size) return kUiNoText;
    if (Send(dialog, id, getText, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer)) < 0) {
        buffer[0] = '\0';
        return kUiNoText;
    }
    return static_cast<u16>(selected);
}

// ---- Bitmap button painting ----

void Fill(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    const RECT r = {left, top, right, bottom};
    FillRect(dc, &r, brush);
}

// Fills with growing insets build rings: inset 2 and then inset 4 leave a band two pixels wide in
// the first colour.
void FillInset(HDC dc, const RECT& r, int inset, int color) {
    Fill(dc, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset, GetSysColorBrush(color));
}

// A black frame width pixels wide along R's edges, the four corner pixels
// of R left out.
void Frame(HDC dc, const RECT& r, int width) {
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Each pass moves the four strips a pixel inward but keeps their ends, so only the outermost
    // corners stay clear: with width 2 the pixel (0,0) is untouched and (1,1) is black.
    for (int i = 0; i < width; ++i) {
        Fill(dc, r.left + 1, r.top + i, r.right - 1, r.top + i + 1, black);
        Fill(dc, r.left + 1, r.bottom - 1 - i, r.right - 1, r.bottom - i, black);
        Fill(dc, r.left + i, r.top + 1, r.left + i + 1, r.bottom - 1, black);
        Fill(dc, r.right - 1 - i, r.top + 1, r.right - i, r.bottom - 1, black);
    }
}

// The two shadow rows and columns along the bottom and right, inside a
// frame of frameWidth; the inner ones start a pixel further in.
void LowerShadow(HDC dc, const RECT& r, int frameWidth) {
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const int in = frameWidth;
    for (int i = 0; i < 2; ++i) {
        // In a 40 x 30 button with a frame of 1, the first pass takes row 28 from x = 1 and column
        // 38, the second row 27 from x = 2 and column 37.
        const int row = r.bottom - 1 - in - i, column = r.right - 1 - in - i;
        Fill(dc, r.left + in + i, row, r.right - in, row + 1, shadow);
        Fill(dc, column, r.top + in + i, column + 1, r.bottom - in, shadow);
    }
}

// The pressed look's shadow: one row along the top, one column along the
// left, inside the frame.
void UpperShadow(HDC dc, const RECT& r) {
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    // The offset 2 is the width of the frame that the pressed look draws.
    Fill(dc, r.left + 2, r.top + 2, r.right - 2, r.top + 3, shadow);
    Fill(dc, r.left + 2, r.top + 2, r.left + 3, r.bottom - 2, shadow);
}

// Copies the bitmap centred (moved by shift), colouring a monochrome one
// with the button's face and text colours; the focus rectangle around it
// when asked. Nothing when the bitmap's header cannot be read.
void CopyBitmap(const DRAWITEMSTRUCT* item, HBITMAP bitmap, int shift, bool focus) {
    BITMAP header;
    // Returns before the DC is changed, so there is nothing to restore.
    if (GetObjectA(bitmap, sizeof header, &header) == 0) return;
    const RECT& r = item->rcItem;
    // An 11 x 6 bitmap in a 40 x 30 button lands at (14, 12), or at (15, 13) with shift 1.
    const int x = (r.left + r.right - header.bmWidth) / 2 + shift;
    const int y = (r.top + r.bottom - header.bmHeight) / 2 + shift;
    HDC dc = item->hDC;
    // BitBlt gives the 1 bits of a monochrome source the background colour and the 0 bits the text
    // colour of the target DC, so both must be set before the copy.
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    const COLORREF oldText =
        SetTextColor(dc, GetSysColor((item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    HDC memory = CreateCompatibleDC(dc);
    if (memory) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(dc, x, y, header.bmWidth, header.bmHeight, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before that is deleted: it belongs to the caller,
        // and it can be selected into only one DC at a time.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    if (focus) {
        const RECT f = {x, y, x + header.bmWidth, y + header.bmHeight};
        DrawFocusRect(dc, &f);
    }
}

// ---- Busy superclass ----

WNDPROC gBusyBaseProc;

}  // namespace

BOOL gUiBusyFlag;

// ---- Bitmap buttons ----

int UiLoadButtonBitmap(HINSTANCE instance, HWND button, HBITMAP* bitmap) {
    // A bitmap loaded earlier is kept, so repeated calls do not load a second one over its handle.
    if (*bitmap) return 1;
    char name[65];
    if (GetWindowTextA(button, name, sizeof name) <= 0) return 0;
    *bitmap = LoadBitmapA(instance, name);
    return *bitmap ? 1 : 0;
}

void UiDrawBitmapButton(const DRAWITEMSTRUCT* item, HBITMAP bitmap) {
    if (bitmap == nullptr) return;
    const RECT& r = item->rcItem;
    HDC dc = item->hDC;
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    // Tested before focus because a pressed button can have the focus too; the focus rectangle is
    // then still drawn, through CopyBitmap's last argument.
    if (item->itemState & ODS_SELECTED) {
        // The order counts in all three looks: the fills would wipe out the bitmap, and frame and
        // shadow come last so that a large bitmap cannot cover them.
        FillInset(dc, r, 2, COLOR_BTNFACE);
        CopyBitmap(item, bitmap, 1, focused);
        Frame(dc, r, 2);
        UpperShadow(dc, r);
    } else if (focused) {
        // Leaves a highlight band two pixels wide inside the frame; LowerShadow then paints over
        // its bottom and right sides.
        FillInset(dc, r, 2, COLOR_BTNHIGHLIGHT);
        FillInset(dc, r, 4, COLOR_BTNFACE);
        CopyBitmap(item, bitmap, 0, true);
        Frame(dc, r, 2);
        LowerShadow(dc, r, 2);
    } else {
        // The same band, a pixel further out because the frame is only one pixel wide.
        FillInset(dc, r, 1, COLOR_BTNHIGHLIGHT);
        FillInset(dc, r, 3, COLOR_BTNFACE);
        CopyBitmap(item, bitmap, 0, false);
        Frame(dc, r, 1);
        LowerShadow(dc, r, 1);
    }
}

// ---- Combo boxes ----

u16 UiGetComboText(HWND dialog, int id, char* buffer, u16 size) {
    return GetSelectedText(dialog, id, buffer, size, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

u16 UiSelectComboText(HWND dialog, int id, const char* text) {
    // In a list of more than 256 items the search starts at item 256, so an equal text there wins
    // over one nearer the top.
    const LRESULT found = text ? Send(dialog, id, CB_FINDSTRINGEXACT, kSearchStart, TextParam(text)) : CB_ERR;
    // An index of -1 makes CB_SETCURSEL clear the selection.
    Send(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(found < 0 ? -1 : found));
    return found < 0 ? kUiNone : static_cast<u16>(found);
}

int UiAddComboText(HWND dialog, int id, const char* text) {
    return static_cast<int>(Send(dialog, id, CB_ADDSTRING, 0, TextParam(text)));
}

u16 UiFillComboFromList(HWND dialog, int id, const char* list) {
    Send(dialog, id, CB_RESETCONTENT);
    u16 added = 0;
    // Each step passes one text and its NUL; an empty text ends the list. A NULL list only empties
    // the box.
    for (const char* p = list; p && *p; p += lstrlenA(p) + 1) {
        if (UiAddComboText(dialog, id, p) < 0) break;
        ++added;
    }
    return added;
}

void UiDrawComboItem(HWND dialog, const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    // Inverting twice restores the pixels, so the same call shows and removes the selection on an
    // item already drawn. DrawFocusRect below works by XOR in the same way.
    if (item->itemAction == ODA_SELECT) {
        InvertRect(dc, &r);
        return;
    }
    if (item->itemAction == ODA_FOCUS) {
        DrawFocusRect(dc, &r);
        return;
    }
    if (item->itemAction != ODA_DRAWENTIRE) return;

    // The buffer is sized from the item's own length: names of any length.
    std::vector<char> text(1, '\0');
    // An itemID of -1 means there is no item; the text then stays empty and the line is still
    // painted white below.
    if (item->itemID != UINT(-1)) {
        const LRESULT length = Send(dialog, item->CtlID, CB_GETLBTEXTLEN, item->itemID);
        if (length > 0) {
            text.assign(static_cast<size_t>(length) + 1, '\0');
            if (Send(dialog, item->CtlID, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data())) < 0)
                text[0] = '\0';
        }
    }
    const DWORD length = static_cast<DWORD>(lstrlenA(text.data()));
    // Converting in place works because the ANSI form writes one byte for each byte read.
    OemToCharBuffA(text.data(), text.data(), length);
    const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
    const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
    // ETO_OPAQUE fills the whole rectangle with the background colour, so no separate erase is
    // needed. The text starts at x = 2 or further right: a left edge of 0 gives 2, one of 5 gives
    // 5.
    ExtTextOutA(dc, r.left > 2 ? r.left : 2, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, text.data(), UINT(length), nullptr);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    // Comes after the text, so a selected item appears white on black.
    if (item->itemState & ODS_SELECTED) InvertRect(dc, &r);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// ---- List boxes ----

u16 UiGetListText(HWND dialog, int id, char* buffer, u16 size) {
    return GetSelectedText(dialog, id, buffer, size, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
}

u16 UiFindListText(HWND dialog, int id, const char* text) {
    const LRESULT found = Send(dialog, id, LB_FINDSTRINGEXACT, kSearchStart, TextParam(text));
    return found < 0 ? kUiNone : static_cast<u16>(found);
}

int UiAddListText(HWND dialog, int id, const char* text) {
    return static_cast<int>(Send(dialog, id, LB_ADDSTRING, 0, TextParam(text)));
}

u16 UiAddListTextUnique(HWND dialog, int id, const char* text) {
    if (UiFindListText(dialog, id, text) != kUiNone) return kUiNone;
    const int added = UiAddListText(dialog, id, text);
    // Every negative result becomes kUiNone; a plain cast would turn LB_ERRSPACE (-2) into 0xFFFE,
    // which is kUiNoText.
    return added < 0 ? kUiNone : static_cast<u16>(added);
}

u16 UiDeleteListText(HWND dialog, int id, const char* text) {
    // Read before the deletion, which can change the selection. With nothing selected, LB_ERR
    // becomes 0xFFFF.
    const u16 selected = static_cast<u16>(Send(dialog, id, LB_GETCURSEL));
    const u16 target = text ? UiFindListText(dialog, id, text) : selected;
    if (target == kUiNone) return kUiNone;
    const LRESULT left = Send(dialog, id, LB_DELETESTRING, target);
    if (left < 0) return kUiNone;
    const u16 count = static_cast<u16>(left);
    // The index is kept, not the item: with item 2 of four selected, deleting item 0 leaves 2
    // selected, the former item 3. Deleting a selected item 3 leaves a count of 3, so 2 is chosen.
    const u16 select = selected < count ? selected : static_cast<u16>(count - 1);
    // An emptied list has count 0, and 0 - 1 in 16 bits is 0xFFFF, which clears the selection.
    Send(dialog, id, LB_SETCURSEL, select == kUiNone ? WPARAM(-1) : WPARAM(select));
    return count;
}

char* UiGetListSelectionList(HWND dialog, int id, u16* count) {
    if (count) *count = 0;
    const LRESULT selected = Send(dialog, id, LB_GETSELCOUNT);
    if (selected < 0) return nullptr;
    // At least one slot, so that an empty selection does not ask for a block of no bytes and still
    // ends in an empty list, not NULL.
    const u32 slots = selected > 0 ? static_cast<u32>(selected) : 1;
    int* indexes = static_cast<int*>(GlobalBlockAlloc(slots * sizeof(int)));
    if (indexes == nullptr) return nullptr;
    const LRESULT got = Send(dialog, id, LB_GETSELITEMS, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(indexes));
    char* list = got < 0 ? nullptr : static_cast<char*>(GlobalBlockAlloc(kSelectionListMax));
    if (list == nullptr) {
        GlobalBlockFree(indexes);
        return nullptr;
    }
    u32 at = 0;
    u16 copied = 0;
    for (LRESULT i = 0; i < got && i < selected; ++i) {
        const LRESULT length = Send(dialog, id, LB_GETTEXTLEN, indexes[i]);
        // The text, its NUL and the list's closing NUL must fit.
        if (length < 0 || at + u32(length) + 2 > kSelectionListMax) break;
        // at has not moved yet, so the closing NUL after the loop cuts off whatever a failed read
        // left behind.
        if (Send(dialog, id, LB_GETTEXT, indexes[i], reinterpret_cast<LPARAM>(list + at)) < 0) break;
        at += u32(length) + 1;
        ++copied;
    }
    // After the last text's own NUL this one makes the double NUL; with no text copied it makes
    // the list empty.
    list[at] = '\0';
    GlobalBlockFree(indexes);
    if (count) *count = copied;
    return list;
}

void UiSelectAllListItems(HWND dialog, int id, BOOL select) {
    const LRESULT items = Send(dialog, id, LB_GETCOUNT);
    if (items <= 0) return;
    // The first index travels in the low word and the last in the high word: 140 items give 0 and
    // 139. An empty list has returned already, as its last index would be -1.
    Send(dialog, id, LB_SELITEMRANGE, select ? TRUE : FALSE, MAKELPARAM(0, items - 1));
}

BOOL UiIsListTextSelected(HWND dialog, int id, const char* text) {
    const u16 found = UiFindListText(dialog, id, text);
    // LB_GETSEL gives a positive value only for a selected item: 0 means not selected and LB_ERR
    // is negative.
    return found != kUiNone && Send(dialog, id, LB_GETSEL, found) > 0;
}

// ---- Busy superclass ----

void UiRegisterBusyClass(HINSTANCE instance, const char* baseClass, const char* newClass) {
    WNDCLASSA wc;
    if (GetClassInfoA(instance, newClass, &wc)) return;
    if (gBusyBaseProc) return;  // one busy superclass only: it keeps one base procedure
    if (!GetClassInfoA(instance, baseClass, &wc)) return;
    // Saved now because the next lines turn wc into the new class. The style and the extra byte
    // counts stay the base's, so its procedure finds the window bytes it expects.
    const WNDPROC base = wc.lpfnWndProc;
    wc.style &= ~UINT(CS_GLOBALCLASS);
    wc.lpfnWndProc = UiBusyClassProc;
    wc.hInstance = instance;
    wc.lpszClassName = newClass;
    // Recorded only on success, so a failed registration leaves the place free for a later call.
    if (RegisterClassA(&wc)) gBusyBaseProc = base;
}

LRESULT CALLBACK UiBusyClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // TRUE tells Windows that the message has been dealt with, so the cursor stays as it is.
    if (message == WM_SETCURSOR && gUiBusyFlag) return TRUE;
    return CallWindowProcA(gBusyBaseProc, window, message, wParam, lParam);
}
