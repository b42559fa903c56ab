// Statement templates: the SQL text, parameter items with their types, the
// shared items of repeated names, result columns, and the three messages.
#include <gtest/gtest.h>

#include <string>

#include "hostbinding.h"
#include "statement.h"

namespace {
// Accepts names that do not start with "%bad", as strings.
class CTestStatement : public CStatement {
public:
    // The parser copies this marker in for each parameter, so it has to be there before
    // ParseTemplate. No owner is needed, as parsing doesn't use it.
    CTestStatement() : CStatement("test", nullptr) { m_ParameterMarker.Assign("?"); }
    // Turns the item pointer into the 0 or -1 that ParseParameter expects, and gives each item
    // kind 4 whatever its SQL type.
    int AddParameter(const char* name, int index, int sqlType, int length, int scale,
                     int nullable) override {
        if (std::string(name).rfind("%bad", 0) == 0)
            return -1;
        return AddParameterItem(name, index, 4, sqlType, length, scale, nullable) ? 0 : -1;
    }
};

// In rows with result -1 only the template and the result are used; the other values are fillers.
struct SpecCase {
    const char* templateText;
    int result;
    int sqlType, length, scale, nullable;
    const char* name;
};
}  // namespace

// sqlType holds ODBC type codes, such as 12 for SQL_VARCHAR and 4 for SQL_INTEGER. The rows fix
// the defaults: a bare slash or "/&" means a string of length -1, "/b" gets length 256, and no
// slash at all leaves type 0. A number's length is dropped, so "/16n" has length 0, while digits
// after the n choose the integer type. The fixed forms "fs" and "fb" are refused without a length.
TEST(Template, TypeSpecsTable) {
    const SpecCase cases[] = {
        {"%p/16n", 0, 4, 0, 0, 0, "%p"},
        {"%p/n32", 0, 4, 0, 0, 0, "%p"},
        {"%p/n8", 0, -6, 0, 0, 0, "%p"},
        {"%p/n16", 0, 5, 0, 0, 0, "%p"},
        {"%p/n64", 0, -5, 0, 0, 0, "%p"},
        {"%p/20fs", 0, 1, 20, 0, 0, "%p"},
        {"%p/16fb", 0, -2, 16, 0, 0, "%p"},
        {"%p/b", 0, -3, 256, 0, 0, "%p"},
        {"%p/8b", 0, -3, 8, 0, 0, "%p"},
        {"%p/t", 0, 93, 0, 0, 0, "%p"},
        {"%p/32s&", 0, 12, 32, 0, 1, "%p"},
        {"%p/s", 0, 12, -1, 0, 0, "%p"},
        {"%p/", 0, 12, -1, 0, 0, "%p"},
        {"%p/10.2s", 0, 12, 10, 2, 0, "%p"},
        {"%p/5.s", 0, 12, 5, 0, 0, "%p"},
        {"%p/&", 0, 12, -1, 0, 1, "%p"},
        {"%p", 0, 0, -1, 0, 0, "%p"},
        {"%User-Name)", 0, 0, -1, 0, 0, "%User-Name"},
        {"%p/fs", -1, 0, 0, 0, 0, nullptr},
        {"%p/fb", -1, 0, 0, 0, 0, nullptr},
        {"%p/x", -1, 0, 0, 0, 0, nullptr},
        {"%p/sx", -1, 0, 0, 0, 0, nullptr},
        {"%p/S", -1, 0, 0, 0, 0, nullptr},  // tags are matched with case
        {"%p/N", -1, 0, 0, 0, 0, nullptr},
        {"%p/99999999999s", -1, 0, 0, 0, 0, nullptr},
    };
    for (const SpecCase& c : cases) {
        // A new host for each row keeps the log count to that row's own message.
        BoundHost bound;
        CTestStatement st;
        EXPECT_EQ(st.ParseTemplate(c.templateText, "%"), c.result) << c.templateText;
        if (c.result != 0) {
            EXPECT_EQ(bound.host.Log().Count("SQL statement parameter has invalid data type: "), 1u)
                << c.templateText;
            // A bad type is refused before AddParameter is called, so there is no item to look at.
            continue;
        }
        ASSERT_EQ(st.ParamCount(), 1) << c.templateText;
        const CParamItem* p = st.Param(0);
        EXPECT_STREQ(p->m_Name.Data(), c.name) << c.templateText;
        EXPECT_EQ(p->m_nSqlType, c.sqlType) << c.templateText;
        EXPECT_EQ(p->m_nLength, c.length) << c.templateText;
        EXPECT_EQ(p->m_nScale, c.scale) << c.templateText;
        EXPECT_EQ(p->m_bNullable, c.nullable) << c.templateText;
    }
}

