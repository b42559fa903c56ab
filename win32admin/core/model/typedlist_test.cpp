// Typed-name lists in real owner-drawn list boxes under Wine: each item
// painted into a DIB section and compared with the same parts drawn
// directly where the layout rules put them (columns measured here from the
// captions' own texts), the draw actions, the measured height, long items,
// and a screenshot of both lists.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/typedlistdraw.h"
#include "testing/attrlists_test_ids.h"
#include "testing/dib_canvas.h"
#include "testing/guiharness/guiharness.h"

namespace {

// Checks typed-name drawing by painting the same item twice, once through TypedListDrawItem and
// once with plain GDI calls, and comparing the pixels. ListsProc hosts the list boxes and passes
// their draw and measure messages on, which is what the screenshot relies on. The pixel tests skip
// those messages: they build a DRAWITEMSTRUCT that names the real list but points at a Canvas, so
// the text comes from the list and the output lands in memory. Expected column widths are measured
// from the caption texts written out here, not from the code under test.
INT_PTR CALLBACK ListsProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_DRAWITEM:
            TypedListDrawItem(dialog, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_MEASUREITEM: {
            auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            TypedListMeasureItem(GetDlgItem(dialog, int(m->CtlID)), m);
            return TRUE;
        }
    }
    return FALSE;
}

// The captions as the string table holds them, written out here.
const char* const kOtherCaptions[] = {"User",      "Group",      "Native",  "Domain User",    "Domain Group",
                                      "Host User", "Host Group", "SecurID", "SecurID Prefix", "SecurID Suffix",
                                      "UNIX User", "UNIX Group", "TACACS+", "TACACS+ Prefix", "TACACS+ Suffix"};
const char* const kPoolCaptions[] = {"IP", "IPX"};

// A drawing surface set up with the list's font and fixed black on white, so two canvases given
// the same calls end with the same pixels. The font belongs to the list box and is only borrowed.
struct Canvas : DibCanvas {
    static constexpr int kW = 300, kH = 20;
    HGDIOBJ oldFont = nullptr;
    explicit Canvas(HFONT font) : DibCanvas(kW, kH) {
        oldFont = SelectObject(dc, font);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
    }
    // Runs before the base destructor, so the borrowed font is out of the DC before the base part
    // goes away.
    ~Canvas() { SelectObject(dc, oldFont); }
    // Empty when both hold the same pixels, else where they first differ.
    std::string Differs(const Canvas& other) const {
        // GDI may batch its calls; without the flush the pixels read below could miss the latest
        // drawing.
        GdiFlush();
        for (int i = 0; i < kW * kH; ++i)
            if (pixels[i] != other.pixels[i])
                return "first difference at (" + std::to_string(i % kW) + "," + std::to_string(i / kW) + ")";
        return "";
    }
    bool Untouched() const {
        GdiFlush();
        for (int i = 0; i < kW * kH; ++i)
            if (pixels[i] != kUntouched) return false;
        return true;
    }
    int Width(const std::string& text) const {
        SIZE size;
        GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
        return size.cx;
    }
};

