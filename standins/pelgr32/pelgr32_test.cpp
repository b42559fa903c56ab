// The grid stand-in in real windows: a body and a header as children of a
// parent that answers the cell-text requests and records every other
// notification from the shared record. Registration, the messages, the
// one initial row notification, clicks (1145 or 1150, never both), keys,
// the header's buttons and column resizing, also through the busy copy of
// the class, painting with the parent's colours, and the call log.
#include "statistics/pelgr32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/guiharness/guiharness.h"
#include "testing/pelgr32_standin.h"
#include "ui/ctlhelp.h"

namespace {

// Plays the program's side of the grid: the fixture builds a parent, a header and a body for each
// test, and ParentProc answers text requests in the body's shared record and copies other
// notifications to gSeen. Tests drive the controls with SendMessageA, which returns after the
// notifications it caused, so gSeen can be checked straight away. SetUp fetches gRecord before a
// test body runs; without it ParentProc ignores the controls. SetUpGrid links the windows and
// empties gSeen, and a derived fixture swaps the header's class.
constexpr int kBodyId = 8000;
constexpr int kHeaderId = 8002;
// The columns cover content x 0 to 59, 60 to 99 and 100 to 149, so the tests' 5, 70 and 120 fall
// in columns 0, 1 and 2, and 160 in none.
const u32 kWidths[3] = {60, 40, 50};

// A copy of the record's fields, since the next notification overwrites the record itself.
struct Seen {
    int control;
    u32 code;
    i32 value;
    u32 pressed;
    i32 column, row;
};

std::vector<Seen> gSeen;  // every notification but the text requests
GridNotify* gRecord;      // the body's record, asked for once per test
int gTextRequests;
int gTitleRequests;
COLORREF gRowOneBackground = RGB(200, 0, 0);

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The header reports under its own id but through the body's record, so both ids lead to the
    // same gRecord.
    if (message == WM_COMMAND && (LOWORD(wParam) == kBodyId || LOWORD(wParam) == kHeaderId)) {
        GridNotify* record = gRecord;
        if (record == nullptr) return 0;
        if (record->code == GridNotifyCellText) {
            if (record->row < 0) {
                ++gTitleRequests;
                std::snprintf(record->text, kGridTextSize, "Title %d", record->column);
            } else {
                ++gTextRequests;
                // A text as long as the buffer takes.
                std::string text(kGridTextSize - 1, 'a' + record->column);
                std::snprintf(record->text, kGridTextSize, "%s", text.c_str());
                // Row 1 alone gets a colour; the paint test compares it with row 0, which must
                // keep the window colour.
                if (record->row == 1) record->background = gRowOneBackground;
                record->alignment = record->column == 1 ? GridAlignRight : GridAlignLeft;
            }
            return 0;
        }
        gSeen.push_back({LOWORD(wParam), record->code, record->value, record->pressed, record->column, record->row});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

using pelgr32test::Calls;

class GridStandin : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen.clear();
        gTextRequests = gTitleRequests = 0;
        HINSTANCE instance = GetModuleHandleA(nullptr);
        ASSERT_EQ(PgRegisterClass(instance), 1);
        // A window class lasts for the process, and a second RegisterClassA under the same name
        // would fail, so later tests skip it.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = ParentProc;
            wc.hInstance = instance;
            wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
            wc.lpszClassName = "Pelgr32TestParent";
            registered = RegisterClassA(&wc) != 0;
        }
        parent = CreateWindowA("Pelgr32TestParent", "grid", WS_POPUP | WS_CAPTION | WS_VISIBLE, 30, 30, 200, 200,
                               nullptr, nullptr, instance, nullptr);
        header = CreateWindowA(HeaderClass(), "", WS_CHILD | WS_VISIBLE, 10, 10, 170, 20, parent,
                               (HMENU)kHeaderId, instance, nullptr);
        body = CreateWindowA(kGridClassName, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 30, 170, 130,
                             parent, (HMENU)kBodyId, instance, nullptr);
        ASSERT_NE(body, nullptr);
        ASSERT_NE(header, nullptr);
        SendMessageA(body, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
        SendMessageA(header, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
        rowHeight = pelgr32test::RowHeight(body);
        // Fetched before the log starts, so this 1165 and the registration's 2 stay out of what
        // the tests compare.
        gRecord = reinterpret_cast<GridNotify*>(SendMessageA(body, GridMsgGetNotify, 0, 0));
        ASSERT_TRUE(pelgr32test::StartCallLog());
    }
    void TearDown() override {
        pelgr32test::StopCallLog();
        // Cleared before the windows go: the record lives in the body's state and is freed with
        // it, and ParentProc then drops late notifications.
        gRecord = nullptr;
        DestroyWindow(parent);
        gui::Pump();
    }
    virtual const char* HeaderClass() { return kGridClassName; }

    void SetUpGrid(int rows) {
        ASSERT_EQ(PgSetup(body, header, 0, rows, 3, kWidths, 2, 1), 1);
        gui::Pump();
        gSeen.clear();
    }
    // Client y of the middle of row (with the view at the top).
    int RowY(int row) const { return row * rowHeight + rowHeight / 2; }
    // Coordinates are client ones of the window given. The button-up follows a double-click press
    // too, and goes without MK_LBUTTON because the button is then up.
    void Click(HWND window, int x, int y, WPARAM keys = 0, UINT message = WM_LBUTTONDOWN) {
        SendMessageA(window, message, MK_LBUTTON | keys, MAKELPARAM(x, y));
        SendMessageA(window, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    }
    // Turns body content x into header client x. Both windows start at 10 in the parent, but the
    // body has a one-pixel border, so content 59 becomes 60. Holds while the body is not scrolled
    // sideways.
    int HeaderX(int contentX) {
        POINT origin{0, 0};
        MapWindowPoints(body, header, &origin, 1);
        return origin.x + contentX;
    }

    HWND parent = nullptr, body = nullptr, header = nullptr;
    int rowHeight = 0;
};

TEST_F(GridStandin, RegistrationIsIdempotentAndTheClassIsFoundForTheInstance) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    EXPECT_EQ(PgRegisterClass(instance), 1);
    EXPECT_EQ(PgRegisterClass(instance), 1);
    WNDCLASSA wc;
    EXPECT_TRUE(GetClassInfoA(instance, kGridClassName, &wc));
    EXPECT_TRUE(wc.style & CS_GLOBALCLASS);
    EXPECT_EQ(Calls(), "2\n2\n");
}

TEST_F(GridStandin, CallsAreLoggedOnlyWhileATestAsksForThem) {
    ASSERT_TRUE(pelgr32test::StopCallLog());
    SendMessageA(body, GridMsgGetNotify, 0, 0);
    SetUpGrid(5);
    EXPECT_EQ(Calls(), "") << "the running program keeps no log";
    ASSERT_TRUE(pelgr32test::StartCallLog());
    SendMessageA(body, GridMsgGetNotify, 0, 0);
    EXPECT_EQ(Calls(), "1165\n");
    ASSERT_TRUE(pelgr32test::StartCallLog());
    EXPECT_EQ(Calls(), "") << "a fresh log each time";
}

TEST_F(GridStandin, MessagesSetAndReadTheGrid) {
    auto* record = reinterpret_cast<GridNotify*>(SendMessageA(body, GridMsgGetNotify, 0, 0));
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->text, nullptr);
    EXPECT_EQ(reinterpret_cast<GridNotify*>(SendMessageA(body, GridMsgGetNotify, 0, 0)), record);
    RECT client;
    GetClientRect(body, &client);
    EXPECT_EQ(SendMessageA(body, GridMsgGetMinRows, 0, 0), client.bottom / rowHeight);
    EXPECT_GT(client.bottom / rowHeight, 3) << "the fixture's body shows several rows";
    SetUpGrid(40);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(SendMessageA(body, GridMsgGetColumnWidth, c, 0), LRESULT(kWidths[c]));
    EXPECT_EQ(SendMessageA(body, GridMsgGetColumnWidth, 3, 0), 0);
    SendMessageA(body, GridMsgSetColumnWidth, 1, 77);
    EXPECT_EQ(SendMessageA(body, GridMsgGetColumnWidth, 1, 0), 77);
    // Just the messages sent here, in order: two requests for the record, one row count, the
    // setup, four width reads, the change to 77 and the read after it. Painting in between adds no
    // line.
    EXPECT_EQ(Calls(), std::string("1165\n1165\n1169\n3 first=0 rows=40 columns=3 style=2,1 header\n") +
                           "1152 0\n1152 1\n1152 2\n1152 3\n1136 1 77\n1152 1\n");
}

