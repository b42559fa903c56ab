// Add New Attribute (112) and Change Attribute Value (129) in real windows,
// opened from the attribute panels and driven by control id, against the
// stand-in server over the real pipe (the dictionary and the pool names):
// the attributes offered per list, the controls shown for each value type,
// Add and OK applying the rules to the panel's lines, the entry's refusals
// and host names, the failures of the dictionary and pool loads, untouched
// values that stay as they are (dates across daylight saving time, long
// byte strings, pools), placement and help contexts. Screenshots of both.
#include "attributes/attr_panels.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/poolstore.h"
#include "testing/attredit_fixture.h"
#include "testing/attrpanel_host.h"
#include "testing/standin_fixture.h"
#include "testing/zoneguard.h"
#include "ui/appwindow.h"
#include "ui/help.h"

namespace {

using namespace attrtest;

const u16 kCheck = kAttrListCheck, kReturn = kAttrListReturn, kTunnel = kAttrListTunnel;

// The fixture's attributes and those of the value types the rules tables
// do not need, as the stand-in's master dictionary.
std::vector<AttrDef> DialogAttrs() {
    std::vector<AttrDef> a = Attrs();
    // User-Password and CHAP-Password are here to be left out: the dialog must not offer numbers 1
    // to 3, even where the flags admit the list. The others bring in further value types.
    const std::vector<AttrDef> more = {
        {"User-Password", 2, kAttrText, C},
        {"CHAP-Password", 3, kAttrOctets, C | R},
        {"Framed-IPX-Network", 23, kAttrIpxOrPool, R},
        {"Login-IP-Host", 14, kAttrAddress, R | RM},
        {"Check-Pool-Address", 240, kAttrAddressOrPool, C},
        {"Port-Count", 241, kAttrDecimal8, R},
        {"Hex-Word", 242, kAttrHex16, R},
        {"Expiration", 243, kAttrDate, R},
    };
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// Built from the same rows as ItemDict, so the names, numbers and types the server sends agree
// with those of the items the tests build.
radsrv::DictionaryDef StandinDictionary(const std::vector<AttrDef>& attrs) {
    radsrv::DictionaryDef d;
    for (const AttrDef& a : attrs) d.attrs.push_back({a.name, a.number, a.type, a.flags});
    for (const ValueDef& v : Values()) d.values.push_back({v.attr, v.name, v.number, 0});
    return d;
}

// The pool combos' expected lines come from here: three IP pools and one IPX pool. The IP combo
// has one more line, the pool associated with the RAS Client, which is not a server object.
const char kPools[] =
    "object IP-Addr-Pool DIALUP-POOL\n"
    "object IP-Addr-Pool VPN-POOL\n"
    "object IP-Addr-Pool EMPTY-POOL\n"
    "object IPX-Addr-Pool IPX-NETS\n";

// The dictionary as the dialogs see it once loaded, for building items.
Dict& ItemDict() {
    // Built at the first call and shared by the tests. It is separate from gMasterDictAttrs, so
    // items can be made whether or not a test has loaded the dictionary.
    static Dict dict(DialogAttrs());
    return dict;
}
AttributeItem D(const char* name, const std::string& value) { return Item(ItemDict(), name, value); }

struct AttrDialogsTest : StandinTest {
    gui::Seams seams;
    PanelHost panels;
    gui::RecordingWindow* mainWindow = nullptr;

    void SetUp() override {
        // The base comes first, as the lines below already configure its server.
        StandinTest::SetUp();
        gInstance = GetModuleHandleA(nullptr);
        server->Settings().dictionary.files[""] = StandinDictionary(DialogAttrs());
        Load(kPools);
        mainWindow = new gui::RecordingWindow("main window", 120, 60);
        ShowWindow(mainWindow->Hwnd(), SW_HIDE);
        // A known corner for the placement check: with the main window at (300, 200) the dialog
        // has to appear at (309, 209).
        SetWindowPos(mainWindow->Hwnd(), nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        gMainWindow = mainWindow->Hwnd();
        // Opened after the server is configured; LoadDictionary needs the resulting page as its
        // window.
        panels.Open();
        ASSERT_NE(panels.page, nullptr);
    }
    void TearDown() override {
        // The panels go before the tables and the main window they may still use.
        panels.Close();
        // Cleared before the window is deleted, so that no dialog is placed against a dead handle.
        gMainWindow = nullptr;
        delete mainWindow;
        // A dialog that loads the pool names leaves these contexts behind when it closes, so the
        // fixture frees them. Clearing the pointers keeps the next test from meeting the old ones.
        PoolDestroyContext(gIpPoolContext);
        PoolDestroyContext(gIpxPoolContext);
        gIpPoolContext = gIpxPoolContext = nullptr;
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }
    // The dictionary loaded as the editor pages load it before the panels work.
    void LoadDictionary() { ASSERT_EQ(DictLoad(panels.page, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1); }

    // IsWindowVisible also asks the control's parents, so it is false for every control while the
    // dialog itself is hidden.
    static bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
    static bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
    // The texts come in the control's own order, so comparing the result also checks the sorting.
    // Each line must be shorter than 300 characters, since the message takes no buffer size.
    static std::vector<std::string> Items(HWND d, int id, bool combo) {
        std::vector<std::string> out;
        const LRESULT n = SendDlgItemMessageA(d, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[300] = "";
            SendDlgItemMessageA(d, id, combo ? CB_GETLBTEXT : LB_GETTEXT, i, (LPARAM)text);
            out.push_back(text);
        }
        return out;
    }
    static std::string ListSelection(HWND d, int id, bool combo = false) {
        const LRESULT i = SendDlgItemMessageA(d, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
        // LB_ERR and CB_ERR are both -1, so one test covers a list and a combo without a
        // selection.
        if (i < 0) return "(none)";
        char text[300] = "";
        SendDlgItemMessageA(d, id, combo ? CB_GETLBTEXT : LB_GETTEXT, i, (LPARAM)text);
        return text;
    }
    // A choice in a list box as the administrator makes it.
    static void Choose(HWND d, int id, const char* text, bool combo = false) {
        // The start index -1 makes the search cover the whole list. The match takes the full line
        // but ignores case.
        const LRESULT i = SendDlgItemMessageA(d, id, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, WPARAM(-1), (LPARAM)text);
        // ASSERT leaves only this helper; the calling step goes on, with the failure recorded.
        ASSERT_GE(i, 0) << text;
        SendDlgItemMessageA(d, id, combo ? CB_SETCURSEL : LB_SETCURSEL, i, 0);
        // Setting the selection by message sends the parent no notification, so the one a real
        // choice causes is sent by hand.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE), (LPARAM)GetDlgItem(d, id));
    }
    // Controls of the entry, as "prompt|edit|list|pool check|pool combo",
    // hidden ones as "-", disabled ones in brackets.
    static std::string Entry(HWND d) {
        // Hidden is tested before disabled, so "-" says nothing about whether the control is
        // enabled.
        auto part = [&](int id, const std::string& shown) -> std::string {
            if (!Visible(d, id)) return "-";
            return Enabled(d, id) ? shown : "[" + shown + "]";
        };
        // For example, "Enter an IP address:|edit|-|pool?|[pools]" means that the prompt, edit and
        // pool check are usable, the value list is hidden and the pool combo is shown but
        // disabled.
        return part(IDC_VALUE_PROMPT, gui::Text(d, IDC_VALUE_PROMPT)) + "|" + part(IDC_VALUE_EDIT, "edit") + "|" +
               part(IDC_VALUE_LIST, "list") + "|" + part(IDC_VALUE_FROM_POOL, "pool?") + "|" + part(IDC_VALUE_POOL, "pools");
    }
    // Reading clears the record, so each call reports only the boxes shown since the last one.
    // Several are joined by " / ", and the fixed text for none makes an unexpected box show up in
    // a comparison.
    std::string Boxes() {
        std::string s;
        for (const gui::BoxRecord& b : seams.Boxes()) s += (s.empty() ? "" : " / ") + b.text;
        seams.ClearBoxes();
        return s.empty() ? "(no box)" : s;
    }
    // Adds with the dialog's Add and checks the panel's lines after it.
    void Add(HWND d, u16 kind) {
        gui::Click(d, IDOK);
        // An empty string means that the panel's lines agree with the bound list.
        EXPECT_EQ(panels.Mismatch(kind), "");
    }
    static std::string Hex(const AttributeItem& item) {
        std::string s;
        char b[4];
        // From the second byte on a space goes in front, so {1, 0, 0, 127} gives "01 00 00 7f".
        // The four characters of b just hold the space, two digits and the NUL.
        for (u32 i = 0; i < item.header.length; ++i) std::snprintf(b, sizeof b, i ? " %02x" : "%02x", item.data[i]), s += b;
        return s;
    }
};

// The steps run one after another in a single dialog, so each starts from the attribute and boxes
// the step before left. Nothing is added; the test looks at which controls each attribute brings
// up.
TEST_F(AttrDialogsTest, AddOffersTheReturnListsAttributesAndShowsTheEntryOfEach) {
    panels.Fill(kReturn, {});
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {
        [&](HWND d) {
            RECT me, main;
            GetWindowRect(d, &me);
            GetWindowRect(gMainWindow, &main);
            EXPECT_EQ(me.left, main.left + 9);
            EXPECT_EQ(me.top, main.top + 9);
            // HelpSetContext returns the context it replaces. Setting the expected one therefore
            // reads the current value and leaves it unchanged.
            EXPECT_EQ(HelpSetContext(kAddAttributeReturnHelp), kAddAttributeReturnHelp);
            EXPECT_EQ(gui::WindowText(d), "Add New Attribute");
            // CHAP-Password carries the return flag too and is missing only because of its number,
            // 3.
            EXPECT_EQ(Items(d, IDC_ATTR_AVAILABLE, false),
                      (std::vector<std::string>{"Callback-Number", "Class", "Constant", "Expiration", "Filter-Id",
                                                "Framed-IP-Address", "Framed-IPX-Network", "Framed-Route", "Hex-Word",
                                                "Login-IP-Host", "Port-Count", "Reply-Message", "Service-Type",
                                                "Session-Timeout"}))
                << "return-list attributes but numbers 1-3, sorted";
            EXPECT_EQ(ListSelection(d, IDC_ATTR_AVAILABLE), "Callback-Number") << "line 0 without a selected instance";
            EXPECT_EQ(gui::Text(d, IDC_ATTR_DEFAULT_ECHO), "Echo");
            EXPECT_TRUE(Enabled(d, IDC_ATTR_DEFAULT_ECHO)) << "single-valued";
            EXPECT_EQ(Entry(d), "Enter a string:|edit|-|-|-");
            EXPECT_FALSE(Enabled(d, IDOK));
            // Setting the text raises EN_CHANGE, which runs the same path as typing: Add follows
            // whether the edit holds text.
            gui::SetText(d, IDC_VALUE_EDIT, "x");
            EXPECT_TRUE(Enabled(d, IDOK));
            gui::SetText(d, IDC_VALUE_EDIT, "");
            EXPECT_FALSE(Enabled(d, IDOK));
        },
        [&](HWND d) {
            Choose(d, IDC_ATTR_AVAILABLE, "Framed-IP-Address");
            EXPECT_EQ(Entry(d), "Enter an IP address:|edit|-|pool?|[pools]");
            EXPECT_FALSE(gui::Checked(d, IDC_VALUE_FROM_POOL));
            // Sorted without regard to case, which puts the lower-case RAS Client line between
            // EMPTY-POOL and VPN-POOL.
            EXPECT_EQ(Items(d, IDC_VALUE_POOL, true),
                      (std::vector<std::string>{"DIALUP-POOL", "EMPTY-POOL", "pool associated with RAS Client", "VPN-POOL"}));
            gui::Click(d, IDC_VALUE_FROM_POOL);
            EXPECT_EQ(Entry(d), "Enter an IP address:|[edit]|-|pool?|pools");
            // Add is enabled although no pool is chosen yet. The missing name is caught only when
            // Add is clicked, as the next test shows.
            EXPECT_TRUE(Enabled(d, IDOK));
            Choose(d, IDC_VALUE_POOL, "VPN-POOL", true);
            gui::SaveScreenshot(d, "attr_add_dialog");
            // Unchecking must also drop the chosen pool, or VPN-POOL would still be selected in
            // the disabled combo.
            gui::Click(d, IDC_VALUE_FROM_POOL);
            EXPECT_EQ(Entry(d), "Enter an IP address:|edit|-|pool?|[pools]");
            EXPECT_EQ(ListSelection(d, IDC_VALUE_POOL, true), "(none)");
        },
        [&](HWND d) {
            Choose(d, IDC_ATTR_AVAILABLE, "Framed-IPX-Network");
            EXPECT_EQ(Entry(d), "Enter an IPX address or select a pool:|edit|-|pool?|[pools]");
            // The IPX combo gets no RAS Client line, unlike the one for IP addresses.
            EXPECT_EQ(Items(d, IDC_VALUE_POOL, true), (std::vector<std::string>{"IPX-NETS"}));
            Choose(d, IDC_ATTR_AVAILABLE, "Service-Type");
            EXPECT_EQ(Entry(d), "Choose a value:|-|list|-|-");
            // The value names are not in alphabetical order, unlike the attribute names.
            EXPECT_EQ(Items(d, IDC_VALUE_LIST, false), (std::vector<std::string>{"Login", "Framed", "Outbound"}));
            EXPECT_EQ(ListSelection(d, IDC_VALUE_LIST), "(none)");
            EXPECT_FALSE(Enabled(d, IDOK));
            Choose(d, IDC_VALUE_LIST, "Framed");
            EXPECT_TRUE(Enabled(d, IDOK));
            Choose(d, IDC_ATTR_AVAILABLE, "Constant");
            // The first field is empty rather than "-": the prompt is visible but has no text.
            EXPECT_EQ(Entry(d), "|-|-|-|-");
            EXPECT_TRUE(Enabled(d, IDOK)) << "no value needed";
        },
        [&](HWND d) {
            struct Case {
                const char* name;
                const char* entry;
                bool echo, multi, ordered;
            } cases[] = {
                {"Class", "Enter a hexadecimal string:|edit|-|-|-", false, true, false},
                {"Expiration", "Enter a time (yyyy/mm/dd hh:mm:ss):|edit|-|-|-", true, false, false},
                {"Filter-Id", "Enter a string:|edit|-|-|-", false, true, false},
                {"Hex-Word", "Enter a hexadecimal number:|edit|-|-|-", true, false, false},
                {"Login-IP-Host", "Enter an IP address:|edit|-|-|-", false, true, false},
                {"Port-Count", "Enter a number:|edit|-|-|-", true, false, false},
                {"Reply-Message", "Enter a string:|edit|-|-|-", false, true, true},
                {"Session-Timeout", "Enter a number:|edit|-|-|-", true, false, false},
            };
            // Moving through the attributes in one dialog also shows that nothing of the previous
            // entry stays behind, Add's state included.
            for (const Case& c : cases) {
                Choose(d, IDC_ATTR_AVAILABLE, c.name);
                EXPECT_EQ(Entry(d), c.entry) << c.name;
                EXPECT_EQ(Enabled(d, IDC_ATTR_DEFAULT_ECHO), c.echo) << c.name << ": Echo only for single-valued";
                EXPECT_EQ(Enabled(d, IDC_ATTR_MULTI_VALUED), c.multi) << c.name;
                EXPECT_EQ(Enabled(d, IDC_ATTR_ORDERABLE), c.ordered) << c.name;
                EXPECT_FALSE(Enabled(d, IDOK)) << c.name;
            }
        },
        [&](HWND d) {
            // Echo: the Echo text, disabled, Add enabled; unchecked, the entry again.
            Choose(d, IDC_ATTR_AVAILABLE, "Session-Timeout");
            gui::Click(d, IDC_ATTR_DEFAULT_ECHO);
            // Echo is shown as text in the disabled edit, and that text must be gone again once
            // the box is unchecked.
            EXPECT_EQ(gui::Text(d, IDC_VALUE_EDIT), "<Echo received or default value>");
            EXPECT_EQ(Entry(d), "-|[edit]|-|-|-");
            EXPECT_TRUE(Enabled(d, IDOK));
            gui::Click(d, IDC_ATTR_DEFAULT_ECHO);
            EXPECT_EQ(Entry(d), "Enter a number:|edit|-|-|-");
            EXPECT_EQ(gui::Text(d, IDC_VALUE_EDIT), "");
            // Unchecking sets the entry up anew, and an integer attribute starts without a value,
            // so Add is disabled again.
            EXPECT_FALSE(Enabled(d, IDOK));
            // Another attribute unchecks Echo.
            gui::Click(d, IDC_ATTR_DEFAULT_ECHO);
            // Echo is still checked here, so this choice has to clear both the box and the Echo
            // look.
            Choose(d, IDC_ATTR_AVAILABLE, "Port-Count");
            EXPECT_FALSE(gui::Checked(d, IDC_ATTR_DEFAULT_ECHO));
            EXPECT_EQ(Entry(d), "Enter a number:|edit|-|-|-");
        },
        [](HWND d) { gui::Click(d, IDCANCEL); },
    });
    // The steps above run inside this call, which returns after the last one has clicked Cancel.
    // The checks below see what the closed dialog left behind.
    panels.Command(kReturn, IDC_ATTR_PANEL_INS);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_ADD_ATTRIBUTE}));
    // This test does not call LoadDictionary, so the first request the server saw came from
    // opening the dialog.
    EXPECT_EQ(Calls().front(), "5/2") << "the dialog loaded the dictionary itself";
    EXPECT_NE(gMasterDictAttrs, nullptr);
    EXPECT_NE(gIpPoolContext, nullptr) << "the pool stores stay for the pool pages";
    EXPECT_NE(gIpxPoolContext, nullptr);
    // The context was 0 before the dialog opened. Had closing not put it back, this call would
    // return the Add dialog's context.
    EXPECT_EQ(HelpSetContext(0), 0) << "the previous context is back";
    // A list that never received an instance is a null pointer, not a list of length zero.
    EXPECT_EQ(panels.Bound(kReturn), nullptr) << "Close adds nothing";
    EXPECT_FALSE(panels.Modified());
}

TEST_F(AttrDialogsTest, AddAppliesTheRulesToThePanelAndStaysOpen) {
    LoadDictionary();
    // Both instances come from the profile, so the two ways of overriding can be seen: a
    // single-valued one is replaced in place, while an ordered group is removed as a whole.
    panels.Fill(kReturn, {Inherited(D("Reply-Message", "Profile says hi")), Inherited(D("Session-Timeout", "600"))});
    panels.Select(kReturn, 1);
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {
        [&](HWND d) {
            EXPECT_EQ(ListSelection(d, IDC_ATTR_AVAILABLE), "Session-Timeout") << "the panel's selected attribute";
            gui::SetText(d, IDC_VALUE_EDIT, "300");
            Add(d, kReturn);
            // AttrApplyAdd finds the inherited instance and puts the new one in its slot with the
            // override state, shown as s200. The list does not grow.
            EXPECT_EQ(Describe(panels.Bound(kReturn))[1], "Session-Timeout=300 s200") << "overrides the profile";
            EXPECT_EQ(panels.Selected(kReturn), 1);
            EXPECT_TRUE(panels.Modified());
            EXPECT_EQ(gui::FocusId(), IDC_VALUE_EDIT);
            // The answer is queued before the click, because the box opens and must be answered
            // while the click is being handled.
            seams.AnswerBoxes({IDOK});
            gui::SetText(d, IDC_VALUE_EDIT, "400");
            // The instance is now the user's own, so a second value is refused where the first
            // could replace the profile's 600.
            Add(d, kReturn);
            EXPECT_EQ(Boxes(), "Only a single instance of this attribute is permitted");
            EXPECT_EQ(Describe(panels.Bound(kReturn))[1], "Session-Timeout=300 s200");
            // Numbers are decimal: 010 is ten.
            gui::SetText(d, IDC_VALUE_EDIT, " 42");
            seams.AnswerBoxes({IDOK});
            // The entry is parsed before the rules run. The leading space therefore brings the
            // numeric box, although the rules would have refused a second instance as well.
            Add(d, kReturn);
            EXPECT_EQ(Boxes(), "Input must be numeric");
            EXPECT_EQ(gui::FocusId(), IDC_VALUE_EDIT);
        },
        [&](HWND d) {
            // Orderable: the profile's group gives way; the second value follows the first.
            Choose(d, IDC_ATTR_AVAILABLE, "Reply-Message");
            gui::SetText(d, IDC_VALUE_EDIT, "Hello");
            Add(d, kReturn);
            gui::SetText(d, IDC_VALUE_EDIT, "And goodbye");
            Add(d, kReturn);
            EXPECT_EQ(Describe(panels.Bound(kReturn)),
                      (std::vector<std::string>{"Reply-Message=Hello s200", "Reply-Message=And goodbye s200",
                                                "Session-Timeout=300 s200"}));
            EXPECT_EQ(panels.Selected(kReturn), 1);
        },
        [&](HWND d) {
            // A pool, a host name, a name the resolver does not know, a bad byte string.
            Choose(d, IDC_ATTR_AVAILABLE, "Framed-IP-Address");
            gui::Click(d, IDC_VALUE_FROM_POOL);
            seams.AnswerBoxes({IDOK});
            Add(d, kReturn);
            EXPECT_EQ(Boxes(), "You must select a pool name");
            Choose(d, IDC_VALUE_POOL, "pool associated with RAS Client", true);
            Add(d, kReturn);
            const AttributeList* list = panels.Bound(kReturn);
            // Two Reply-Message, one Session-Timeout and the new pool value; the attempt without a
            // pool name added nothing.
            ASSERT_EQ(AttrListCount(list), 4u);
            // Four bytes in front, the 31 characters of the name and its NUL make 36.
            EXPECT_EQ(list->items[0].header.length, 36);
            EXPECT_STREQ(reinterpret_cast<const char*>(list->items[0].data + 4), "pool associated with RAS Client");
            Choose(d, IDC_ATTR_AVAILABLE, "Login-IP-Host");
            gui::SetText(d, IDC_VALUE_EDIT, "localhost");
            Add(d, kReturn);
            const i32 host = AttrFindItem("Login-IP-Host", panels.Bound(kReturn));
            ASSERT_GE(host, 0);
            // The address is the number 0x7f000001, which lies in memory with its lowest byte
            // first.
            EXPECT_EQ(Hex(panels.Bound(kReturn)->items[host]), "01 00 00 7f") << "127.0.0.1 in host order";
            seams.AnswerBoxes({IDOK});
            gui::SetText(d, IDC_VALUE_EDIT, "nowhere.invalid");
            Add(d, kReturn);
            EXPECT_EQ(Boxes(), "Unable to resolve host name nowhere.invalid");
            EXPECT_EQ(gui::FocusId(), IDC_VALUE_EDIT);
            Choose(d, IDC_ATTR_AVAILABLE, "Class");
            seams.AnswerBoxes({IDOK});
            // Three digits do not make whole bytes, so the text is refused though each digit is
            // valid.
            gui::SetText(d, IDC_VALUE_EDIT, "0a1");
            Add(d, kReturn);
            EXPECT_EQ(Boxes(), "Invalid hexadecimal string");
            // Only the localhost address has joined the four from before; the unknown host and the
            // bad byte string left no instance.
            EXPECT_EQ(AttrListCount(panels.Bound(kReturn)), 5u);
        },
        [&](HWND d) {
            // Echo on a single-valued attribute the list does not hold yet.
            Choose(d, IDC_ATTR_AVAILABLE, "Callback-Number");
            gui::Click(d, IDC_ATTR_DEFAULT_ECHO);
            Add(d, kReturn);
            // The list held no Callback-Number, so AddEcho inserts one instead of replacing it,
            // and it sorts to the top.
            EXPECT_EQ(panels.Lines(kReturn)[0], "Callback-Number    \t<Echo received or default value>");
        },
        [](HWND d) { gui::Click(d, IDCANCEL); },
    });
    panels.Command(kReturn, IDC_ATTR_PANEL_INS);
    // The Echo instance shows nothing after the equals sign because AddEcho clears the data,
    // length and value name before inserting.
    EXPECT_EQ(Describe(panels.Bound(kReturn)),
              (std::vector<std::string>{"Callback-Number= f9", "Framed-IP-Address=<pool associated with RAS Client>",
                                        "Login-IP-Host=127.0.0.1", "Reply-Message=Hello s200",
                                        "Reply-Message=And goodbye s200", "Session-Timeout=300 s200"}));
    EXPECT_EQ(panels.Mismatch(kReturn), "");
}

