// The Current Users window in a real modal dialog over the grid stand-in
// PELGR32.dll, against the stand-in server over the real pipe: the grid's
// set-up, the sorted rows read back as the grid asks for them, batches,
// the selection driven through the grid's record, the delete pass with its
// requests in the server's log, the delete dialog, the header drag that
// swaps two columns, Refresh, an empty list and the range checks.
#include "statistics/curusers.h"
#include "statistics/curusers_delete.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/pelgr32_standin.h"
#include "testing/standin_fixture.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"

namespace {

using radsrv::SessionEntry;

// Five sessions: two users equal but for case, years 1999 to 2001.
const std::vector<SessionEntry> kFive = {
    {"NAS-ONE", "bob", "0002", "S-2", "03/14/1999 09:15:00", "2", "ISDN", "10.0.0.22"},
    {"NAS-TWO", "ALICE", "0001", "S-1", "01/01/2000 00:00:00", "1", "Async", "10.0.0.21"},
    {"NAS-ONE", "alice", "0003", "S-3", "12/31/1999 23:59:59", "10", "Async", "10.0.0.9"},
    {"NAS-ONE", "Carol", "0004", "S-4", "06/15/2001 12:30:00", "17", "Async", "10.0.1.5"},
    {"NAS-ONE", "dave", "0005", "S-5", "07/04/2000 08:00:00", "9", "Sync", "10.0.0.5"},
};
// In the default order: user name without case, then client.
const std::vector<std::string> kFiveByUser = {"alice", "ALICE", "bob", "Carol", "dave"};

struct Cell {
    std::string text;
    COLORREF textColor, background;
    u32 alignment;
    u32 cellKind;
};

// The user text of the record the stand-in lists last (it lists in the
// order of the identifying texts): what a request after it names.
std::string LastListed(std::vector<SessionEntry> sessions) {
    auto key = [](const SessionEntry& e) { return std::tie(e.client, e.user, e.id, e.session, e.port, e.portType); };
    std::sort(sessions.begin(), sessions.end(), [&](const SessionEntry& a, const SessionEntry& b) { return key(a) < key(b); });
    return sessions.empty() ? "" : sessions.back().user;
}

HWND Grid(HWND d) { return GetDlgItem(d, IDC_SESSION_GRID); }
HWND Header(HWND d) { return GetDlgItem(d, IDC_SESSION_HEADER); }
GridNotify* Record(HWND d) { return reinterpret_cast<GridNotify*>(SendMessageA(Grid(d), GridMsgGetNotify, 0, 0)); }

// A notification as the grid or its header sends it: the record filled,
// then WM_COMMAND to the window.
void Notify(HWND d, int control, u32 code, i32 row, i32 value = 0, i32 column = 0, u32 pressed = 0) {
    GridNotify* r = Record(d);
    r->code = code;
    r->row = row;
    r->value = value;
    r->column = column;
    r->pressed = pressed;
    SendMessageA(d, WM_COMMAND, control, reinterpret_cast<LPARAM>(GetDlgItem(d, control)));
}
void Row(HWND d, i32 row, i32 modifiers = 0) { Notify(d, IDC_SESSION_GRID, GridNotifyRowChanged, row, modifiers); }

// What the grid is told to draw in a cell (row -1 and the header: a title).
Cell Ask(HWND d, int control, i32 column, i32 row) {
    GridNotify* r = Record(d);
    std::snprintf(r->text, kGridTextSize, "%s", "(untouched)");
    r->textColor = r->background = 0x123456;
    r->alignment = 99;
    r->cellKind = 7;
    Notify(d, control, GridNotifyCellText, row, 0, column);
    return {r->text, r->textColor, r->background, r->alignment, r->cellKind};
}
Cell CellAt(HWND d, i32 row, i32 column) { return Ask(d, IDC_SESSION_GRID, column, row); }
std::string Title(HWND d, i32 column) { return Ask(d, IDC_SESSION_HEADER, column, -1).text; }
std::vector<std::string> ColumnTexts(HWND d, i32 column, int rows) {
    std::vector<std::string> out;
    for (int row = 0; row < rows; ++row) out.push_back(CellAt(d, row, column).text);
    return out;
}
bool Selected(HWND d, i32 row) { return CellAt(d, row, 0).background == GetSysColor(COLOR_HIGHLIGHT); }
std::string SelectedRows(HWND d, int rows) {
    std::string out;
    for (int row = 0; row < rows; ++row) out.push_back(Selected(d, row) ? '1' : '0');
    return out;
}
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }

