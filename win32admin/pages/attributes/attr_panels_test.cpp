// The three attribute panels in real windows under Wine + Xvfb, hosted as an
// editor page hosts them and driven by control id: announcements and
// binding, the button states of each selection, Del's toggle and removal
// with the notice to the Users page, the arrows, Edit's refusals, the
// lines drawn (state bitmaps, columns, colours) into a DIB section, the
// shared drawing resources, and a screenshot of each panel. After every
// operation line i of a panel's list is the formatted instance i.
#include "attributes/attr_panels.h"

#include <cstring>
#include <string>
#include <vector>

#include "attributes/attr_panel_draw.h"
#include "testing/attredit_fixture.h"
#include "testing/attrpanel_host.h"
#include "testing/dib_canvas.h"
#include "ui/appwindow.h"

namespace {

using namespace attrtest;

Dict& TheDict() { return SharedDict(); }

AttributeItem Named(const char* name, u32 number, const char* valueName) {
    AttributeItem item = I(name, std::to_string(number));
    std::snprintf(item.valueName, sizeof item.valueName, "%s", valueName);
    return item;
}

const u16 kCheck = kAttrListCheck, kReturn = kAttrListReturn, kTunnel = kAttrListTunnel;

// Stands in for the main window's container: page 3 counts WM_USER+6.
struct UsersPageStandin {
    gui::RecordingWindow top{"main window", 200, 100};
    HWND container = nullptr;
    static inline int notices = 0;
    static INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) {
        if (message == AttrPanelRemovedInstance) ++notices;
        return message == WM_INITDIALOG;
    }
    UsersPageStandin() {
        notices = 0;
        container = CreateWindowA("SubdlgControl", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, top.Hwnd(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        for (int i = 0; i < 3; ++i)
            SubdlgAddPage(container, GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_USERS_PAGE_STANDIN), Proc);
        gPageContainer = container;
        ShowWindow(top.Hwnd(), SW_HIDE);  // out of the screenshots
    }
    ~UsersPageStandin() { gPageContainer = nullptr; }
};

struct AttrPanelsTest : gui::GuiTest {
    PanelHost panels;
    void SetUp() override {
        gInstance = GetModuleHandleA(nullptr);
        gMasterDictAttrs = TheDict().attrs();
        gMasterDictValues = TheDict().values();
        panels.Open();
        ASSERT_NE(panels.page, nullptr);
    }
    void TearDown() override {
        panels.Close();
        gMasterDictAttrs = nullptr;
        gMasterDictValues = nullptr;
        gui::GuiTest::TearDown();
    }
    std::string ButtonStates(u16 kind) {
        std::string s;
        for (int id : {IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_UP, IDC_ATTR_PANEL_DOWN})
            s += panels.Enabled(kind, id) ? "1" : "0";
        return s;
    }
    std::string LastBox() { return seams.Boxes().empty() ? "(no box)" : seams.Boxes().back().text; }
};

TEST_F(AttrPanelsTest, PanelsAnnounceThemselvesAndShowTheBoundLists) {
    EXPECT_EQ(panels.announcements, 3);
    for (HWND p : panels.panels) ASSERT_NE(p, nullptr);
    EXPECT_EQ(gAttrCheckPanel, panels.panels[0]);
    EXPECT_EQ(gAttrReturnPanel, panels.panels[1]);
    EXPECT_EQ(gAttrTunnelPanel, panels.panels[2]);
    EXPECT_NE(gAttrListFont, nullptr);
    EXPECT_EQ(gEditedObject, &panels.object);

    panels.Fill(kCheck, {WithFlags(I("Callback-Number", "5550001"), kAttrFlagDefault),
                         Inherited(I("Filter-Id", "std.ppp")), Subtracted(I("Filter-Id", "std.log")),
                         Named("Service-Type", 2, "Framed")});
    panels.Fill(kReturn, {Inherited(I("Class", "50 50 50")), I("Filter-Id", "office"),
                          Overriding(I("Reply-Message", "Welcome.")), Overriding(I("Reply-Message", "Calls are logged.")),
                          WithState(I("Session-Timeout", "99"), kAttrStateNotNamedValue),
                          WithFlags(I("Callback-Number", "1"), kAttrFlagEcho)});
    panels.Fill(kTunnel, {I("Tunnel-Preference", "1"), I("Tunnel-Preference", "2"), Named("Tunnel-Type", 3, "L2TP")});
    for (u16 kind : {kCheck, kReturn, kTunnel}) EXPECT_EQ(panels.Mismatch(kind), "") << kind;
    EXPECT_EQ(panels.Lines(kCheck)[3], "Service-Type    \tFramed");
    EXPECT_EQ(panels.Lines(kReturn)[4], "Session-Timeout    \t---------");
    EXPECT_EQ(panels.Lines(kReturn)[5], "Callback-Number    \t<Echo received or default value>");
    for (u16 kind : {kCheck, kReturn, kTunnel}) EXPECT_EQ(panels.Selected(kind), 0) << kind;

    panels.Show(kCheck);
    gui::SaveScreenshot(panels.host.top, "attr_panel_check");
    panels.Show(kReturn);
    panels.Select(kReturn, 2);
    gui::SaveScreenshot(panels.host.top, "attr_panel_return");
    panels.Show(kTunnel);
    gui::SaveScreenshot(panels.host.top, "attr_panel_tunnel");
}

TEST_F(AttrPanelsTest, ButtonStatesFollowTheSelection) {
    panels.Fill(kReturn, {I("Filter-Id", "f1"), Inherited(I("Framed-Route", "r1")), I("Reply-Message", "a1"),
                          I("Reply-Message", "a2"), I("Session-Timeout", "1"), Subtracted(I("Session-Timeout", "2"))});
    const char* expected[] = {"1100", "1100", "1101", "1110", "1100", "0100"};  // Edit Del Up Down
    for (i32 line = 0; line < 6; ++line) {
        panels.Select(kReturn, line);
        EXPECT_EQ(ButtonStates(kReturn), expected[line]) << line;
    }
    EXPECT_TRUE(panels.Enabled(kReturn, IDC_ATTR_PANEL_INS));

    // An empty list: only Ins, and the focus leaves Del for Ins.
    SetFocus(GetDlgItem(panels.Panel(kReturn), IDC_ATTR_PANEL_DEL));
    ASSERT_EQ(gui::FocusId(), IDC_ATTR_PANEL_DEL);
    panels.Fill(kReturn, {});
    EXPECT_EQ(ButtonStates(kReturn), "0000");
    EXPECT_TRUE(panels.Enabled(kReturn, IDC_ATTR_PANEL_INS));
    EXPECT_EQ(gui::FocusId(), IDC_ATTR_PANEL_INS);
}

TEST_F(AttrPanelsTest, DelTogglesAnInheritedInstanceAndRemovesAnOwnOne) {
    UsersPageStandin users;
    panels.Fill(kReturn, {Inherited(I("Filter-Id", "a")), I("Session-Timeout", "1"), I("Session-Timeout", "2")});
    AttrCheckSingleValued(&panels.object);
    PanelRefillList(panels.Panel(kReturn), panels.Bound(kReturn));
    EXPECT_EQ(Describe(panels.Bound(kReturn)),
              (std::vector<std::string>{"Filter-Id=a s100", "Session-Timeout=1 s8", "Session-Timeout=2 s8"}));

    // The inherited instance: subtracted, still in its place; then restored.
    panels.Select(kReturn, 0);
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    EXPECT_EQ(Describe(panels.Bound(kReturn))[0], "Filter-Id=a f2");
    EXPECT_EQ(panels.Selected(kReturn), 0);
    EXPECT_EQ(ButtonStates(kReturn), "0100") << "a subtracted instance has no Edit";
    EXPECT_TRUE(panels.Modified());
    EXPECT_EQ(panels.Mismatch(kReturn), "");
    panels.Show(kReturn);
    panels.Select(kReturn, 1);  // the struck-out line not inverted
    gui::SaveScreenshot(panels.host.top, "attr_panel_subtracted");
    panels.Select(kReturn, 0);
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    EXPECT_EQ(Describe(panels.Bound(kReturn))[0], "Filter-Id=a s100");
    EXPECT_EQ(UsersPageStandin::notices, 0) << "toggling removes nothing";

    // An own instance leaves; the other of the pair loses its mark; the
    // last line removed selects the new last line.
    panels.ClearModified();
    panels.Select(kReturn, 2);
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    EXPECT_EQ(Describe(panels.Bound(kReturn)), (std::vector<std::string>{"Filter-Id=a s100", "Session-Timeout=1"}));
    EXPECT_EQ(panels.Selected(kReturn), 1);
    EXPECT_EQ(UsersPageStandin::notices, 1);
    EXPECT_TRUE(panels.Modified());
    EXPECT_EQ(panels.Mismatch(kReturn), "");

    // Removing a line before the last keeps the line number.
    panels.Fill(kReturn, {I("Filter-Id", "a"), I("Filter-Id", "b"), I("Filter-Id", "c")});
    panels.Select(kReturn, 1);
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    EXPECT_EQ(panels.Lines(kReturn), (std::vector<std::string>{"Filter-Id    \ta", "Filter-Id    \tc"}));
    EXPECT_EQ(panels.Selected(kReturn), 1);

    // Down to an empty list: every button but Ins off.
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    EXPECT_EQ(panels.Bound(kReturn), nullptr);
    EXPECT_TRUE(panels.Lines(kReturn).empty());
    EXPECT_EQ(ButtonStates(kReturn), "0000");
    EXPECT_EQ(UsersPageStandin::notices, 4);
    panels.Command(kReturn, IDC_ATTR_PANEL_DEL);
    EXPECT_EQ(UsersPageStandin::notices, 4) << "nothing selected: nothing happens";
}

TEST_F(AttrPanelsTest, ArrowsMoveAnInstanceInsideItsGroup) {
    panels.Fill(kReturn, {I("Reply-Message", "first"), I("Reply-Message", "second"), I("Session-Timeout", "1")});
    panels.Select(kReturn, 0);
    EXPECT_EQ(ButtonStates(kReturn), "1101");
    SetFocus(GetDlgItem(panels.Panel(kReturn), IDC_ATTR_PANEL_DOWN));
    panels.Command(kReturn, IDC_ATTR_PANEL_DOWN);
    EXPECT_EQ(Describe(panels.Bound(kReturn)),
              (std::vector<std::string>{"Reply-Message=second", "Reply-Message=first", "Session-Timeout=1"}));
    EXPECT_EQ(panels.Selected(kReturn), 1);
    EXPECT_EQ(ButtonStates(kReturn), "1110");
    EXPECT_EQ(gui::FocusId(), IDC_ATTR_PANEL_LIST) << "the focus leaves the arrow it disabled";
    EXPECT_TRUE(panels.Modified());
    EXPECT_EQ(panels.Mismatch(kReturn), "");
    panels.Command(kReturn, IDC_ATTR_PANEL_UP);
    EXPECT_EQ(Describe(panels.Bound(kReturn))[0], "Reply-Message=first");
    EXPECT_EQ(panels.Selected(kReturn), 0);
}

TEST_F(AttrPanelsTest, EditRefusesWithTheFirstReasonOrOpensChange) {
    struct Case {
        AttributeItem item;
        const char* box;  // NULL: dialog 129 opens
    } cases[] = {
        {WithState(I("Session-Timeout", "1"), kAttrStateNotNamedValue | kAttrStateLostSubtraction),
         "Attribute value is out of range of values\ndefined for attribute in dictionary"},
        {WithState(I("Session-Timeout", "1"), kAttrStateRepeated),
         "Attribute is defined as single-valued in dictionary\nbut more than one instance is defined in the database"},
        {WithState(I("Session-Timeout", "1"), kAttrStateUnknownVendor),
         "Unknown vendor type specified for vendor specific attribute"},
        {Subtracted(I("Session-Timeout", "1")), "Cannot change subtracted attribute"},
        {I("Constant", ""), "Constant attributes cannot be changed."},
        {Overriding(I("Session-Timeout", "1")), nullptr},
        {Inherited(I("Session-Timeout", "1")), nullptr},
    };
    for (const Case& c : cases) {
        panels.Fill(kReturn, {c.item});
        seams.ClearBoxes();
        if (c.box == nullptr) seams.AnswerModal(IDD_CHANGE_ATTRIBUTE, IDCANCEL);
        else seams.AnswerBoxes({IDOK});
        const size_t opened = seams.ModalsOpened().size();
        panels.Command(kReturn, IDC_ATTR_PANEL_EDIT);
        if (c.box) {
            ASSERT_EQ(seams.Boxes().size(), 1u) << c.box;
            EXPECT_EQ(seams.Boxes()[0].text, c.box);
            EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
            EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONERROR));
            EXPECT_EQ(seams.Boxes()[0].owner, panels.Panel(kReturn));
            EXPECT_EQ(seams.ModalsOpened().size(), opened);
        } else {
            EXPECT_TRUE(seams.Boxes().empty());
            ASSERT_EQ(seams.ModalsOpened().size(), opened + 1);
            EXPECT_EQ(seams.ModalsOpened().back(), IDD_CHANGE_ATTRIBUTE);
        }
    }
    // A double click is Edit too; an empty list opens nothing.
    seams.AnswerModal(IDD_CHANGE_ATTRIBUTE, IDCANCEL);
    SendMessageA(panels.Panel(kReturn), WM_COMMAND, MAKEWPARAM(IDC_ATTR_PANEL_LIST, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(panels.List(kReturn)));
    EXPECT_EQ(seams.ModalsOpened().back(), IDD_CHANGE_ATTRIBUTE);
    panels.Fill(kReturn, {});
    const size_t opened = seams.ModalsOpened().size();
    panels.Command(kReturn, IDC_ATTR_PANEL_EDIT);
    EXPECT_EQ(seams.ModalsOpened().size(), opened);
    // Ins opens Add New Attribute, on an empty list too.
    seams.AnswerModal(IDD_ADD_ATTRIBUTE, IDCANCEL);
    panels.Command(kReturn, IDC_ATTR_PANEL_INS);
    EXPECT_EQ(seams.ModalsOpened().back(), IDD_ADD_ATTRIBUTE);
}