// The same dialog opened from the other two panels, where box 1077 means Default or is hidden.
TEST_F(AttrDialogsTest, AddInTheCheckAndTunnelLists) {
    LoadDictionary();
    panels.Fill(kCheck, {});
    panels.Show(kCheck);
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {
        [&](HWND d) {
            EXPECT_EQ(HelpSetContext(kAddAttributeCheckHelp), kAddAttributeCheckHelp);
            EXPECT_EQ(Items(d, IDC_ATTR_AVAILABLE, false),
                      (std::vector<std::string>{"Callback-Number", "Check-Pool-Address", "Constant", "Filter-Id",
                                                "Service-Type"}))
                << "no User-Name, User-Password or CHAP-Password";
            EXPECT_EQ(gui::Text(d, IDC_ATTR_DEFAULT_ECHO), "Default");
            Choose(d, IDC_ATTR_AVAILABLE, "Check-Pool-Address");
            // The attribute's type allows a pool, yet the pool controls stay hidden: the list kind
            // decides, not the type alone.
            EXPECT_EQ(Entry(d), "Enter a new IP address:|edit|-|-|-") << "no pools in the check list";
            // Default on a multi-valued check attribute: the newest alone.
            Choose(d, IDC_ATTR_AVAILABLE, "Filter-Id");
            for (const char* v : {"a", "b"}) {
                // The box is set anew in each round, because AttrDlgShowInstance unchecks it after
                // the add before.
                gui::SetCheck(d, IDC_ATTR_DEFAULT_ECHO, true);
                gui::SetText(d, IDC_VALUE_EDIT, v);
                Add(d, kCheck);
                EXPECT_FALSE(gui::Checked(d, IDC_ATTR_DEFAULT_ECHO)) << "unchecked after each add";
            }
            // Both values were added with Default checked. Adding b takes the mark from a, so only
            // b shows flags at the end.
            EXPECT_EQ(Describe(panels.Bound(kCheck)), (std::vector<std::string>{"Filter-Id=a", "Filter-Id=b f5"}));
            gui::Click(d, IDCANCEL);
        },
    });
    panels.Command(kCheck, IDC_ATTR_PANEL_INS);

    // Tunnel-Type is held as the user's own value, so any further instance of it has to be
    // refused.
    panels.Fill(kTunnel, {D("Tunnel-Type", "1")});
    panels.Show(kTunnel);
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {
        [&](HWND d) {
            EXPECT_EQ(HelpSetContext(kAddAttributeTunnelHelp), kAddAttributeTunnelHelp);
            EXPECT_FALSE(Visible(d, IDC_ATTR_DEFAULT_ECHO));
            EXPECT_EQ(Items(d, IDC_ATTR_AVAILABLE, false),
                      (std::vector<std::string>{"Constant", "Tunnel-Preference", "Tunnel-Type"}));
            EXPECT_EQ(ListSelection(d, IDC_ATTR_AVAILABLE), "Tunnel-Type");
            EXPECT_EQ(Entry(d), "Choose a value:|-|list|-|-");
            Choose(d, IDC_VALUE_LIST, "PPTP");
            seams.AnswerBoxes({IDOK});
            // AttrApplyAdd tests for a second instance before it looks for an equal value, so the
            // refusal does not depend on whether the chosen value is the one already held.
            Add(d, kTunnel);
            EXPECT_EQ(Boxes(), "Only a single instance of this attribute is permitted");
            Choose(d, IDC_ATTR_AVAILABLE, "Tunnel-Preference");
            gui::SetText(d, IDC_VALUE_EDIT, "5");
            Add(d, kTunnel);
            gui::Click(d, IDCANCEL);
        },
    });
    panels.Command(kTunnel, IDC_ATTR_PANEL_INS);
    // Tunnel-Preference goes in front of the existing Tunnel-Type by name, and the refused choice
    // left that one at 1.
    EXPECT_EQ(Describe(panels.Bound(kTunnel)), (std::vector<std::string>{"Tunnel-Preference=5", "Tunnel-Type=1"}));
}