// x in the header of a point inside display column `column` (its left
// edge plus inset), with the columns' widths as the grid has them.
int HeaderX(HWND d, int column, int inset = 10) {
    POINT origin{0, 0};
    MapWindowPoints(Grid(d), Header(d), &origin, 1);
    int x = origin.x;
    for (int c = 0; c < column; ++c) x += static_cast<int>(SendMessageA(Grid(d), GridMsgGetColumnWidth, c, 0));
    return x + inset;
}
void HeaderPress(HWND d, int x) { SendMessageA(Header(d), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 4)); }
void HeaderRelease(HWND d, int x) { SendMessageA(Header(d), WM_LBUTTONUP, 0, MAKELPARAM(x, 4)); }

struct CurUsersTest : StandinTest {
    gui::Seams seams;
    gui::RecordingWindow owner{"owner", 200, 100};

    void TearDown() override {
        pelgr32test::StopCallLog();
        seams.ExpectAllUsed();
        EXPECT_EQ(gCurUsers.set, nullptr) << "everything is freed when the window ends";
        EXPECT_FALSE(gUiBusyFlag);
        StandinTest::TearDown();
    }
    // Opens the window, which runs the steps; the last one must close it.
    void Open(std::vector<gui::DialogStep> steps) {
        seams.DriveModal(IDD_CURRENT_USERS, std::move(steps));
        CurUsersOpen(GetModuleHandleA(nullptr), owner.Hwnd());
    }
    static void Close(HWND d) { gui::Click(d, IDC_SESSION_CLOSE); }
    static std::vector<std::string> SessionCalls() {
        std::vector<std::string> out;
        for (const auto& r : Log())
            if (r.service == 7) out.push_back(std::to_string(r.operation) + ":" + r.Text(6));
        return out;
    }
};

TEST_F(CurUsersTest, OpensWithTheSessionsSortedAndTheGridSetUp) {
    server->Settings().sessions = kFive;
    pelgr32test::StartCallLog();
    HelpSetContext(55);
    std::string calls;
    Open({[&](HWND d) {
              calls = pelgr32test::Calls();
              EXPECT_EQ(ColumnTexts(d, 0, 6), (std::vector<std::string>{"alice", "ALICE", "bob", "Carol", "dave", ""}));
              EXPECT_EQ(ColumnTexts(d, 4, 2),
                        (std::vector<std::string>{"12/31/1999 23:59:59", "01/01/2000 00:00:00"}));
              EXPECT_EQ(ColumnTexts(d, 6, 1), (std::vector<std::string>{"10.0.0.9"}));
              const char* titles[] = {"User Name", "RAS Client", "Port", "Port Type", "Time", "Session-ID",
                                      "IP Address"};
              for (int c = 0; c < kSessionColumnCount; ++c) EXPECT_EQ(Title(d, c), titles[c]);
              const Cell port = CellAt(d, 0, 2);
              EXPECT_EQ(port.text, "10");
              EXPECT_EQ(port.alignment, GridAlignRight);
              EXPECT_EQ(port.textColor, GetSysColor(COLOR_WINDOWTEXT));
              EXPECT_EQ(port.background, GetSysColor(COLOR_WINDOW));
              EXPECT_EQ(CellAt(d, 0, 0).alignment, GridAlignLeft);
              EXPECT_EQ(port.cellKind, 0u);
              EXPECT_FALSE(Enabled(d, IDC_SESSION_DELETE));
              EXPECT_EQ(GetFocus(), Grid(d));
              const u16 help = HelpSetContext(0);
              HelpSetContext(help);
              EXPECT_EQ(help, kCurUsersHelp);
              gui::SaveScreenshot(d, "curusers_window_five");
          },
          Close});
    const std::string rows = std::to_string(std::max<i32>(5, gCurUsers.minRows));
    EXPECT_EQ(calls, "2\n1165\n1169\n3 first=0 rows=" + rows + " columns=7 style=2,1 header\n1195 1\n1180 1\n10 0 2\n5 7\n"
                     "1152 0\n1152 1\n1152 2\n1152 3\n1152 4\n1152 5\n1152 6\n");
    EXPECT_GT(gCurUsers.minRows, 5) << "the grid fills its window with empty rows";
    EXPECT_EQ(HelpSetContext(0), 55) << "the context before the window comes back";
    EXPECT_EQ(SessionCalls(), (std::vector<std::string>{"1:", "1:" + LastListed(kFive)}));
    EXPECT_EQ(LastListed(kFive), "ALICE");
}