TEST_F(GridStandin, TheFirstFocusReportsTheInitialRowOnce) {
    SetFocus(parent);
    SetFocus(body);
    EXPECT_TRUE(gSeen.empty()) << "no row notification before the grid is set up";
    // Focus has to leave the body first, or the next SetFocus would change nothing and send no
    // WM_SETFOCUS.
    SetFocus(parent);
    SetUpGrid(10);
    SetFocus(body);
    SetFocus(parent);
    SetFocus(body);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].control, kBodyId);
    EXPECT_EQ(gSeen[0].code, GridNotifyRowChanged);
    EXPECT_EQ(gSeen[0].row, 0);
    EXPECT_EQ(gSeen[0].value, 0);
}

TEST_F(GridStandin, AClickSendsEitherTheRowChangeOrTheClick) {
    SetUpGrid(10);
    // Uses up the one-time report of the initial row, which would otherwise count as part of the
    // first click.
    SetFocus(body);
    gSeen.clear();
    // The cases build on each other: a press on a new row reports the row change, on the current
    // row the click. From row 0 the first case moves to 3, so the next two, still on row 3, are
    // clicks; the fourth moves to 5. Reordering them changes the expected codes.
    struct Case {
        int row, x;
        WPARAM keys;
        UINT message;
        u32 code;
        i32 value;
        int column;
    } cases[] = {
        {3, 5, 0, WM_LBUTTONDOWN, GridNotifyRowChanged, 0, 0},
        {3, 70, 0, WM_LBUTTONDOWN, GridNotifyClick, 0, 1},
        {3, 5, MK_CONTROL, WM_LBUTTONDOWN, GridNotifyClick, GridModToggle, 0},
        {5, 5, MK_CONTROL, WM_LBUTTONDOWN, GridNotifyRowChanged, GridModToggle, 0},
        {1, 5, MK_SHIFT, WM_LBUTTONDOWN, GridNotifyRowChanged, GridModExtend, 0},
        {1, 5, 0, WM_LBUTTONDBLCLK, GridNotifyDoubleClick, 0, 0},
        {2, 120, MK_SHIFT | MK_CONTROL, WM_LBUTTONDOWN, GridNotifyRowChanged, GridModToggle | GridModExtend, 2},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        Click(body, c.x, RowY(c.row), c.keys, c.message);
        ASSERT_EQ(gSeen.size(), 1u) << "row " << c.row << ": one notification per click";
        EXPECT_EQ(gSeen[0].code, c.code) << c.row;
        EXPECT_EQ(gSeen[0].row, c.row);
        EXPECT_EQ(gSeen[0].value, c.value) << c.row;
        EXPECT_EQ(gSeen[0].column, c.column) << c.row;
    }
    gSeen.clear();
    Click(body, 5, RowY(12));
    Click(body, 160, RowY(2));
    EXPECT_TRUE(gSeen.empty()) << "below the last row and right of the last column";
}