TEST_F(AttrDialogsTest, AddWithoutADictionaryOrWithNothingToOffer) {
    // A dictionary the server cannot give: the load's box, an empty list, Add does nothing.
    server->Settings().dictionary.omitCount = true;
    // Queued before the dialog opens, as the load fails during the opening, ahead of the first
    // step.
    seams.AnswerBoxes({IDOK});
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {
        [&](HWND d) {
            EXPECT_EQ(Boxes(), "Failed to obtain dictionary definition from server");
            EXPECT_TRUE(Items(d, IDC_ATTR_AVAILABLE, false).empty());
            // With no attribute to select, Add must return quietly: no box appears and the dialog
            // stays.
            gui::Click(d, IDOK);
            EXPECT_EQ(Boxes(), "(no box)");
            gui::Click(d, IDCANCEL);
        },
    });
    panels.Command(kReturn, IDC_ATTR_PANEL_INS);
    // A failed load leaves the pointer null.
    EXPECT_EQ(gMasterDictAttrs, nullptr);

    // An empty dictionary, and one without tunnel attributes: the dialog ends itself.
    server->Settings().dictionary.omitCount = false;
    server->Settings().dictionary.files[""] = StandinDictionary({});
    seams.AnswerBoxes({IDOK});
    // No steps are given, because the dialog ends itself while opening.
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {});
    panels.Command(kReturn, IDC_ATTR_PANEL_INS);
    EXPECT_EQ(Boxes(), "The dictionary contains no attributes");
    // The empty dictionary did load, so its tables are freed here to have the next opening fetch
    // the one set below.
    DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
    // One return-list attribute: the dictionary is no longer empty, but it still has nothing for
    // the tunnel list.
    server->Settings().dictionary.files[""] = StandinDictionary({{"Session-Timeout", 27, kAttrInteger, R}});
    seams.AnswerBoxes({IDOK});
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {});
    panels.Command(kTunnel, IDC_ATTR_PANEL_INS);
    EXPECT_EQ(Boxes(), "The dictionary contains no tunnel list attributes");
}