TEST_F(CurUsersTest, ReadsOneHundredFiftySessionsInContinuedBatches) {
    std::vector<SessionEntry> sessions = radsrv::SampleSessions(150);
    server->Settings().sessions = sessions;
    // The stand-in lists in the order of the identifying texts.
    std::sort(sessions.begin(), sessions.end(), [](const SessionEntry& a, const SessionEntry& b) {
        return std::tie(a.client, a.user, a.id, a.session, a.port, a.portType) <
               std::tie(b.client, b.user, b.id, b.session, b.port, b.portType);
    });
    Open({[&](HWND d) {
              EXPECT_EQ(gCurUsers.count, 144u) << "six twins differ only in the extra field";
              EXPECT_EQ(CellAt(d, 143, 0).text, "heidi9");
              EXPECT_EQ(CellAt(d, 144, 0).text, "");
              SendMessageA(Grid(d), WM_KEYDOWN, VK_END, 0);
              gui::SaveScreenshot(d, "curusers_window");
          },
          Close});
    EXPECT_EQ(SessionCalls(), (std::vector<std::string>{"1:", "1:" + sessions[71].user, "1:" + sessions[143].user,
                                                        "1:" + sessions[149].user}));
    const auto log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(Tags(log[1]), (std::vector<uint16_t>{5, 6, 7, 8, 10, 11, 4, 2}));
    EXPECT_EQ(log[1].Text(7), sessions[71].id);
    EXPECT_EQ(log[1].Find(2)->AsU16(), 72);
}

TEST_F(CurUsersTest, ABatchThatAnnouncesFiveAndEndsThreeGivesThree) {
    server->Settings().sessions.clear();
    ReplyBytes reply;
    reply.U16(1, 0).U16(3, 5);
    for (const char* user : {"C", "A", "B"})
        reply.Text(5, "NAS").Text(6, user).Text(7, "x").Text(8, "S").Text(9, "01/01/2000 00:00:00").Text(10, "1")
            .Text(11, "Async").Text(12, "10.0.0.1").Field(4, std::string(1, '\0'));
    Fault(Canned(7, reply.End()));
    Open({[&](HWND d) {
              EXPECT_EQ(ColumnTexts(d, 0, 4), (std::vector<std::string>{"A", "B", "C", ""}));
              EXPECT_EQ(gCurUsers.count, 3u);
          },
          Close});
    EXPECT_EQ(SessionCalls(), (std::vector<std::string>{"1:", "1:B"})) << "continued after the last record ended";
}

