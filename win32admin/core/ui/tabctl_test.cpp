// The tab strip: private messages, notification, clicks and keys with empty
// tabs, hit testing, painting, and a strip over a page in a dialog.
#include "ui/tabctl.h"

#include "testing/guiharness/guiharness.h"
#include "testing/tabctl_test_ids.h"
#include "ui/subdlg.h"

namespace {

LRESULT Send(HWND strip, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(strip, message, wParam, lParam);
}

i32 RowHeightFor(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return (tm.tmHeight + tm.tmExternalLeading) * 3 / 2;
}

}  // namespace

class TabCtl : public gui::GuiTest {
protected:
    void SetUp() override {
        gui::RegisterControlClasses();
        parent = holder.Hwnd();
        // 402 pixels wide: area.left 0, area.right 401.
        strip = CreateWindowA("TabControl", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 8, 8, 402, 120, parent,
                              (HMENU)(UINT_PTR)1070, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(strip, nullptr);
        font = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
        Send(strip, WM_SETFONT, (WPARAM)font, 0);
        rowHeight = RowHeightFor(strip, font);
        holder.Clear();
    }
    // Tabs with the given texts; nullptr leaves a tab empty.
    void SetTabs(std::initializer_list<const char*> texts) {
        ASSERT_EQ(Send(strip, TabMsgSetCount, texts.size()), (LRESULT)texts.size());
        int i = 0;
        for (const char* text : texts) {
            if (text) {
                ASSERT_EQ(Send(strip, TabMsgSetText, i, (LPARAM)text), (LRESULT)texts.size());
            }
            ++i;
        }
    }
    void Click(int x, int y) { Send(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
    i32 Selection() { return (i32)Send(strip, TabMsgGetCurSel); }

    gui::RecordingWindow holder{"Tab strip parent", 420, 160};  // records the notifications
    HWND parent = nullptr, strip = nullptr;
    HFONT font = nullptr;
    i32 rowHeight = 0;
};

TEST_F(TabCtl, MessageTable) {
    EXPECT_EQ(Send(strip, TabMsgSetCount, 17), -1);
    EXPECT_EQ(Send(strip, TabMsgSetCount, (WPARAM)-1), -1);
    EXPECT_EQ(Send(strip, TabMsgSetCount, 16), 16);
    EXPECT_EQ(Send(strip, TabMsgSetCount, 3), 3);
    EXPECT_EQ(Send(strip, TabMsgSetText, 3, (LPARAM) "x"), -1);
    EXPECT_EQ(Send(strip, TabMsgSetText, (WPARAM)-1, (LPARAM) "x"), -1);
    EXPECT_EQ(Send(strip, TabMsgSetText, 0, 0), -1);  // no text to copy
    char text[] = "Check";
    EXPECT_EQ(Send(strip, TabMsgSetText, 0, (LPARAM)text), 3);
    text[0] = 'X';  // the strip keeps its own copy
    EXPECT_EQ(Send(strip, TabMsgSetText, 1, (LPARAM) "Return"), 3);
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(Send(strip, TabMsgSetCurSel, 3), -1);
    EXPECT_EQ(Send(strip, TabMsgSetCurSel, (WPARAM)-2), -1);
    EXPECT_EQ(Selection(), -1);

    SetFocus(parent);
    EXPECT_EQ(Send(strip, TabMsgSetCurSel, 1), 1);
    EXPECT_EQ(GetFocus(), strip);  // takes the focus
    EXPECT_TRUE(holder.Commands().empty());  // without notifying
    SetFocus(parent);
    EXPECT_EQ(Send(strip, TabMsgSetCurSel, (WPARAM)-1), -1);
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(GetFocus(), strip);

    // Count 0 frees the texts: a new count starts with empty tabs.
    EXPECT_EQ(Send(strip, TabMsgSetCount, 0), 0);
    EXPECT_EQ(Send(strip, TabMsgSetCount, 2), 2);
    Send(strip, WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(Send(strip, WM_GETDLGCODE), DLGC_WANTARROWS);
}

TEST_F(TabCtl, ClickTable) {
    SetTabs({"Zero", "One", nullptr, "Three"});
    struct Case {
        int x, y;
        i32 selection;  // afterwards
    } cases[] = {
        {50, 1, 0},
        {99, rowHeight - 1, 0},
        {100, 1, 1},
        {399, 1, 3},
        {400, 1, 3},            // beyond the last cell's end: ignored
        {401, 1, 3},            // area.right: ignored
        {120, rowHeight, 3},    // below the row: ignored
        {250, 1, 3},            // empty tab: ignored
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        Click(c.x, c.y);
        EXPECT_EQ(Selection(), c.selection) << "x " << c.x << " y " << c.y;
    }
    // Notified on each change only, with the handle's low word and 1.
    ASSERT_EQ(holder.Commands().size(), 4u);
    for (const gui::CommandRecord& notice : holder.Commands()) {
        EXPECT_EQ(notice.wParam, 1070u);
        EXPECT_EQ(notice.lParam, MAKELONG(LOWORD((UINT_PTR)strip), 1));
    }
    Click(50, 1);  // the selected tab again
    EXPECT_EQ(holder.Commands().size(), 4u);

    SetFocus(parent);
    Click(250, 1);  // an empty tab does not take the focus
    EXPECT_EQ(GetFocus(), parent);
}

TEST_F(TabCtl, KeyTable) {
    struct Case {
        std::initializer_list<const char*> tabs;
        i32 from;
        WPARAM key;
        i32 to;
        bool notified;
    } cases[] = {
        {{"a", "b", nullptr}, 1, VK_RIGHT, 0, true},   // wraps, skipping the empty tab
        {{"a", "b", nullptr}, 0, VK_LEFT, 1, true},
        {{"a", "b", nullptr}, 0, VK_END, 1, true},
        {{"a", "b", nullptr}, 1, VK_HOME, 0, true},
        {{nullptr, "b", nullptr}, 1, VK_RIGHT, 1, false},  // only the selection has a text
        {{nullptr, "b", nullptr}, 1, VK_LEFT, 1, false},
        {{"a", "b", "c"}, 1, VK_UP, 1, false},
        {{"a", "b", "c"}, 1, VK_DOWN, 1, false},
        {{nullptr, "b", "c"}, -1, VK_RIGHT, 1, true},  // none selected: the first with a text
        {{"a", "b", nullptr}, -1, VK_LEFT, 1, true},   // ... and the last
        {{nullptr, nullptr, nullptr}, -1, VK_RIGHT, -1, false},  // nothing to find: no endless search
        {{nullptr, nullptr, nullptr}, -1, VK_LEFT, -1, false},
        {{nullptr, nullptr, nullptr}, -1, VK_END, -1, false},
    };
    for (const Case& c : cases) {
        Send(strip, TabMsgSetCount, 0);
        SetTabs(c.tabs);
        Send(strip, TabMsgSetCurSel, (WPARAM)c.from);
        holder.Clear();
        Send(strip, WM_KEYDOWN, c.key);
        EXPECT_EQ(Selection(), c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(!holder.Commands().empty(), c.notified) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(GetFocus(), strip);
    }
    Send(strip, TabMsgSetCount, 0);
    Send(strip, WM_KEYDOWN, VK_RIGHT);  // count 0: nothing
    EXPECT_EQ(Selection(), -1);
}

TEST_F(TabCtl, SelectionBeyondTheCountIsNeitherPaintedNorAStart) {
    SetTabs({"a", "b", "c", "d"});
    Send(strip, TabMsgSetCurSel, 3);
    Send(strip, TabMsgSetCount, 2);  // the selection stays at 3
    EXPECT_EQ(Selection(), 3);
    RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Send(strip, WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(Selection(), 0);
    // A selection set on an empty tab paints nothing as selected.
    Send(strip, TabMsgSetCount, 3);
    EXPECT_EQ(Send(strip, TabMsgSetCurSel, 2), 2);
    RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Selection(), 2);
}

TEST_F(TabCtl, HitTestTakesScreenCoordinates) {
    POINT row{20, rowHeight - 1}, body{20, rowHeight};
    ClientToScreen(strip, &row);
    ClientToScreen(strip, &body);
    EXPECT_EQ(Send(strip, WM_NCHITTEST, 0, MAKELPARAM(row.x, row.y)), HTCLIENT);
    EXPECT_EQ(Send(strip, WM_NCHITTEST, 0, MAKELPARAM(body.x, body.y)), HTTRANSPARENT);
}

TEST_F(TabCtl, SecondFontReplacesTheNormalCopy) {
    // Each WM_SETFONT makes a new weight-400 copy and deletes the old one.
    HFONT bold = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    auto* state = reinterpret_cast<const TabState*>(GetWindowLongPtrA(strip, 0));
    HFONT first = state->normalFont;
    ASSERT_NE(first, nullptr);
    Send(strip, WM_SETFONT, (WPARAM)bold, 0);
    EXPECT_EQ(GetObjectType(first), 0u);  // deleted
    EXPECT_EQ(state->font, bold);
    LOGFONTA lf;
    ASSERT_TRUE(GetObjectA(state->normalFont, sizeof lf, &lf));
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(state->rowHeight, RowHeightFor(strip, bold));
    Send(strip, WM_SETFONT, (WPARAM)font, 0);
    DeleteObject(bold);
}

TEST_F(TabCtl, PaintingOpensTheSelectedTabIntoTheBody) {
    SetTabs({"Check", "Return", nullptr, "Tunnel"});
    Send(strip, TabMsgSetCurSel, 1);
    RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    gui::Pump();
    HDC dc = GetDC(strip);
    COLORREF black = RGB(0, 0, 0), face = GetSysColor(COLOR_BTNFACE);
    i32 bodyTop = rowHeight;
    EXPECT_EQ(GetPixel(dc, 0, bodyTop), black);           // body frame
    EXPECT_EQ(GetPixel(dc, 401, 110), black);             // right side
    EXPECT_EQ(GetPixel(dc, 50, bodyTop), black);          // under an unselected tab
    EXPECT_EQ(GetPixel(dc, 150, bodyTop), face);          // under the selected tab: open
    EXPECT_EQ(GetPixel(dc, 150, bodyTop + 1), face);
    EXPECT_EQ(GetPixel(dc, 250, rowHeight / 2), face);    // the empty tab is not drawn...
    EXPECT_EQ(GetPixel(dc, 250, 1), face);                // ...just the parent's face
    EXPECT_EQ(GetPixel(dc, 150, 0), black);               // the selected tab's top outline
    ReleaseDC(strip, dc);
    gui::SaveScreenshot(parent, "tabctl_strip");
}

// ---- A strip over a page in a dialog, as the tabbed pages use it.

namespace {
INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) { return FALSE; }
}  // namespace

TEST(TabCtlInDialog, ClicksOnTheBodyReachThePage) {
    gui::Seams seams;
    gui::RegisterControlClasses();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND host = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_TABHOST), nullptr, QuietProc, 0);
    ASSERT_NE(host, nullptr);
    HWND tabs = GetDlgItem(host, IDC_TABS), box = GetDlgItem(host, IDC_TABBOX);
    ASSERT_EQ(SubdlgAddPage(box, instance, MAKEINTRESOURCEA(IDD_TABPAGE1), QuietProc), 1u);
    ASSERT_EQ(SubdlgAddPage(box, instance, MAKEINTRESOURCEA(IDD_TABPAGE2), QuietProc), 2u);
    SendMessageA(tabs, TabMsgSetCount, 2, 0);
    SendMessageA(tabs, TabMsgSetText, 0, (LPARAM) "First");
    SendMessageA(tabs, TabMsgSetText, 1, (LPARAM) "Second");
    SendMessageA(tabs, TabMsgSetCurSel, 0, 0);
    SubdlgShowPage(box, 1);
    gui::Pump();

    HWND one = GetDlgItem(SubdlgGetPage(box, 1), IDC_PAGE1_ONE);
    RECT r;
    GetWindowRect(one, &r);
    EXPECT_EQ(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), one);
    GetWindowRect(tabs, &r);
    EXPECT_EQ(WindowFromPoint(POINT{r.left + 20, r.top + 3}), tabs);
    gui::SaveScreenshot(host, "tabctl_dialog");
    DestroyWindow(host);
}