TEST_F(AttrDialogsTest, PoolChoicesWhenTheStoresCannotBeRead) {
    // Loaded before the faults are set, so that they meet the pool loads and not the dictionary's.
    LoadDictionary();
    Fault(Refuse(10, 1, 0x6B));  // the lock of the IP store's name load
    Fault(Refuse(10, 1, 0x6B));  // and of the IPX store's
    seams.DriveModal(IDD_ADD_ATTRIBUTE, {
        [&](HWND d) {
            Choose(d, IDC_ATTR_AVAILABLE, "Framed-IP-Address");
            // This line does not come from the server's store, so it is offered even when the
            // names cannot be read.
            EXPECT_EQ(Items(d, IDC_VALUE_POOL, true), (std::vector<std::string>{"pool associated with RAS Client"}));
            Choose(d, IDC_ATTR_AVAILABLE, "Framed-IPX-Network");
            EXPECT_TRUE(Items(d, IDC_VALUE_POOL, true).empty());
            gui::Click(d, IDCANCEL);
        },
    });
    panels.Command(kReturn, IDC_ATTR_PANEL_INS);
    // A failed name load must not leave a half-filled context behind for the pool pages.
    EXPECT_EQ(gIpPoolContext, nullptr);
    EXPECT_EQ(gIpxPoolContext, nullptr);
}