TEST_F(CurUsersTest, TheGridsInitialRowNotificationIsTheOneIgnored) {
    server->Settings().sessions = kFive;
    Open({[&](HWND d) {
              Row(d, 2);
              EXPECT_EQ(SelectedRows(d, 5), "00100") << "the first notification, the grid's own, was passed over";
              EXPECT_TRUE(Enabled(d, IDC_SESSION_DELETE));
              const Cell cell = CellAt(d, 2, 1);
              EXPECT_EQ(cell.textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
              EXPECT_EQ(cell.background, GetSysColor(COLOR_HIGHLIGHT));
              EXPECT_EQ(CellAt(d, 1, 1).background, GetSysColor(COLOR_WINDOW));
          },
          Close});
}

TEST_F(CurUsersTest, KeysAndClicksThroughTheGridSelectRows) {
    server->Settings().sessions = kFive;
    Open({[&](HWND d) {
              HWND grid = Grid(d);
              SendMessageA(grid, WM_CHAR, ' ', 0);
              EXPECT_EQ(SelectedRows(d, 5), "10000") << "space with nothing selected";
              SendMessageA(grid, WM_KEYDOWN, VK_DOWN, 0);
              EXPECT_EQ(SelectedRows(d, 5), "01000");
              gui::HoldModifiers(gui::kShift);
              SendMessageA(grid, WM_KEYDOWN, VK_DOWN, 0);
              SendMessageA(grid, WM_KEYDOWN, VK_DOWN, 0);
              gui::HoldModifiers(gui::kNoMods);
              EXPECT_EQ(SelectedRows(d, 5), "01110");
              // A click on the current row (row 3, the anchor) selects it alone.
              const int rowHeight = pelgr32test::RowHeight(grid);
              SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 3 * rowHeight + 2));
              EXPECT_EQ(SelectedRows(d, 5), "00010");
              SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(20, 1 * rowHeight + 2));
              EXPECT_EQ(SelectedRows(d, 5), "01010");
              gui::SaveScreenshot(d, "curusers_window_selected");
              // Delete through the grid's key: the pass asks; Cancel.
              seams.AnswerModal(IDD_DELETE_SESSION, kDeleteCancel);
              server->ClearLog();
              SendMessageA(grid, WM_KEYDOWN, VK_DELETE, 0);
          },
          [&](HWND d) {
              EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_CURRENT_USERS, IDD_DELETE_SESSION}));
              EXPECT_TRUE(Log().empty()) << "Cancel at the first question: nothing deleted, nothing read";
              Close(d);
          }});
}

TEST_F(CurUsersTest, TheDeletePassAsksPerRecordAndReadsAgainAfterADelete) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<std::string> deleted;
    } cases[] = {
        {"Delete All at the first question", {kDeleteAll}, {"alice", "bob", "Carol"}},
        {"Keep, then Delete", {kDeleteKeep, kDeleteOne, kDeleteKeep}, {"bob"}},
        {"Delete, then Cancel", {kDeleteOne, kDeleteCancel}, {"alice"}},
        {"Cancel at once", {kDeleteCancel}, {}},
    };
    for (const Case& c : cases) {
        server->Settings().sessions = kFive;
        std::vector<std::string> rowsAfter;
        Open({[&](HWND d) {
                  Row(d, 0);
                  Row(d, 2, GridModToggle);
                  Row(d, 3, GridModToggle);
                  ASSERT_EQ(SelectedRows(d, 5), "10110");
                  for (int answer : c.answers) seams.AnswerModal(IDD_DELETE_SESSION, answer);
                  server->ClearLog();
                  gui::Click(d, IDC_SESSION_DELETE);
                  rowsAfter = ColumnTexts(d, 0, 5);
                  if (!c.deleted.empty()) {
                      EXPECT_EQ(SelectedRows(d, 5), "00000") << c.what;
                  }
                  EXPECT_EQ(Enabled(d, IDC_SESSION_DELETE), c.deleted.empty()) << c.what;
              },
              Close});
        std::vector<std::string> expected;
        for (const std::string& user : c.deleted) expected.push_back("2:" + user);
        if (!c.deleted.empty()) {
            expected.push_back("1:");
            expected.push_back("1:" + LastListed(server->Settings().sessions));
        }
        EXPECT_EQ(SessionCalls(), expected) << c.what;
        EXPECT_EQ(server->Settings().sessions.size(), 5 - c.deleted.size()) << c.what;
        std::vector<std::string> left;
        for (const std::string& u : kFiveByUser)
            if (std::find(c.deleted.begin(), c.deleted.end(), u) == c.deleted.end()) left.push_back(u);
        left.resize(5, "");
        EXPECT_EQ(rowsAfter, left) << c.what;
    }
}