// A 32-bit DIB the size of one list line.
struct Canvas : DibCanvas {
    using DibCanvas::DibCanvas;
    // First column at or after from holding a pixel other than background.
    int FirstInk(int from, COLORREF background) const {
        for (int x = from; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (At(x, y) != background) return x;
        return -1;
    }
    bool Holds(int fromX, int toX, COLORREF colour) const {
        for (int x = fromX; x < toX && x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (At(x, y) == colour) return true;
        return false;
    }
};

struct Drawn {
    int h, valueX, starX;
};

TEST_F(AttrPanelsTest, LinesShowTheirStateBitmapMarkAndColumns) {
    panels.Fill(kReturn, {I("Callback-Number", "77"), Inherited(I("Class", "77")), Overriding(I("Filter-Id", "77")),
                          Subtracted(I("Filter-Id", "78")), WithState(I("Session-Timeout", "77"), kAttrStateRepeated),
                          WithFlags(I("Tunnel-Type", "77"), kAttrFlagDefault)});
    const int h = int(SendMessageA(panels.List(kReturn), LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(h, 4);
    const int W = int(gAttrNameWidth), S = int(gStarColumnWidth);
    const COLORREF white = GetSysColor(COLOR_WINDOW);
    auto draw = [&](Canvas& c, int line, UINT state = 0, UINT action = ODA_DRAWENTIRE) {
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_LISTBOX;
        d.CtlID = IDC_ATTR_PANEL_LIST;
        d.itemID = UINT(line);
        d.itemAction = action;
        d.itemState = state;
        d.hwndItem = panels.List(kReturn);
        d.hDC = c.dc;
        d.rcItem = {0, 0, c.w, c.h};
        PanelDrawItem(panels.Panel(kReturn), kReturn, &d);
    };
    // The state bitmap, sampled a quarter in and half down its square.
    struct Case {
        int line;
        COLORREF mark;
    } marks[] = {{0, white}, {1, RGB(0, 70, 190)}, {2, RGB(0, 140, 40)}, {3, RGB(128, 128, 128)}, {4, RGB(200, 0, 0)}};
    const int side = h - 2;
    std::vector<int> valueStarts;
    for (const Case& m : marks) {
        Canvas c(400, h);
        draw(c, m.line);
        EXPECT_EQ(c.At(side / 4, side / 2), m.mark) << "line " << m.line;
        // Every value starts in the value column, at the same x.
        const int v = c.FirstInk(h + W + S + 10, white);
        EXPECT_GE(v, h + W + S + 10) << m.line;
        EXPECT_LT(v, h + W + S + 14) << m.line;
        valueStarts.push_back(v);
        // No Default mark on these lines (a subtracted name's strike-out runs
        // on through its blanks).
        if (m.line != 3) {
            EXPECT_EQ(c.FirstInk(h + W + 10, white), v) << m.line;
        }
    }
    for (int v : valueStarts) EXPECT_EQ(v, valueStarts[0]) << "names of every length end before the values";

    // Colours: the window text, grey for a subtracted instance.
    Canvas own(400, h), subtracted(400, h), starred(400, h);
    draw(own, 2);
    draw(subtracted, 3);
    draw(starred, 5);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(own.Holds(h, 400, text));
    EXPECT_FALSE(own.Holds(h, 400, grey));
    EXPECT_TRUE(subtracted.Holds(h, 400, grey));
    EXPECT_FALSE(subtracted.Holds(h, 400, text));
    // The Default mark sits in its own column.
    const int star = starred.FirstInk(h + W + 10, white);
    EXPECT_GE(star, h + W + 10);
    EXPECT_LT(star, h + W + S + 10);
    EXPECT_GE(own.FirstInk(h + W + 10, white), h + W + S + 10);

    // A selected line is inverted; a selection-only change inverts what is
    // there; a focus-only change draws nothing; no line past the list.
    Canvas selected(400, h);
    draw(selected, 0, ODS_SELECTED);
    EXPECT_EQ(selected.At(399, 0), RGB(255 - GetRValue(white), 255 - GetGValue(white), 255 - GetBValue(white)));
    Canvas flip(400, h);
    draw(flip, 0, ODS_SELECTED, ODA_SELECT);
    EXPECT_EQ(flip.At(399, 0), RGB(0, 255, 0)) << "the magenta background inverted";
    Canvas focus(400, h), past(400, h);
    draw(focus, 0, ODS_FOCUS, ODA_FOCUS);
    draw(past, 6);
    EXPECT_EQ(focus.FirstInk(0, RGB(255, 0, 255)), -1);
    EXPECT_EQ(past.FirstInk(0, RGB(255, 0, 255)), -1);
}

// The black pixels an arrow button shows when the panel draws it.
int ArrowInk(HWND panel) {
    Canvas c(28, 22);
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_BUTTON;
    d.CtlID = IDC_ATTR_PANEL_UP;
    d.itemAction = ODA_DRAWENTIRE;
    d.hwndItem = GetDlgItem(panel, IDC_ATTR_PANEL_UP);
    d.hDC = c.dc;
    d.rcItem = {0, 0, 28, 22};
    SendMessageA(panel, WM_DRAWITEM, IDC_ATTR_PANEL_UP, reinterpret_cast<LPARAM>(&d));
    int n = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 28; ++x) n += c.At(x, y) == RGB(0, 0, 0);
    return n;
}

TEST_F(AttrPanelsTest, SharedBitmapsAndFontLiveWhileTheirPanelsDo) {
    const int before = ArrowInk(panels.Panel(kCheck));
    ASSERT_GT(before, 0);
    // A second check-list panel, as the Profiles page has beside the Users page's.
    gui::RecordingWindow parent("second page", 300, 200);
    HWND second = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CHECK_LIST_PANEL), parent.Hwnd(),
                                     CheckListPanelProc, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gAttrCheckPanel, second) << "the most recent panel of the kind";
    DestroyWindow(second);
    EXPECT_EQ(ArrowInk(panels.Panel(kCheck)), before) << "the first panel keeps its arrows";
    EXPECT_NE(gAttrListFont, nullptr);
    panels.Close();
    EXPECT_EQ(gAttrListFont, nullptr) << "the last panel deleted the font";
    panels.Open();
    EXPECT_NE(gAttrListFont, nullptr);
    EXPECT_EQ(ArrowInk(panels.Panel(kCheck)), before) << "loaded again with the next panel";
}

}  // namespace
