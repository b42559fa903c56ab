// The control helpers in a real dialog under Wine: combo and list access by
// text with the 0xFFFF / 0xFFFE convention, the delete rules, the bounded
// selection list, the three looks of a bitmap button and the owner-drawn
// combo item probed pixel by pixel, and the busy superclass.
#include <cstring>
#include <string>
#include <vector>

#include "base/globalblock.h"
#include "testing/ctlhelp_fixture.h"
#include "testing/dib_canvas.h"

namespace {

using S = std::vector<std::string>;

TEST_F(CtlDialog, ComboTextFollowsTheResultConvention) {
    // The literal's own closing NUL follows the written one and makes the double NUL that ends the
    // list.
    ASSERT_EQ(UiFillComboFromList(dialog, IDC_CTL_COMBO, "Alpha\0beta\0Gamma\0"), 3);
    char buffer[16] = "stale";
    // The same state has two results: without a buffer the missing index, 0xFFFF, and with one the
    // missing text, 0xFFFE.
    EXPECT_EQ(UiGetComboText(dialog, IDC_CTL_COMBO, nullptr, 0), kUiNone) << "nothing selected, no buffer";
    EXPECT_EQ(UiGetComboText(dialog, IDC_CTL_COMBO, buffer, sizeof buffer), kUiNoText);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(UiSelectComboText(dialog, IDC_CTL_COMBO, "BETA"), 1) << "case ignored";
    EXPECT_EQ(Send(IDC_CTL_COMBO, CB_GETCURSEL), 1);
    // "beta" has 4 characters: size 4 lacks room for the NUL, 5 fits exactly and 16 leaves room.
    struct Case {
        u16 size;
        u16 result;
        const char* text;
    } cases[] = {{4, kUiNoText, ""}, {5, 1, "beta"}, {16, 1, "beta"}};
    for (const Case& c : cases) {
        // Filled again for each size, so that a text left by the case before cannot pass for a
        // fresh one.
        std::strcpy(buffer, "stale");
        EXPECT_EQ(UiGetComboText(dialog, IDC_CTL_COMBO, buffer, c.size), c.result) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
    }
    std::strcpy(buffer, "stale");
    EXPECT_EQ(UiGetComboText(dialog, IDC_CTL_COMBO, buffer, 0), kUiNoText);
    EXPECT_STREQ(buffer, "stale") << "size 0 leaves the buffer alone";
    EXPECT_EQ(UiGetComboText(dialog, IDC_CTL_COMBO, nullptr, 0), 1);

    EXPECT_EQ(UiSelectComboText(dialog, IDC_CTL_COMBO, "delta"), kUiNone);
    EXPECT_EQ(Send(IDC_CTL_COMBO, CB_GETCURSEL), CB_ERR) << "not found clears the selection";
    // Selects an item first, so that the NULL call has a selection to clear.
    UiSelectComboText(dialog, IDC_CTL_COMBO, "gamma");
    EXPECT_EQ(UiSelectComboText(dialog, IDC_CTL_COMBO, nullptr), kUiNone);
    EXPECT_EQ(Send(IDC_CTL_COMBO, CB_GETCURSEL), CB_ERR);

    EXPECT_GE(UiAddComboText(dialog, IDC_CTL_COMBO, "Delta"), 0);
    // The items stand in the order they were added; sorted, Delta would come before Gamma.
    EXPECT_EQ(ListTexts(IDC_CTL_COMBO, true), (S{"Alpha", "beta", "Gamma", "Delta"}));
    // A result of 1 and a single text show that the four earlier items were removed first.
    EXPECT_EQ(UiFillComboFromList(dialog, IDC_CTL_COMBO, "one\0"), 1);
    EXPECT_EQ(ListTexts(IDC_CTL_COMBO, true), (S{"one"}));
    EXPECT_EQ(UiFillComboFromList(dialog, IDC_CTL_COMBO, nullptr), 0);
    // The first byte is already NUL, so the list holds no text.
    EXPECT_EQ(UiFillComboFromList(dialog, IDC_CTL_COMBO, "\0"), 0);
    EXPECT_TRUE(ListTexts(IDC_CTL_COMBO, true).empty());
}

TEST_F(CtlDialog, ListTextFindsAndAddsUniqueIgnoringCase) {
    FillList(IDC_CTL_LIST, {"Alpha", "beta"});
    EXPECT_EQ(UiFindListText(dialog, IDC_CTL_LIST, "BETA"), 1);
    EXPECT_EQ(UiFindListText(dialog, IDC_CTL_LIST, "bet"), kUiNone) << "whole text only";
    EXPECT_EQ(UiAddListTextUnique(dialog, IDC_CTL_LIST, "ALPHA"), kUiNone);
    // Index 2 is the place after the two items already there.
    EXPECT_EQ(UiAddListTextUnique(dialog, IDC_CTL_LIST, "Gamma"), 2);
    EXPECT_EQ(UiAddListText(dialog, IDC_CTL_LIST, "alpha"), 3) << "the plain add takes duplicates";
    EXPECT_EQ(ListTexts(IDC_CTL_LIST), (S{"Alpha", "beta", "Gamma", "alpha"}));
    char buffer[8] = "stale";
    EXPECT_EQ(UiGetListText(dialog, IDC_CTL_LIST, buffer, sizeof buffer), kUiNoText);
    // "Gamma" has 5 characters, so the next checks refuse size 5 and accept size 6.
    Send(IDC_CTL_LIST, LB_SETCURSEL, 2);
    EXPECT_EQ(UiGetListText(dialog, IDC_CTL_LIST, buffer, 5), kUiNoText) << "size equal to the length";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(UiGetListText(dialog, IDC_CTL_LIST, buffer, 6), 2);
    EXPECT_STREQ(buffer, "Gamma");
    EXPECT_EQ(UiGetListText(dialog, IDC_CTL_LIST, nullptr, 0), 2);
}

TEST_F(CtlDialog, DeleteListTextSelectionRules) {
    // Each row gives the selection before the call, the text to delete (NULL for the selected
    // item), the expected result and the texts and selection left.
    struct Case {
        const char* what;
        int selected;  // -1 none
        const char* text;
        u16 result;
        S left;
        int selectedAfter;
    } cases[] = {
        {"selected last item", 3, nullptr, 3, {"A", "B", "C"}, 2},
        {"an item above the selection", 2, "a", 3, {"B", "C", "D"}, 2},
        {"an item below the selection", 0, "C", 3, {"A", "B", "D"}, 0},
        {"nothing selected, no text", -1, nullptr, kUiNone, {"A", "B", "C", "D"}, -1},
        {"nothing selected, text found", -1, "b", 3, {"A", "C", "D"}, 2},
        {"text not found", 1, "E", kUiNone, {"A", "B", "C", "D"}, 1},
    };
    for (const Case& c : cases) {
        // Every row needs the four items again, since the call may delete one and move the
        // selection.
        FillList(IDC_CTL_LIST, {"A", "B", "C", "D"});
        // The rows with -1 clear the selection through this same message.
        Send(IDC_CTL_LIST, LB_SETCURSEL, WPARAM(c.selected));
        EXPECT_EQ(UiDeleteListText(dialog, IDC_CTL_LIST, c.text), c.result) << c.what;
        EXPECT_EQ(ListTexts(IDC_CTL_LIST), c.left) << c.what;
        EXPECT_EQ(Send(IDC_CTL_LIST, LB_GETCURSEL), c.selectedAfter) << c.what;
    }
    // Deleting the only item leaves count 0; there is no last item to select, so the selection
    // must end up cleared.
    FillList(IDC_CTL_LIST, {"only"});
    Send(IDC_CTL_LIST, LB_SETCURSEL, 0);
    EXPECT_EQ(UiDeleteListText(dialog, IDC_CTL_LIST, nullptr), 0);
    EXPECT_EQ(Send(IDC_CTL_LIST, LB_GETCURSEL), LB_ERR);
}

TEST_F(CtlDialog, SelectionListStopsBelow32768Bytes) {
    std::vector<std::string> texts;
    Send(IDC_CTL_MULTI, LB_RESETCONTENT);
    for (int i = 0; i < 140; ++i) {
        // The numbers run from T100 to T239, all of three digits, so the order of adding is also
        // the sorted order and no two texts are equal.
        std::string t = "T" + std::to_string(100 + i);
        // Each text takes 251 bytes with its NUL, which makes the place where the list must stop
        // easy to work out.
        t.resize(250, 'x');
        texts.push_back(t);
        Send(IDC_CTL_MULTI, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    }
    u16 count = 0;
    // count is 0 before this call as well; the empty but allocated list is what tells "nothing
    // selected" from a failure.
    char* list = UiGetListSelectionList(dialog, IDC_CTL_MULTI, &count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list[0], '\0') << "nothing selected: an empty list";
    GlobalBlockFree(list);

    UiSelectAllListItems(dialog, IDC_CTL_MULTI, TRUE);
    EXPECT_EQ(Send(IDC_CTL_MULTI, LB_GETSELCOUNT), 140);
    list = UiGetListSelectionList(dialog, IDC_CTL_MULTI, &count);
    ASSERT_NE(list, nullptr);
    // 130 texts of 251 bytes take 32,630; the 131st would pass 32,768.
    EXPECT_EQ(count, 130);
    // Walks the list as a caller would, stepping over each text and its NUL. After 130 texts at is
    // 32,630, where the closing NUL must stand.
    size_t at = 0;
    for (int i = 0; i < 130; ++i) {
        EXPECT_EQ(std::string(list + at), texts[i]);
        at += texts[i].size() + 1;
    }
    EXPECT_EQ(list[at], '\0');
    // GlobalSize wants the block's handle, and the list is a pointer into the block.
    EXPECT_LE(GlobalSize(GlobalHandle(list)), 32768u);
    GlobalBlockFree(list);
    EXPECT_EQ(UiGetListSelectionList(dialog, IDC_CTL_MULTI, nullptr) != nullptr, true);

    UiSelectAllListItems(dialog, IDC_CTL_MULTI, FALSE);
    EXPECT_EQ(Send(IDC_CTL_MULTI, LB_GETSELCOUNT), 0);
    // LB_SETSEL takes the state first and the item's index second, so this selects item 5 alone.
    Send(IDC_CTL_MULTI, LB_SETSEL, TRUE, 5);
    EXPECT_TRUE(UiIsListTextSelected(dialog, IDC_CTL_MULTI, texts[5].c_str()));
    EXPECT_FALSE(UiIsListTextSelected(dialog, IDC_CTL_MULTI, texts[6].c_str()));
    EXPECT_FALSE(UiIsListTextSelected(dialog, IDC_CTL_MULTI, "absent"));

    // With no items the last index would be -1, so the helper has to stop before it sends a range.
    Send(IDC_CTL_MULTI, LB_RESETCONTENT);
    UiSelectAllListItems(dialog, IDC_CTL_MULTI, TRUE);  // an empty list: nothing happens
    EXPECT_EQ(Send(IDC_CTL_MULTI, LB_GETSELCOUNT), 0);
    // LB_GETSELCOUNT fails on a single-selection box even with an item selected, and the helper
    // passes that on as NULL.
    FillList(IDC_CTL_LIST, {"single"});
    Send(IDC_CTL_LIST, LB_SETCURSEL, 0);
    EXPECT_EQ(UiGetListSelectionList(dialog, IDC_CTL_LIST, &count), nullptr) << "no multiple selection";
}

// ---- Painting, probed in a 32-bit DIB section ----

struct Canvas : DibCanvas {
    // The probe coordinates below are worked out from this size: the last column is 39 and the
    // last row 29.
    static constexpr int kW = 40, kH = 30;
    Canvas() : DibCanvas(kW, kH) {}
    // Describes an item that covers the whole canvas. CtlID and itemID stay 0, so a combo box test
    // has to set them itself.
    DRAWITEMSTRUCT Item(UINT state, UINT action = ODA_DRAWENTIRE) const {
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_BUTTON;
        d.itemAction = action;
        d.itemState = state;
        d.hDC = dc;
        d.rcItem = {0, 0, kW, kH};
        return d;
    }
};

// What a probe expects where painting must not have reached.
const COLORREF kMagenta = RGB(0xFF, 0x00, 0xFF);

// COLOR_* indexes start at 0, which leaves the negative numbers free for the two special cases.
struct Probe {
    int x, y;
    int color;  // a COLOR_* index, or -1 black, -2 untouched
};

// System colours are looked up at run time, as the painting code does, so the probes hold under
// any colour scheme that keeps the compared colours apart.
COLORREF Expected(int color) {
    return color == -1 ? RGB(0, 0, 0) : color == -2 ? kMagenta : GetSysColor(color);
}

// The checks do not stop at the first failure, so one run shows each wrong pixel with its look and
// position.
void ExpectProbes(const Canvas& c, const char* look, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(c.At(p.x, p.y), Expected(p.color)) << look << " at (" << p.x << "," << p.y << ")";
}

TEST_F(CtlDialog, BitmapButtonLooksPaintTheirInsetsFramesAndShadows) {
    ASSERT_NE(up, nullptr) << "UPARROW loaded";
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(missing, nullptr) << "a missing bitmap stays NULL";
    // Starts with a bitmap in place, to reach the early return of UiLoadButtonBitmap.
    HBITMAP again = up;
    EXPECT_EQ(UiLoadButtonBitmap(GetModuleHandleA(nullptr), GetDlgItem(dialog, IDC_CTL_UP), &again), 1);
    EXPECT_EQ(again, up) << "nothing done when it is there";
    HBITMAP none = nullptr;
    EXPECT_EQ(UiLoadButtonBitmap(GetModuleHandleA(nullptr), GetDlgItem(dialog, IDC_CTL_NOBITMAP), &none), 0);

    // UPARROW is 11 x 6, centred at (14, 12): its tip at (19, 12), its base
    // the row y = 17; the pixel left of the tip is background.
    const int kBtnFace = COLOR_BTNFACE, kHigh = COLOR_BTNHIGHLIGHT, kShadow = COLOR_BTNSHADOW,
              kText = COLOR_BTNTEXT, kBlack = -1, kNone = -2;
    {
        // Each look gets a canvas of its own, so that no pixel of an earlier look can satisfy a
        // probe.
        Canvas c;
        DRAWITEMSTRUCT d = c.Item(0);
        UiDrawBitmapButton(&d, up);
        // The frame is one pixel wide with open corners, the highlight fills pixels 1 and 2, and
        // the face starts at 3. The shadow's outer row 28 starts at x = 1 but its inner row 27
        // only at x = 2, so (1,27) still shows the highlight.
        ExpectProbes(c, "normal",
                     {{0, 0, kNone}, {39, 29, kNone}, {5, 0, kBlack}, {0, 5, kBlack}, {39, 5, kBlack}, {5, 29, kBlack},
                      {1, 1, kHigh}, {2, 2, kHigh}, {3, 3, kBtnFace}, {1, 28, kShadow}, {36, 28, kShadow},
                      {1, 27, kHigh}, {2, 27, kShadow}, {38, 1, kShadow}, {37, 1, kHigh}, {37, 2, kShadow},
                      {19, 12, kText}, {18, 12, kBtnFace}, {14, 17, kText}, {24, 17, kText}, {13, 17, kBtnFace}});
    }
    {
        Canvas c;
        DRAWITEMSTRUCT d = c.Item(ODS_FOCUS);
        UiDrawBitmapButton(&d, up);
        // Everything moves in by one pixel against the normal look: black reaches pixel 1, the
        // highlight takes 2 and 3, and the face starts at 4. The inner shadow row 26 starts at x =
        // 3, so (2,26) keeps the highlight.
        ExpectProbes(c, "focused",
                     {{0, 0, kNone}, {1, 5, kBlack}, {5, 1, kBlack}, {38, 5, kBlack}, {5, 28, kBlack}, {2, 2, kHigh},
                      {3, 3, kHigh}, {4, 4, kBtnFace}, {2, 27, kShadow}, {2, 26, kHigh}, {3, 26, kShadow},
                      {37, 2, kShadow}, {36, 2, kHigh}, {36, 3, kShadow}, {19, 12, kText}});
        // The focus rectangle runs round the bitmap (a dotted XOR line).
        int changed = 0;
        // Covers the bitmap's 11 columns, 14 to 24. The arrow itself gives only face or text
        // colour in this row, so a third colour must come from the focus rectangle.
        for (int x = 14; x < 25; ++x) changed += c.At(x, 12) != Expected(kBtnFace) && c.At(x, 12) != Expected(kText);
        EXPECT_GT(changed, 0) << "focus rectangle on the bitmap's top row";
    }
    {
        Canvas c;
        DRAWITEMSTRUCT d = c.Item(ODS_SELECTED);
        UiDrawBitmapButton(&d, up);
        // The bitmap moves by one pixel each way: its tip from (19,12) to (20,13), the end of its
        // base from (24,17) to (25,18). The shadow lies at the top and left only, so the face
        // reaches (37,27).
        ExpectProbes(c, "selected",
                     {{0, 0, kNone}, {1, 5, kBlack}, {5, 28, kBlack}, {2, 2, kShadow}, {20, 2, kShadow},
                      {2, 20, kShadow}, {3, 3, kBtnFace}, {37, 27, kBtnFace}, {20, 13, kText}, {19, 12, kBtnFace},
                      {25, 18, kText}});
    }
    {
        Canvas c;
        DRAWITEMSTRUCT d = c.Item(ODS_DISABLED);
        UiDrawBitmapButton(&d, down);
        // This arrow has its base in row 12 and its tip in row 17, the reverse of the other, and
        // its pixels take the grey of disabled text.
        ExpectProbes(c, "disabled", {{19, 17, COLOR_GRAYTEXT}, {14, 12, COLOR_GRAYTEXT}, {14, 17, kBtnFace}});
    }
    {
        Canvas c;
        DRAWITEMSTRUCT d = c.Item(0);
        UiDrawBitmapButton(&d, nullptr);
        ExpectProbes(c, "no bitmap", {{5, 0, kNone}, {20, 15, kNone}});
        // A handle that is not NULL but names no bitmap gets past the first check; only CopyBitmap
        // gives up, so the frame and the face are painted without an arrow.
        UiDrawBitmapButton(&d, reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x7777)));
        ExpectProbes(c, "unreadable bitmap", {{5, 0, kBlack}, {3, 3, kBtnFace}, {19, 12, kBtnFace}});
    }
}