TEST_F(GridStandin, KeysMoveTheRowOrReportTheKey) {
    SetUpGrid(30);
    SetFocus(body);
    gSeen.clear();
    // From row 0 the keys give rows 1, 29 and 0, then two key reports; the second End and the last
    // Up move nothing, which leaves five notifications for seven messages.
    SendMessageA(body, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(body, WM_KEYDOWN, VK_END, 0);
    SendMessageA(body, WM_KEYDOWN, VK_END, 0);  // already there: nothing
    SendMessageA(body, WM_KEYDOWN, VK_HOME, 0);
    SendMessageA(body, WM_KEYDOWN, VK_DELETE, 0);
    SendMessageA(body, WM_CHAR, ' ', 0);
    SendMessageA(body, WM_KEYDOWN, VK_UP, 0);  // at the top: nothing
    ASSERT_EQ(gSeen.size(), 5u);
    EXPECT_EQ(gSeen[0].code, GridNotifyRowChanged);
    EXPECT_EQ(gSeen[0].row, 1);
    EXPECT_EQ(gSeen[1].row, 29);
    EXPECT_EQ(gSeen[2].row, 0);
    EXPECT_EQ(gSeen[3].code, GridNotifyKey);
    EXPECT_EQ(gSeen[3].value, GridKeyDelete);
    EXPECT_EQ(gSeen[3].row, 0);
    EXPECT_EQ(gSeen[4].code, GridNotifyKey);
    EXPECT_EQ(gSeen[4].value, GridKeySpace);
    EXPECT_EQ(SendMessageA(body, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(GridStandin, RowsResetAndRepaintAskForEveryVisibleText) {
    SetUpGrid(30);
    SetFocus(body);
    SendMessageA(body, WM_KEYDOWN, VK_END, 0);
    // End left the current row at 29; five rows pull it back to 4, so Up must report 3.
    SendMessageA(body, GridMsgSetRows, 0, 5);
    gSeen.clear();
    SendMessageA(body, WM_KEYDOWN, VK_UP, 0);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].row, 3) << "the current row was kept inside the 5 rows";
    SendMessageA(body, GridMsgResetView, 0, 0);
    gSeen.clear();
    Click(body, 5, RowY(0));
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0].code, GridNotifyClick) << "after 1137 row 0 is the current row";

    // Paints what is still pending, so the counts below come from PgRepaint alone.
    UpdateWindow(body);
    UpdateWindow(header);
    gTextRequests = gTitleRequests = 0;
    EXPECT_EQ(PgRepaint(body), 1);
    UpdateWindow(body);
    UpdateWindow(header);
    EXPECT_EQ(gTextRequests, 5 * 3) << "every cell of the 5 rows";
    EXPECT_EQ(gTitleRequests, 3);
    EXPECT_EQ(PgRepaint(header), 0) << "a header is no grid of its own";
}