// The hyphen belongs to the name, while the comma and the bracket end it. The "/t" is consumed
// with its parameter, and the indexes run on across both marker characters.
TEST(Template, SqlTextGetsOneMarkerPerParameter) {
    BoundHost bound;
    CTestStatement st;
    ASSERT_EQ(st.ParseTemplate("INSERT INTO acct VALUES (@User-Name, %Time/t)", "@%"), 0);
    EXPECT_STREQ(st.SqlText(), "INSERT INTO acct VALUES (?, ?)");
    ASSERT_EQ(st.ParamCount(), 2);
    EXPECT_STREQ(st.Param(0)->m_Name.Data(), "@User-Name");
    EXPECT_EQ(st.Param(0)->m_nIndex, 0);
    EXPECT_STREQ(st.Param(1)->m_Name.Data(), "%Time");
    EXPECT_EQ(st.Param(1)->m_nIndex, 1);
}

// The rows end names at a comma, semicolon, brace, tab, angle bracket, square bracket and quote,
// and each of these must survive in the SQL text. The marker may be longer than one character.
TEST(Template, EdgesOfTheText) {
    struct Case {
        const char* templateText;
        const char* marker;
        const char* sql;
    } cases[] = {
        {"%a,%b", "?", "?,?"},
        {"SELECT 1", "?", "SELECT 1"},
        {"x=%a;y=%b}", ":p", "x=:p;y=:p}"},
        {"%a\t%b>%c]%d", "$", "$\t$>$]$"},
        {"'%literal' x", "?", "'? x"},  // a marker inside a literal is a parameter too
    };
    for (const Case& c : cases) {
        BoundHost bound;
        CTestStatement st;
        st.m_ParameterMarker.Assign(c.marker);
        ASSERT_EQ(st.ParseTemplate(c.templateText, "%"), 0) << c.templateText;
        EXPECT_STREQ(st.SqlText(), c.sql) << c.templateText;
    }
    BoundHost bound;
    CTestStatement st;
    // With no marker characters the percent sign is plain text, and the whole template is copied
    // as one run.
    ASSERT_EQ(st.ParseTemplate("a %b c", ""), 0);
    EXPECT_STREQ(st.SqlText(), "a %b c") << "no markers: the text is copied";
}

// The SQL text has 7 + 1000 + 10 = 1017 characters. Growth in steps of 256 would leave a capacity
// of 1024, so the equality below holds only after the final trim.
TEST(Template, LongTemplateGrowsAndIsTrimmed) {
    BoundHost bound;
    CTestStatement st;
    std::string t = "SELECT " + std::string(1000, 'x') + " WHERE a=%a";
    ASSERT_EQ(st.ParseTemplate(t.c_str(), "%"), 0);
    EXPECT_EQ(std::string(st.SqlText()), "SELECT " + std::string(1000, 'x') + " WHERE a=?");
    EXPECT_EQ(st.m_SqlText.Capacity(), st.m_SqlText.Length());
}