TEST_F(CtlDialog, ScreenshotOfTheFilledControls) {
    UiFillComboFromList(dialog, IDC_CTL_COMBO, "Alpha\0beta\0Gamma\0");
    UiSelectComboText(dialog, IDC_CTL_COMBO, "BETA");
    FillList(IDC_CTL_LIST, {"A", "B", "C", "D"});
    Send(IDC_CTL_LIST, LB_SETCURSEL, 3);
    // Deletes the selected "D", after which the selection moves to "C", now the last item.
    UiDeleteListText(dialog, IDC_CTL_LIST, nullptr);
    FillList(IDC_CTL_MULTI, {"one", "two", "three", "four"});
    UiSelectAllListItems(dialog, IDC_CTL_MULTI, TRUE);
    // Clears the second item so that the picture shows selected and unselected items together.
    Send(IDC_CTL_MULTI, LB_SETSEL, FALSE, 1);
    Send(IDC_CTL_OEMCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Gr\x81n (OEM)"));
    Send(IDC_CTL_OEMCOMBO, CB_SETCURSEL, 0);
    SetFocus(GetDlgItem(dialog, IDC_CTL_UP));
    InvalidateRect(dialog, nullptr, TRUE);
    // Lets the repaint asked for above take place before the picture is taken.
    gui::Pump();
    EXPECT_TRUE(gui::SaveScreenshot(dialog, "ctlhelp_dialog"));
}

TEST_F(CtlDialog, ComboItemsAreDrawnInTheAnsiCodePageWhateverTheirLength) {
    // 404 characters, far wider than the 40-pixel canvas, so clipping is exercised along with the
    // length.
    const std::string oem = "Gr\x81n-" + std::string(400, 'w');  // OEM 0x81 is u-umlaut
    Send(IDC_CTL_OEMCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(oem.c_str()));
    Send(IDC_CTL_OEMCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Plain"));
    Send(IDC_CTL_OEMCOMBO, CB_SETCURSEL, 0);

    // What the item must look like: the converted text, black on white,
    // clipped to the item, from x = 2.
    std::string ansi = oem;
    OemToCharBuffA(ansi.data(), ansi.data(), DWORD(ansi.size()));
    // Makes sure that the conversion changes this byte; otherwise text drawn without conversion
    // would give the same picture.
    EXPECT_EQ(u8(ansi[2]), 0xFC);
    Canvas expect, drawn;
    RECT r = {0, 0, Canvas::kW, Canvas::kH};
    SetTextColor(expect.dc, RGB(0, 0, 0));
    SetBkColor(expect.dc, RGB(255, 255, 255));
    // The item's left edge is 0, which UiDrawComboItem raises to 2.
    ExtTextOutA(expect.dc, 2, 0, ETO_OPAQUE | ETO_CLIPPED, &r, ansi.c_str(), UINT(ansi.size()), nullptr);
    // The item below is drawn with ODS_SELECTED, so the expected picture is inverted as well.
    InvertRect(expect.dc, &r);

    DRAWITEMSTRUCT d = drawn.Item(ODS_SELECTED);
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = IDC_CTL_OEMCOMBO;
    d.itemID = 0;
    UiDrawComboItem(dialog, &d);
    // GDI may hold drawing calls back in a batch; the pixels are read straight from memory and
    // need them finished.
    GdiFlush();
    EXPECT_EQ(std::memcmp(expect.pixels, drawn.pixels, Canvas::kW * Canvas::kH * 4), 0)
        << "same pixels as the converted text drawn directly";

    Canvas empty;
    d = empty.Item(0);
    d.CtlID = IDC_CTL_OEMCOMBO;
    // The item number Windows gives for an empty combo box.
    d.itemID = UINT(-1);
    UiDrawComboItem(dialog, &d);
    EXPECT_EQ(empty.At(20, 15), RGB(255, 255, 255)) << "no item: an empty white line";
    // Goes on with the canvas just painted white: one inversion turns it black, with no text drawn
    // again.
    d.itemAction = ODA_SELECT;
    UiDrawComboItem(dialog, &d);
    EXPECT_EQ(empty.At(20, 15), RGB(0, 0, 0)) << "selection change inverts";
    // None of the three ODA_* actions, so the black of the step before must remain.
    d.itemAction = 0x80;
    UiDrawComboItem(dialog, &d);
    EXPECT_EQ(empty.At(20, 15), RGB(0, 0, 0)) << "other actions draw nothing";
}

// ---- The busy superclass over a counting global base class ----

int gBaseCursorMessages, gBaseOther;

// Counts the message and then answers 7 or 9, values that tell this procedure's reply from the
// superclass's TRUE.
LRESULT CALLBACK FakeGridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR) return ++gBaseCursorMessages, 7;
    if (message == WM_USER + 9) return ++gBaseOther, 9;
    return DefWindowProcA(window, message, wParam, lParam);
}