TEST_F(GridStandin, CellsArePaintedInTheParentsColours) {
    SetUpGrid(4);
    ShowWindow(parent, SW_SHOW);
    UpdateWindow(parent);
    gui::Pump();
    HDC dc = GetDC(body);
    // Reads one pixel below the row's top edge, where the background is expected: with rows of 16,
    // row 1 is read at y 24 - 8 + 1 = 17.
    const COLORREF rowOne = GetPixel(dc, 30, RowY(1) - rowHeight / 2 + 1);
    const COLORREF rowZero = GetPixel(dc, 30, RowY(0) - rowHeight / 2 + 1);
    ReleaseDC(body, dc);
    EXPECT_EQ(rowOne, gRowOneBackground);
    EXPECT_EQ(rowZero, GetSysColor(COLOR_WINDOW));
    gui::SaveScreenshot(parent, "pelgr32_grid");
}

TEST_F(GridStandin, HeaderButtonsReportPressAndReleaseWithTheColumnUnderTheMouse) {
    SetUpGrid(4);
    struct Case {
        int pressX, releaseX, releaseY, releasedColumn;
    } cases[] = {
        {10, 110, 5, 2},   // dropped on another title
        {70, 70, 5, 1},    // released over its own title
        {10, 10, 60, -1},  // released below the header
        {10, 160, 5, -1},  // right of the last title
    };
    for (const Case& c : cases) {
        gSeen.clear();
        SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(HeaderX(c.pressX), 5));
        EXPECT_EQ(GetCapture(), header);
        // The header is 20 high, so y 60 is outside it. Content x 160 is still inside the window
        // but past the last title, which ends at 149; both give -1.
        SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(HeaderX(c.releaseX), c.releaseY));
        EXPECT_EQ(GetCapture(), nullptr);
        // Releasing the capture sends WM_CAPTURECHANGED during the button-up, so a third entry
        // would mean the release was reported twice.
        ASSERT_EQ(gSeen.size(), 2u) << c.pressX;
        EXPECT_EQ(gSeen[0].control, kHeaderId);
        EXPECT_EQ(gSeen[0].code, GridNotifyClick);
        EXPECT_NE(gSeen[0].pressed, 0u);
        EXPECT_EQ(gSeen[0].column, c.pressX / 60 == 0 ? 0 : 1);
        EXPECT_EQ(gSeen[1].pressed, 0u);
        EXPECT_EQ(gSeen[1].column, c.releasedColumn) << c.pressX << " to " << c.releaseX;
    }
    gSeen.clear();
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(HeaderX(10), 5));
    ReleaseCapture();
    ASSERT_EQ(gSeen.size(), 2u) << "a lost capture ends the press as a release outside";
    EXPECT_EQ(gSeen[1].column, -1);
}