TEST(Template, RepeatedNamesShareTheFirstItem) {
    BoundHost bound;
    CTestStatement st;
    ASSERT_EQ(st.ParseTemplate("%name %other %Name %NAME/10s", "%"), 0);
    ASSERT_EQ(st.ParamCount(), 4);
    CParamItem* first = st.Param(0);
    // Set when "%Name" arrives as the second use; until then the item looks like any name used
    // once.
    EXPECT_EQ(first->m_pFirst, first) << "the first item points at itself";
    EXPECT_EQ(st.Param(1)->m_pFirst, nullptr) << "a name used once";
    EXPECT_EQ(st.Param(2)->m_pFirst, first);
    EXPECT_EQ(st.Param(3)->m_pFirst, first);
    // Sharing a name doesn't share the position: each use keeps its own parameter number and its
    // own marker in the SQL text.
    EXPECT_EQ(st.Param(3)->m_nIndex, 3);
    EXPECT_STREQ(st.SqlText(), "? ? ? ?");
}

// All statements log to one host, so the entries come in the order of the calls. Parsing stops at
// the first bad parameter, so "%c" is never reached and each failed call leaves one message.
TEST(Template, MessagesAtLevelZero) {
    BoundHost bound;
    {
        CTestStatement st;
        EXPECT_EQ(st.ParseTemplate("", "%"), -1);
        EXPECT_EQ(st.ParseTemplate(nullptr, "%"), -1);
    }
    {
        CTestStatement st;
        // The "/32s" is valid, so the refusal comes from AddParameter, and the message quotes the
        // parameter with its spec.
        EXPECT_EQ(st.ParseTemplate("INSERT %a, %bad/32s, %c", "%"), -1);
    }
    {
        CTestStatement st;
        // The quoted text runs to the end of the whole spec, "&" included, not just to the wrong
        // letter.
        EXPECT_EQ(st.ParseTemplate("INSERT %a/x&, %c", "%"), -1);
    }
    auto entries = bound.host.Log().Entries();
    // Must stop the test on a wrong count, since the lines below index four entries.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, "SQL statement is empty.");
    EXPECT_EQ(entries[1].text, "SQL statement is empty.");
    EXPECT_EQ(entries[2].text, "SQL statement parameter has invalid name: %bad/32s");
    EXPECT_EQ(entries[3].text, "SQL statement parameter has invalid data type: %a/x&");
    for (const auto& e : entries)
        EXPECT_EQ(e.level, 0);
}

// The first case has 0 taken, so 1 goes to the first free item and 2 to the last. Nothing here
// writes to the log, so no host is bound.
TEST(Template, FreeColumnsTakeTheLowestUnusedNumbers) {
    CTestStatement st;
    st.AddColumnItem(-1, 4, 0, 0);
    st.AddColumnItem(0, 4, 0, 0);
    st.AddColumnItem(-1, 4, 0, 0);
    st.AssignFreeColumns();
    EXPECT_EQ(st.Column(0)->m_nColumn, 1);
    EXPECT_EQ(st.Column(1)->m_nColumn, 0);
    EXPECT_EQ(st.Column(2)->m_nColumn, 2);

    // With no fixed numbers the items are simply numbered in the order they were added.
    CTestStatement none;
    for (int i = 0; i < 3; ++i)
        none.AddColumnItem(-1, 4, 0, 0);
    none.AssignFreeColumns();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(none.Column(i)->m_nColumn, i);

    // A fixed number at the high end leaves 0 and 1 for the items after it, so column numbers need
    // not follow item order.
    CTestStatement third;  // only the third given as column 1 (0-based 2)
    third.AddColumnItem(2, 4, 0, 0);
    third.AddColumnItem(-1, 4, 0, 0);
    third.AddColumnItem(-1, 4, 0, 0);
    third.AssignFreeColumns();
    EXPECT_EQ(third.Column(0)->m_nColumn, 2);
    EXPECT_EQ(third.Column(1)->m_nColumn, 0);
    EXPECT_EQ(third.Column(2)->m_nColumn, 1);
}