// Opens a fresh dialog for each test and keeps the list and its font at hand; the helpers draw an
// item both ways and compare.
struct TypedListTest : gui::GuiTest {
    HWND dialog = nullptr;
    HWND list = nullptr;
    HFONT font = nullptr;
    void SetUp() override {
        dialog = gui::OpenDialog(IDD_TYPED_LIST_FIXTURE, ListsProc);
        ASSERT_NE(dialog, nullptr);
        list = GetDlgItem(dialog, IDC_TYPED_LIST);
        font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
        // The canvases and the expected widths depend on this font, so a list without one stops
        // the test here.
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        DestroyWindow(dialog);
        gui::GuiTest::TearDown();
    }
    int Add(const std::string& text) {
        return int(SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    // hwndItem is the real list, from which the drawing code fetches the text, while hDC is the
    // canvas. index need not exist in the list.
    static DRAWITEMSTRUCT Item(const Canvas& c, HWND control, int index, UINT state, UINT action = ODA_DRAWENTIRE) {
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_LISTBOX;
        d.CtlID = IDC_TYPED_LIST;
        d.itemID = UINT(index);
        d.itemAction = action;
        d.itemState = state;
        d.hwndItem = control;
        d.hDC = c.dc;
        d.rcItem = {0, 0, Canvas::kW, Canvas::kH};
        return d;
    }
    // The item as the rules say it looks: the ANSI name at x = 2, the
    // caption " (...)" from the column's left edge, the column as wide as
    // the widest drawn caption of its kind.
    void DrawExpected(const Canvas& c, const std::string& oemName, const char* caption, bool pool, UINT state) {
        RECT r = {0, 0, Canvas::kW, Canvas::kH};
        std::string ansi = oemName;
        // Converts in place, which the ANSI form of this call allows; the count is passed, so no
        // terminator is involved.
        OemToCharBuffA(ansi.data(), ansi.data(), DWORD(ansi.size()));
        // ETO_OPAQUE fills the whole rectangle even when the name is short, so the background
        // matches too.
        ExtTextOutA(c.dc, 2, 0, ETO_OPAQUE | ETO_CLIPPED, &r, ansi.data(), UINT(ansi.size()), nullptr);
        if (caption) {
            int widest = 0;
            for (const char* t : pool ? std::vector<const char*>(kPoolCaptions, kPoolCaptions + 2)
                                      : std::vector<const char*>(kOtherCaptions, kOtherCaptions + 15))
                widest = std::max(widest, c.Width(std::string(" (") + t + ")"));
            RECT column = r;
            column.left = r.right - widest;
            const std::string text = std::string(" (") + caption + ")";
            ExtTextOutA(c.dc, column.left, 0, ETO_OPAQUE | ETO_CLIPPED, &column, text.data(), UINT(text.size()),
                        nullptr);
        }
        // Both marks work on the pixels already there, so they must follow the text; an opaque
        // fill after them would wipe them out.
        if (state & ODS_SELECTED) InvertRect(c.dc, &r);
        if (state & ODS_FOCUS) DrawFocusRect(c.dc, &r);
    }
    void ExpectItem(const std::string& text, const std::string& name, const char* caption, bool pool, UINT state,
                    const char* what) {
        // Empties the list so that the new item gets index 0, the one drawn below.
        SendMessageA(list, LB_RESETCONTENT, 0, 0);
        ASSERT_EQ(Add(text), 0) << what;
        Canvas drawn(font), expected(font);
        DRAWITEMSTRUCT d = Item(drawn, list, 0, state);
        TypedListDrawItem(dialog, &d);
        DrawExpected(expected, name, caption, pool, state);
        EXPECT_EQ(drawn.Differs(expected), "") << what;
        // Two blank canvases would compare equal, so this makes sure something was really drawn.
        EXPECT_FALSE(drawn.Untouched()) << what;
    }
};

TEST_F(TypedListTest, ItemsAreDrawnAsNameAndCaptionColumn) {
    ExpectItem("SMITH\tK", "SMITH", "Domain User", false, 0, "a domain user");
    ExpectItem("DIALUP\tR", "DIALUP", "IP", true, 0, "a pool: the narrower pool column");
    ExpectItem("NETS\tS", "NETS", "IPX", true, ODS_SELECTED, "an IPX pool, selected");
    // F has no caption row, so it takes the default caption and the wider, non-pool column.
    ExpectItem("ODD\tF", "ODD", "Group", false, 0, "an unlisted letter");
    // The length is 5 and text[3] is C, not a TAB, so the TAB at position 1 stays part of the
    // name.
    ExpectItem("A\tBCD", "A\tBCD", nullptr, false, 0, "a TAB elsewhere: the whole text");
    // The byte \x81 lies outside ASCII, so the OEM conversion matters here; with both state bits
    // set, the inversion and the focus frame are combined.
    ExpectItem("Gr\x81n\tE", "Gr\x81n", "Native", false, ODS_SELECTED | ODS_FOCUS, "an OEM name, focused");
    // The name runs on beneath the caption column, so this also checks that the caption's opaque
    // fill covers it.
    const std::string longName(300, 'w');
    ExpectItem(longName + "\tT", longName, "UNIX User", false, 0, "a name longer than any fixed buffer");
}

TEST_F(TypedListTest, AOneCharacterItemDrawsNothingAtAll) {
    ASSERT_EQ(Add("X"), 0);
    Canvas c(font);
    DRAWITEMSTRUCT d = Item(c, list, 0, ODS_SELECTED | ODS_FOCUS);
    TypedListDrawItem(dialog, &d);
    EXPECT_TRUE(c.Untouched()) << "not even the selection";
    // The list answers LB_ERR for this index, which the drawing code turns into an empty text and
    // so into no drawing.
    d.itemID = 5;  // no such item
    TypedListDrawItem(dialog, &d);
    EXPECT_TRUE(c.Untouched());
}

TEST_F(TypedListTest, SelectAndFocusActionsInvertAndFrame) {
    ASSERT_EQ(Add("SMITH\tK"), 0);
    Canvas drawn(font), expected(font);
    RECT r = {0, 0, Canvas::kW, Canvas::kH};
    // The canvas starts without the item's text, so any text drawn for ODA_SELECT would show up as
    // a difference.
    DRAWITEMSTRUCT d = Item(drawn, list, 0, ODS_SELECTED, ODA_SELECT);
    TypedListDrawItem(dialog, &d);
    InvertRect(expected.dc, &r);
    EXPECT_EQ(drawn.Differs(expected), "") << "ODA_SELECT inverts the rectangle only";
    // Both canvases keep the earlier inversion, so each step is compared on top of the one before.
    d.itemAction = ODA_FOCUS;
    TypedListDrawItem(dialog, &d);
    DrawFocusRect(expected.dc, &r);
    EXPECT_EQ(drawn.Differs(expected), "") << "ODA_FOCUS draws the focus rectangle";
    d.itemAction = 0x80;
    TypedListDrawItem(dialog, &d);
    EXPECT_EQ(drawn.Differs(expected), "") << "other actions draw nothing";
}

TEST_F(TypedListTest, TheItemHeightIsTheFontsHeightAndLeading) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // The list's font must be out of the DC before the DC is released.
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    MEASUREITEMSTRUCT m = {};
    m.CtlType = ODT_LISTBOX;
    TypedListMeasureItem(list, &m);
    EXPECT_EQ(m.itemHeight, UINT(tm.tmHeight + tm.tmExternalLeading));

    // Before the list has a font (WM_MEASUREITEM comes before WM_SETFONT):
    // the system font's height.
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(GetTextMetricsA(screen, &tm));
    ReleaseDC(nullptr, screen);
    MEASUREITEMSTRUCT early = {};
    // A null list stands for the moment before a font is known; the result is compared with the
    // metrics of an untouched screen DC.
    TypedListMeasureItem(nullptr, &early);
    EXPECT_EQ(early.itemHeight, UINT(tm.tmHeight + tm.tmExternalLeading));
}

TEST_F(TypedListTest, AddItemAppendsTheTypeLetter) {
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Type 1 gives B and type 3 gives D. ADMINS also sorts before BOB, so the expected indexes
    // hold whether or not the list sorts.
    EXPECT_EQ(TypedListAddItem(dialog, IDC_TYPED_LIST, "ADMINS", 1), 0);
    EXPECT_EQ(TypedListAddItem(dialog, IDC_TYPED_LIST, "BOB", 3), 1);
    SendMessageA(list, LB_SETITEMDATA, 0, 7);
    // 4 and -1 lie just outside the accepted range 0 to 3; the count of 2 below shows that neither
    // left an item behind.
    EXPECT_EQ(TypedListAddItem(dialog, IDC_TYPED_LIST, "X", 4), LB_ERR);
    EXPECT_EQ(TypedListAddItem(dialog, IDC_TYPED_LIST, "X", -1), LB_ERR);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    char text[32];
    SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "ADMINS\tB");
    SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "BOB\tD");
    EXPECT_EQ(SendMessageA(list, LB_GETITEMDATA, 1, 0), 0);
}

TEST_F(TypedListTest, ScreenshotOfBothLists) {
    // PLAIN NAME has no TAB and so appears without a caption; the single X in the wide list leaves
    // its row undrawn.
    for (const char* t : {"SMITH\tK", "DOMAIN-ADMINS\tL", "ALICE\tE", "WORKSTATION\\GUEST\tM", "DAVE\tO", "erin\tT",
                          "** BROKEN\tE", "PLAIN NAME"})
        Add(t);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    HWND wide = GetDlgItem(dialog, IDC_TYPED_LIST_WIDE);
    for (const char* t : {"DIALUP-POOL\tR", "VPN-POOL\tR", "IPX-NETS\tS", "NDS-USER\tA", "NDS-GROUP\tB", "X"})
        SendMessageA(wide, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    SendMessageA(wide, LB_SETSEL, TRUE, 1);
    SetFocus(list);
    InvalidateRect(dialog, nullptr, TRUE);
    // Lets the pending paint messages reach ListsProc, so the items are drawn before the picture
    // is taken.
    gui::Pump();
    EXPECT_TRUE(gui::SaveScreenshot(dialog, "typed_name_lists"));
}

}  // namespace