TEST_F(GridStandin, DraggingAnEdgeResizesTheColumn) {
    SetUpGrid(4);
    // 59 is within 3 pixels of column 0's right edge at 60, so this grabs the edge and not the
    // title.
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(HeaderX(59), 5));
    // Width at the press plus the distance moved: 60 + 70 - 59 = 71.
    SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(HeaderX(70), 5));
    EXPECT_EQ(SendMessageA(body, GridMsgGetColumnWidth, 0, 0), 71) << "the width follows the mouse";
    // The release applies its own position before reporting: 60 + 79 - 59 = 80. The parent hears
    // of the new width once, not during the drag.
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(HeaderX(79), 5));
    ASSERT_EQ(gSeen.size(), 1u) << "no button notification for an edge";
    EXPECT_EQ(gSeen[0].code, GridNotifyWidthChanged);
    EXPECT_EQ(gSeen[0].column, 0);
    EXPECT_EQ(gSeen[0].value, 80);
    EXPECT_EQ(SendMessageA(body, GridMsgGetColumnWidth, 0, 0), 80);

    PgSetSizableColumns(body, 0);
    gSeen.clear();
    // The same edge, now at 80, but with no sizable column the border test fails and the press
    // falls to title 0, reporting press and release.
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(HeaderX(79), 5));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(HeaderX(79), 5));
    ASSERT_EQ(gSeen.size(), 2u) << "no sizable columns: the edge is a title";
    EXPECT_EQ(gSeen[0].code, GridNotifyClick);
}

// The header made from the busy copy of the class, as the program makes it.
class GridStandinBusyHeader : public GridStandin {
protected:
    const char* HeaderClass() override {
        // SetUp calls this after PgRegisterClass, so the class to copy exists, and before the
        // header is created under the new name.
        UiRegisterBusyClass(GetModuleHandleA(nullptr), kGridClassName, "VelkStatGrid");
        return "VelkStatGrid";
    }
};

TEST_F(GridStandinBusyHeader, TheCopyIsToldFromTheBodyByItsLink) {
    SetUpGrid(4);
    // The copy has another class name, so the press on column 1 and the release on column 0 come
    // out right only if the procedure goes by the link made in PgSetup.
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(HeaderX(70), 5));
    SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(HeaderX(10), 5));
    ASSERT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(gSeen[0].column, 1);
    EXPECT_EQ(gSeen[1].column, 0);
    gTitleRequests = 0;
    InvalidateRect(header, nullptr, TRUE);
    UpdateWindow(header);
    EXPECT_EQ(gTitleRequests, 3);
    gui::SaveScreenshot(parent, "pelgr32_busy_header");
}

}  // namespace
