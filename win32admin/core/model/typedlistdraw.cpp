// Typed-name list items drawn in real list boxes (see typedlistdraw.h).
#include "model/typedlistdraw.h"

#include <string>
#include <vector>

#include "model/typedlist.h"
#include "ui/resstrings.h"

namespace {

// Draws typed-name items and adds them to a list box. For a full paint the text is fetched from
// the list, the caption columns are measured in the item's DC, TypedListLayoutItem decides the
// positions, and then name, caption, selection and focus go down in that order. Nothing is kept
// between calls, so a changed font or text takes effect at the next paint.
constexpr u32 kCaptionTextSize = 300;

i32 DrawnCaptionWidth(HDC dc, char letter) {
    char text[kCaptionTextSize];
    // One string at a time: ResLoadString keeps only eight results.
    TypedNameFormatCaption(text, sizeof text, ResLoadString(TypedNameCaptionId(letter)));
    // Stays zero if the measuring call fails, so such a letter cannot widen its column.
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return size.cx;
}

TypedColumnWidths MeasureColumns(HDC dc) {
    TypedColumnWidths widths = {0, 0};
    // Goes through the unlisted letters F to J as well; they measure the default caption. 22
    // letters feed the wide column, and R and S feed the pool column.
    for (char letter = 'A'; letter <= 'X'; ++letter) {
        const i32 w = DrawnCaptionWidth(dc, letter);
        i32& widest = TypedNameIsPoolLetter(letter) ? widths.pool : widths.other;
        if (w > widest) widest = w;
    }
    return widths;
}

// The item's whole text; empty when the list has no such item.
std::vector<char> ItemText(HWND list, UINT item) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, item, 0);
    if (length == LB_ERR || length < 0) return {};
    // One byte more than the length, for the terminator LB_GETTEXT writes; the resize below drops
    // it again, so size() is the character count.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    if (got == LB_ERR || got < 0 || got > length) return {};
    text.resize(static_cast<size_t>(got));
    return text;
}

}  // namespace

void TypedListPaintItem(HWND, const DRAWITEMSTRUCT* drawItem) {
    const std::vector<char> text = ItemText(drawItem->hwndItem, drawItem->itemID);
    HDC dc = drawItem->hDC;
    const RECT& rc = drawItem->rcItem;
    const TypedColumnWidths widths = MeasureColumns(dc);
    const TypedItemLayout layout =
        TypedListLayoutItem(text.data(), static_cast<u32>(text.size()), rc.left, rc.right, widths);
    if (!layout.draw) return;

    // The extra byte keeps the buffer non-empty even when the name is, as in "\tK".
    std::vector<char> name(layout.nameLength + 1, '\0');
    OemToCharBuffA(text.data(), name.data(), layout.nameLength);
    // The opaque fill covers the whole item, caption column included, so the name must be drawn
    // before the caption.
    ExtTextOutA(dc, layout.nameLeft, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rc, name.data(),
                static_cast<UINT>(layout.nameLength), nullptr);
    if (layout.hasCaption) {
        char caption[kCaptionTextSize];
        // Loaded only now because measuring has since run through 24 string loads; a pointer taken
        // before that would no longer hold this caption.
        TypedNameFormatCaption(caption, sizeof caption, ResLoadString(layout.captionId));
        RECT column = rc;
        column.left = layout.columnLeft;
        ExtTextOutA(dc, column.left, rc.top, ETO_OPAQUE | ETO_CLIPPED, &column, caption,
                    static_cast<UINT>(lstrlenA(caption)), nullptr);
    }
    if (drawItem->itemState & ODS_SELECTED) InvertRect(dc, &rc);
    if (drawItem->itemState & ODS_FOCUS) DrawFocusRect(dc, &rc);
}

void TypedListDrawItem(HWND dialog, const DRAWITEMSTRUCT* drawItem) {
    switch (drawItem->itemAction) {
        case ODA_DRAWENTIRE:
            TypedListPaintItem(dialog, drawItem);
            break;
        case ODA_SELECT:
            // Inverting twice restores the pixels, so the same call serves for selecting and
            // deselecting and the state bits are not consulted.
            InvertRect(drawItem->hDC, &drawItem->rcItem);
            break;
        case ODA_FOCUS:
            DrawFocusRect(drawItem->hDC, &drawItem->rcItem);
            break;
    }
}

int TypedListAddItem(HWND dialog, int listId, const char* name, int type) {
    if (!name || type < 0 || type > 3) return LB_ERR;
    const std::string text = std::string(name) + '\t' + static_cast<char>('A' + type);
    HWND list = GetDlgItem(dialog, listId);
    const LRESULT index = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // A full list reports LB_ERRSPACE; both failures become LB_ERR so that callers have one value
    // to test.
    if (index == LB_ERR || index == LB_ERRSPACE) return LB_ERR;
    SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(index), 0);
    return static_cast<int>(index);
}