TEST_F(CurUsersTest, AFailedDeleteIsNotReportedAndTheListIsReadAgain) {
    server->Settings().sessions = kFive;
    Fault(Refuse(7, 2, 7));
    Open({[&](HWND d) {
              Row(d, 1);
              seams.AnswerModal(IDD_DELETE_SESSION, kDeleteOne);
              server->ClearLog();
              gui::Click(d, IDC_SESSION_DELETE);
              EXPECT_EQ(ColumnTexts(d, 0, 5), kFiveByUser) << "the server still holds all five";
          },
          Close});
    EXPECT_EQ(SessionCalls(), (std::vector<std::string>{"2:ALICE", "1:", "1:ALICE"}));
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(CurUsersTest, TheDeleteDialogShowsTheRecordAndEndsWithTheChoice) {
    SessionRecord record{};
    std::snprintf(record.userName, sizeof record.userName, "ALICE");
    std::snprintf(record.clientName, sizeof record.clientName, "NAS-TWO");
    std::snprintf(record.portText, sizeof record.portText, "17");
    std::snprintf(record.portType, sizeof record.portType, "Async");
    std::snprintf(record.timeText, sizeof record.timeText, "12/31/1999 23:59:59");
    std::snprintf(record.sessionId, sizeof record.sessionId, "S-1");
    std::snprintf(record.ipText, sizeof record.ipText, "10.0.0.21");
    struct Case {
        int button;  // 0: the window is closed
        INT_PTR result;
    } cases[] = {{IDOK, kDeleteAll}, {IDC_DELETE_ONE_SESSION, kDeleteOne}, {IDC_KEEP_SESSION, kDeleteKeep},
                 {IDCANCEL, kDeleteCancel}, {0, kDeleteCancel}};
    HelpSetContext(kCurUsersHelp);
    bool shot = false;
    for (const Case& c : cases) {
        const INT_PTR result = gui::RunModal(
            GetModuleHandleA(nullptr), IDD_DELETE_SESSION, owner.Hwnd(), DeleteSessionDlgProc,
            reinterpret_cast<LPARAM>(&record), {[&](HWND d) {
                EXPECT_EQ(gui::Text(d, IDC_SESSION_USER), "ALICE");
                EXPECT_EQ(gui::Text(d, IDC_SESSION_CLIENT), "NAS-TWO");
                EXPECT_EQ(gui::Text(d, IDC_SESSION_PORT), "17");
                EXPECT_EQ(gui::Text(d, IDC_SESSION_PORT_TYPE), "Async");
                EXPECT_EQ(gui::Text(d, IDC_SESSION_TIME), "12/31/1999 23:59:59");
                EXPECT_EQ(gui::Text(d, IDC_SESSION_ID), "S-1");
                EXPECT_EQ(gui::Text(d, IDC_SESSION_IP), "10.0.0.21");
                const u16 help = HelpSetContext(0);
                HelpSetContext(help);
                EXPECT_EQ(help, kDeleteSessionHelp);
                if (!shot) shot = gui::SaveScreenshot(d, "curusers_delete_dialog");
                if (c.button) gui::Click(d, c.button);
                else SendMessageA(d, WM_CLOSE, 0, 0);
            }});
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(HelpSetContext(kCurUsersHelp), kCurUsersHelp) << "the window's context is back";
    }
}

TEST_F(CurUsersTest, DroppingTimeOnUserNameSwapsTheColumnsAndSortsAgain) {
    server->Settings().sessions = kFive;
    Open({[&](HWND d) {
              Row(d, 1);
              ASSERT_TRUE(Enabled(d, IDC_SESSION_DELETE));
              // A drop on its own column changes nothing.
              HeaderPress(d, HeaderX(d, 4));
              HeaderRelease(d, HeaderX(d, 4, 30));
              EXPECT_EQ(Title(d, 4), "Time");
              EXPECT_EQ(SelectedRows(d, 5), "01000");

              pelgr32test::StartCallLog();
              HeaderPress(d, HeaderX(d, 4));
              EXPECT_TRUE(gUiBusyFlag) << "the header keeps the drag cursor";
              EXPECT_NE(GetCursor(), nullptr);
              EXPECT_EQ(GetCursor(), gCurUsers.dragCursor);
              Row(d, 3);
              EXPECT_EQ(SelectedRows(d, 5), "01000") << "rows are not selected during a drag";
              HeaderRelease(d, HeaderX(d, 0));
              EXPECT_FALSE(gUiBusyFlag);
              EXPECT_EQ(gCurUsers.dragCursor, nullptr);
              EXPECT_EQ(Title(d, 0), "Time");
              EXPECT_EQ(Title(d, 4), "User Name");
              EXPECT_EQ(ColumnTexts(d, 0, 5),
                        (std::vector<std::string>{"03/14/1999 09:15:00", "12/31/1999 23:59:59", "01/01/2000 00:00:00",
                                                  "07/04/2000 08:00:00", "06/15/2001 12:30:00"}));
              EXPECT_EQ(ColumnTexts(d, 4, 5), (std::vector<std::string>{"bob", "alice", "ALICE", "dave", "Carol"}));
              EXPECT_EQ(SendMessageA(Grid(d), GridMsgGetColumnWidth, 0, 0), 145);
              EXPECT_EQ(SendMessageA(Grid(d), GridMsgGetColumnWidth, 4, 0), 120);
              EXPECT_EQ(SelectedRows(d, 5), "00000");
              EXPECT_FALSE(Enabled(d, IDC_SESSION_DELETE));
              const std::string calls = pelgr32test::Calls();
              EXPECT_NE(calls.find("1136 4 120\n1136 0 145\n7\n"), std::string::npos) << calls;
              gui::SaveScreenshot(d, "curusers_window_swapped");
          },
          Close});
}

TEST_F(CurUsersTest, AWidthTheUserSetMovesWithItsColumn) {
    server->Settings().sessions = kFive;
    Open({[&](HWND d) {
              // Drag the right edge of "RAS Client" (90 wide) 30 pixels on.
              const int edge = HeaderX(d, 2, 0) - 1;
              SendMessageA(Header(d), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(edge, 4));
              SendMessageA(Header(d), WM_LBUTTONUP, 0, MAKELPARAM(edge + 40, 4));
              EXPECT_EQ(gCurUsers.widths[1], 130u);
              HeaderPress(d, HeaderX(d, 1));
              HeaderRelease(d, HeaderX(d, 6));
              EXPECT_EQ(Title(d, 6), "RAS Client");
              EXPECT_EQ(SendMessageA(Grid(d), GridMsgGetColumnWidth, 6, 0), 130);
              EXPECT_EQ(SendMessageA(Grid(d), GridMsgGetColumnWidth, 1, 0), 120) << "IP Address's width";
              HeaderPress(d, HeaderX(d, 6));
              HeaderRelease(d, HeaderX(d, 2));
              EXPECT_EQ(Title(d, 2), "RAS Client");
              EXPECT_EQ(SendMessageA(Grid(d), GridMsgGetColumnWidth, 2, 0), 130);
              EXPECT_EQ(SendMessageA(Grid(d), GridMsgGetColumnWidth, 6, 0), 50) << "the port's width";
          },
          Close});
}

TEST_F(CurUsersTest, RefreshReadsAgainAndAShiftRowAfterItStaysInsideTheRows) {
    server->Settings().sessions = kFive;
    Open({[&](HWND d) {
              Row(d, 4);
              ASSERT_EQ(SelectedRows(d, 5), "00001");
              server->Settings().sessions.resize(2);  // bob and ALICE are left
              pelgr32test::StartCallLog();
              server->ClearLog();
              gui::Click(d, IDC_SESSION_REFRESH);
              const std::string rows = std::to_string(std::max<i32>(2, gCurUsers.minRows));
              EXPECT_EQ(pelgr32test::Calls(), "1134 " + rows + "\n1137\n1197\n7\n");
              EXPECT_EQ(ColumnTexts(d, 0, 3), (std::vector<std::string>{"ALICE", "bob", ""}));
              EXPECT_EQ(SelectedRows(d, 2), "00");
              EXPECT_FALSE(Enabled(d, IDC_SESSION_DELETE));
              Row(d, 1, GridModExtend);
              EXPECT_EQ(SelectedRows(d, 2), "01") << "from the anchor, reset to row 0, up to row 1";
              EXPECT_EQ(gCurUsers.selection.selected, 1u);
          },
          Close});
    EXPECT_EQ(SessionCalls(), (std::vector<std::string>{"1:", "1:ALICE"}));
}

TEST_F(CurUsersTest, WithoutSessionsTheGridShowsEmptyRowsAndNothingCanBeSelected) {
    server->Settings().sessions.clear();
    Open({[&](HWND d) {
              EXPECT_EQ(gCurUsers.count, 0u);
              EXPECT_EQ(ColumnTexts(d, 0, 3), (std::vector<std::string>{"", "", ""}));
              Row(d, 0);
              Row(d, 1);
              SendMessageA(Grid(d), WM_CHAR, ' ', 0);
              EXPECT_FALSE(Enabled(d, IDC_SESSION_DELETE));
              EXPECT_EQ(SelectedRows(d, 3), "000");
              gui::SaveScreenshot(d, "curusers_window_empty");
          },
          Close});
    EXPECT_EQ(SessionCalls(), (std::vector<std::string>{"1:"}));
}

TEST_F(CurUsersTest, NotificationsOutsideTheColumnsOrRowsAreIgnored) {
    server->Settings().sessions = kFive;
    Open({[&](HWND d) {
              EXPECT_EQ(Title(d, 7), "");
              EXPECT_EQ(Title(d, -1), "");
              EXPECT_EQ(CellAt(d, 0, 7).text, "");
              EXPECT_EQ(CellAt(d, 0, -2).text, "");
              EXPECT_EQ(CellAt(d, -1, 0).text, "(untouched)") << "nothing is done for a negative row";
              Notify(d, IDC_SESSION_HEADER, GridNotifyWidthChanged, -1, 500, 9);
              Notify(d, IDC_SESSION_HEADER, GridNotifyClick, -1, 0, 8, 1);
              EXPECT_FALSE(gUiBusyFlag) << "a press outside the columns starts no drag";
              Notify(d, IDC_SESSION_HEADER, GridNotifyClick, -1, 0, 3, 1);
              EXPECT_TRUE(gUiBusyFlag);
              Notify(d, IDC_SESSION_HEADER, GridNotifyClick, -1, 0, -1, 0);
              EXPECT_FALSE(gUiBusyFlag) << "released outside the columns: the drag ends";
              EXPECT_EQ(Title(d, 3), "Port Type");
              for (u32 w : gCurUsers.widths) EXPECT_NE(w, 500u);
              Row(d, 5);
              Row(d, 9, GridModExtend);
              EXPECT_FALSE(Enabled(d, IDC_SESSION_DELETE));
          },
          Close});
}

TEST_F(CurUsersTest, EscapeAndTheCloseBoxEndTheWindow) {
    server->Settings().sessions = kFive;
    Open({[&](HWND) { gui::PostKey(VK_ESCAPE, gui::kNoMods); }});
    Open({[&](HWND d) {
        HeaderPress(d, HeaderX(d, 2));
        ASSERT_TRUE(gUiBusyFlag);
        SendMessageA(d, WM_CLOSE, 0, 0);
    }});
    EXPECT_EQ(seams.ModalsOpened().size(), 2u);
}

}  // namespace