// A pool value {1, name and NUL} of an address-or-pool attribute.
AttributeItem PoolValue(const char* name, const char* pool) {
    // The dictionary supplies the name and type through a plain address; the data and length are
    // then overwritten with the pool form.
    AttributeItem item = D(name, "0.0.0.0");
    std::memset(item.data, 0, sizeof item.data);
    item.data[0] = 1;
    std::snprintf(reinterpret_cast<char*>(item.data + 4), 64, "%s", pool);
    // VPN-POOL gives 4 + 8 + 1 = 13. The length comes from the full name, so pool must be shorter
    // than the 64 bytes it is copied into.
    item.header.length = u16(4 + std::strlen(pool) + 1);
    return item;
}

TEST_F(AttrDialogsTest, ChangeShowsTheValueAndAppliesTheRules) {
    LoadDictionary();
    AttributeItem framed = D("Service-Type", "2");
    // A named value carries its name beside the number; the dialog is expected to open with that
    // line selected.
    std::snprintf(framed.valueName, sizeof framed.valueName, "Framed");
    struct Case {
        const char* what;
        std::vector<AttributeItem> before;
        std::function<void(HWND)> step;  // on the dialog opened for line 0
        std::vector<std::string> after;
        bool modified;
    } cases[] = {
        {"untouched own value", {D("Session-Timeout", "600")},
         [](HWND d) {
             EXPECT_EQ(gui::WindowText(d), "Change Session-Timeout");
             EXPECT_EQ(Entry(d), "Enter a new number:|edit|-|-|-");
             EXPECT_EQ(gui::Text(d, IDC_VALUE_EDIT), "600");
             EXPECT_EQ(gui::FocusId(), IDC_VALUE_EDIT);
             EXPECT_TRUE(Enabled(d, IDOK));
             EXPECT_EQ(HelpSetContext(kChangeAttributeHelp), kChangeAttributeHelp);
             // The instance equals itself and Echo is unwanted before and after, so
             // ChangeReturnEcho reports no change. The dialog ends like Cancel and the page stays
             // unmodified.
             gui::Click(d, IDOK);
         },
         {"Session-Timeout=600"}, false},
        {"a new value, read in base 10", {D("Session-Timeout", "600")},
         [](HWND d) {
             // The leading zero must not mean octal: 0300 is 300 here, where base 8 would give
             // 192.
             gui::SetText(d, IDC_VALUE_EDIT, "0300");
             gui::Click(d, IDOK);
         },
         {"Session-Timeout=300"}, true},
        {"untouched inherited value: the user's own", {Inherited(D("Session-Timeout", "600"))},
         [](HWND d) { gui::Click(d, IDOK); }, {"Session-Timeout=600 s200"}, true},
        {"a named value", {framed},
         [](HWND d) {
             EXPECT_EQ(Entry(d), "Choose a new value:|-|list|-|-");
             EXPECT_EQ(ListSelection(d, IDC_VALUE_LIST), "Framed");
             // The edit is hidden for named values, so the focus goes to the list.
             EXPECT_EQ(gui::FocusId(), IDC_VALUE_LIST);
             Choose(d, IDC_VALUE_LIST, "Login");
             gui::Click(d, IDOK);
         },
         {"Service-Type=1"}, true},
        {"Echo given up for a value", {WithFlags(D("Callback-Number", "555"), kAttrFlagEcho)},
         [](HWND d) {
             EXPECT_TRUE(gui::Checked(d, IDC_ATTR_DEFAULT_ECHO));
             EXPECT_EQ(Entry(d), "-|[edit]|-|-|-");
             EXPECT_EQ(gui::Text(d, IDC_VALUE_EDIT), "<Echo received or default value>");
             gui::Click(d, IDC_ATTR_DEFAULT_ECHO);
             EXPECT_EQ(Entry(d), "Enter a string:|edit|-|-|-");
             // Giving up Echo leaves no value, and the Change dialog keeps OK disabled until
             // something is typed.
             EXPECT_FALSE(Enabled(d, IDOK));
             gui::SetText(d, IDC_VALUE_EDIT, "5550123");
             // No equal instance exists, so ChangeReturnEcho only clears the Echo flag on the copy
             // and leaves the replacement to the single-valued rule. The result therefore shows no
             // flags.
             gui::Click(d, IDOK);
         },
         {"Callback-Number=5550123"}, true},
        {"a pool value, untouched", {PoolValue("Framed-IP-Address", "VPN-POOL")},
         [](HWND d) {
             EXPECT_EQ(Entry(d), "Enter an IP address:|[edit]|-|pool?|pools");
             EXPECT_TRUE(gui::Checked(d, IDC_VALUE_FROM_POOL));
             EXPECT_EQ(ListSelection(d, IDC_VALUE_POOL, true), "VPN-POOL");
             EXPECT_TRUE(Enabled(d, IDOK));
             // The preselected pool has to parse back to the same bytes, or this would count as a
             // change.
             gui::Click(d, IDOK);
         },
         {"Framed-IP-Address=<VPN-POOL>"}, false},
        {"a duplicate: 1126 and the dialog stays", {D("Filter-Id", "a"), D("Filter-Id", "c")},
         [this](HWND d) {
             gui::SetText(d, IDC_VALUE_EDIT, "c");
             seams.AnswerBoxes({IDOK});
             gui::Click(d, IDOK);
             EXPECT_EQ(Boxes(), "An attribute with this name and value\n already exists in the list");
             EXPECT_TRUE(IsWindowVisible(d));
             gui::SaveScreenshot(d, "attr_change_dialog");
             // The refusal kept the dialog open, so the step has to close it for the panel command
             // to return.
             gui::Click(d, IDCANCEL);
         },
         {"Filter-Id=a", "Filter-Id=c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panels.Fill(kReturn, c.before);
        // Cleared after the list is filled, so that the flag tells only what the dialog did.
        panels.ClearModified();
        panels.Select(kReturn, 0);
        seams.DriveModal(IDD_CHANGE_ATTRIBUTE, {c.step});
        panels.Command(kReturn, IDC_ATTR_PANEL_EDIT);
        EXPECT_EQ(Describe(panels.Bound(kReturn)), c.after);
        EXPECT_EQ(panels.Modified(), c.modified);
        EXPECT_EQ(panels.Mismatch(kReturn), "");
        EXPECT_EQ(HelpSetContext(0), 0) << "the previous context is back";
    }
}

TEST_F(AttrDialogsTest, UntouchedDatesAndLongByteStringsStayAsTheyAre) {
    LoadDictionary();
    // A zone with summer time, five hours behind UTC in winter and four in summer, so a wrong
    // offset would show in the texts below.
    ZoneGuard zone("EST5EDT");
    AttributeItem bytes = D("Class", "00");
    // The bytes count from 00 to fc, which makes a lost or moved byte visible in the comparison.
    for (u32 i = 0; i < 253; ++i) bytes.data[i] = u8(i);
    bytes.header.length = 253;
    struct Line {
        const char* what;
        AttributeItem item;
        const char* shown;  // NULL: the 253 bytes' hex
    } const lines[] = {
        {"253 bytes of hex", bytes, nullptr},
        {"2000-07-01 16:00 UTC: noon in summer time", D("Expiration", "962467200"), "2000/7/1 12:00:00"},
        {"a date of 0: before 1970 here", D("Expiration", "0"), "1969/12/31 19:00:00"},
        {"2037-07-01 12:00 UTC: after 2036", D("Expiration", "2130062400"), "2037/7/1 08:00:00"},
    };
    // The shown text may not lead back to the value by parsing: one is too long to type, and the
    // 1969 date would be refused if typed. An untouched OK must therefore keep the stored bytes.
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        panels.Fill(kReturn, {line.item});
        panels.ClearModified();
        panels.Select(kReturn, 0);
        seams.DriveModal(IDD_CHANGE_ATTRIBUTE, {[&line](HWND d) {
            // The 253 bytes make 506 hex digits, and 63 more characters bring the text to 569. The
            // limit of 252 set by AttrDlgBegin does not cut text set by the program.
            if (line.shown) EXPECT_EQ(gui::Text(d, IDC_VALUE_EDIT), line.shown);
            else EXPECT_EQ(gui::Text(d, IDC_VALUE_EDIT).size(), 569u) << "longer than the edit takes from the keyboard";
            gui::Click(d, IDOK);
        }});
        panels.Command(kReturn, IDC_ATTR_PANEL_EDIT);
        EXPECT_EQ(Boxes(), "(no box)") << "an untouched OK refuses nothing";
        EXPECT_FALSE(panels.Modified());
        const AttributeItem& kept = panels.Bound(kReturn)->items[0];
        // An ASSERT, because the comparison below reads this many bytes from both items.
        ASSERT_EQ(kept.header.length, line.item.header.length);
        EXPECT_EQ(std::memcmp(kept.data, line.item.data, kept.header.length), 0);
    }

    // Changed, the 1969 text is read and refused as any typed one.
    panels.Fill(kReturn, {D("Expiration", "0")});
    seams.AnswerBoxes({IDOK});
    seams.DriveModal(IDD_CHANGE_ATTRIBUTE, {[](HWND d) {
                                                // One second later than the text shown, so it counts
                                                // as typed and goes through the parser.
                                                gui::SetText(d, IDC_VALUE_EDIT, "1969/12/31 19:00:01");
                                                gui::Click(d, IDOK);
                                                EXPECT_TRUE(IsWindow(d)) << "still open";
                                                gui::Click(d, IDCANCEL);
                                            }});
    // The script only waits for a dialog, so the line can still be selected here, as long as it
    // happens before the command.
    panels.Select(kReturn, 0);
    panels.Command(kReturn, IDC_ATTR_PANEL_EDIT);
    // Only the first sentence of the box is compared, which is 26 characters long.
    EXPECT_EQ(Boxes().substr(0, 26), "Invalid date/time entered.");
}

TEST_F(AttrDialogsTest, ChangeEndsAtOnceForAnAttributeTheDictionaryLacks) {
    LoadDictionary();
    AttributeItem unknown = D("Session-Timeout", "1");
    // Only the name is changed; the type and the value 1 remain those of Session-Timeout.
    std::snprintf(unknown.name, sizeof unknown.name, "Gone-Attribute");
    panels.Fill(kReturn, {unknown});
    // No steps, because Init ends the dialog before one could run.
    seams.DriveModal(IDD_CHANGE_ATTRIBUTE, {});
    PanelEditItem(panels.Panel(kReturn), panels.Panel(kReturn), kReturn);
    // The dialog was really opened, so it is the dialog and not the panel that turns the request
    // down.
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_CHANGE_ATTRIBUTE}));
    EXPECT_EQ(Describe(panels.Bound(kReturn)), (std::vector<std::string>{"Gone-Attribute=1"}));
}

}  // namespace