// The steps build on each other, and UiRegisterBusyClass does not let go of its base procedure
// once set, so no other test in the same process may register a busy superclass first.
TEST(BusyClass, IgnoresSetCursorWhileBusyAndForwardsEverythingElse) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Comes before the real registration to show that a failed call does not use up the one place.
    UiRegisterBusyClass(instance, "CorvaneNoSuchBase", "CorvaneBusyGrid");
    WNDCLASSA wc;
    EXPECT_FALSE(GetClassInfoA(instance, "CorvaneBusyGrid", &wc)) << "an unknown base class registers nothing";

    WNDCLASSA base = {};
    // Two styles, so that the checks can see one removed and the other copied.
    base.style = CS_GLOBALCLASS | CS_DBLCLKS;
    base.lpfnWndProc = FakeGridProc;
    base.hInstance = instance;
    base.lpszClassName = "CorvaneFakeGrid";
    ASSERT_TRUE(RegisterClassA(&base));
    UiRegisterBusyClass(instance, "CorvaneFakeGrid", "CorvaneBusyGrid");
    ASSERT_TRUE(GetClassInfoA(instance, "CorvaneBusyGrid", &wc));
    EXPECT_EQ(wc.style & CS_GLOBALCLASS, 0u);
    EXPECT_NE(wc.style & CS_DBLCLKS, 0u);

    HWND w = CreateWindowA("CorvaneBusyGrid", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(w, nullptr);
    gUiBusyFlag = FALSE;
    EXPECT_EQ(SendMessageA(w, WM_SETCURSOR, WPARAM(w), 0), 7);
    EXPECT_EQ(gBaseCursorMessages, 1);
    gUiBusyFlag = TRUE;
    // The answer is TRUE and not 7, so it came from the superclass itself.
    EXPECT_EQ(SendMessageA(w, WM_SETCURSOR, WPARAM(w), 0), TRUE);
    EXPECT_EQ(gBaseCursorMessages, 1) << "kept from the base class while busy";
    EXPECT_EQ(SendMessageA(w, WM_USER + 9, 0, 0), 9);
    EXPECT_EQ(gBaseOther, 1);
    // The flag is global to the process, so it must not stay set for what follows.
    gUiBusyFlag = FALSE;

    // This call stops because the class name exists, the next one because a base procedure is
    // already recorded.
    UiRegisterBusyClass(instance, "CorvaneFakeGrid", "CorvaneBusyGrid");  // already there: nothing
    UiRegisterBusyClass(instance, "CorvaneFakeGrid", "CorvaneBusyTwo");
    EXPECT_FALSE(GetClassInfoA(instance, "CorvaneBusyTwo", &wc)) << "one busy superclass only";
    // The refused calls must not have disturbed the recorded base procedure: the first window
    // still gets its answer from there.
    EXPECT_EQ(SendMessageA(w, WM_SETCURSOR, WPARAM(w), 0), 7);
    EXPECT_EQ(gBaseCursorMessages, 2);
    DestroyWindow(w);
}

}  // namespace
