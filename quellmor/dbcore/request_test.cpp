// Prepared requests against SQLite3 ODBC and PostgreSQL through psqlODBC:
// each kind of value bound to its SQL types, written and read back, result
// columns read whole, and a missing row. Built with AddressSanitizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "hostbinding.h"
#include "testenv.h"
#include "testlibrary.h"

namespace {
constexpr uint32_t kY2k = 946684800;  // Sat Jan 01 2000 00:00:00 UTC

std::string Connect(const std::string& backend) {
    return backend == "pg" ? dbtest::PgConnect() : dbtest::SqliteConnect(dbtest::TempPath("request.db"));
}

// One value written through a parameter and how it reads back.
struct BindCase {
    const char* column;  // column of table req
    const char* param;   // the parameter with its spec
    int kind;            // what the data is
    uint32_t number;     // data for kinds 1, 2 (bytes as stored), 3
    const char* text;    // data for kind 4
    const char* expect;  // the text read back (for timestamps, its start)
};

class RequestTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "pg") {
            ASSERT_TRUE(dbtest::PgAvailable());
        }
        connect = Connect(GetParam());
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Ok()) << db.Error();
        db.Exec("DROP TABLE req");
        ASSERT_TRUE(db.Exec("CREATE TABLE req (id integer, ts timestamp, name10 varchar(10), "
                            "addr varchar(15), whenutc varchar(24), whenlocal varchar(24), "
                            "tiny smallint, big bigint, note varchar(40), opt varchar(10), "
                            "req varchar(10), code varchar(32), shortaddr varchar(8))"))
            << db.Error();
    }
    void TearDown() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // Sets the value through the statement's parameter at name.
    static void Set(CRequest* r, CTestStatement* st, const char* name, int kind, uint32_t number,
                    const char* text) {
        int index = st->Index(name);
        ASSERT_GE(index, 0) << name;
        if (kind == 4)
            r->SetParameter(index, text, static_cast<int>(strlen(text)));
        else
            r->SetParameter(index, &number, 4);
    }

    // Rows written straight through ODBC before the test's library starts.
    void Seed(const char* sql) {
        dbtest::OdbcSession db(connect);
        ASSERT_TRUE(db.Exec(sql));
    }

    // lib with the one statement of sql and its first columns result
    // columns read as text, begun and connected; the statement in *st.
    static void Start(CTestLibrary& lib, const char* sql, int columns, CTestStatement** st) {
        *st = lib.AddStatement(sql);
        ASSERT_NE(*st, nullptr);
        for (int column = 0; column < columns; ++column)
            (*st)->AddColumnItem(column, 4, 0, 0);
        ASSERT_EQ(lib.Begin(), 0);
        ASSERT_TRUE(lib.WaitConnected());
    }

    std::string connect;
    BoundHost bound;
};

std::string ParamName(const char* param) {
    std::string p = param;
    size_t slash = p.find('/');
    return slash == std::string::npos ? p : p.substr(0, slash);
}
}  // namespace

TEST_P(RequestTest, ValuesWrittenAndReadBack) {
    setenv("TZ", "XYZ+5", 1);  // five hours behind UTC, no daylight time
    tzset();
    const unsigned char addr[4] = {10, 0, 0, 1};
    uint32_t addrBytes;
    memcpy(&addrBytes, addr, 4);
    const BindCase cases[] = {
        {"ts", "%tTs/t", 3, kY2k, nullptr, "2000-01-01 00:00:00"},
        {"name10", "%sName/10s", 4, 0, "abcdefghijklmnop", "abcdefghij"},
        {"addr", "%aAddr/s", 2, addrBytes, nullptr, "10.0.0.1"},
        {"shortaddr", "%aShort/6s", 2, addrBytes, nullptr, "10.0.0"},  // cut to its buffer
        {"whenutc", "%tUtc/s", 3, kY2k, nullptr, "Sat Jan 01 00:00:00 2000"},
        {"tiny", "%iTiny/n8", 1, 300, nullptr, "44"},  // the first byte of 300
        {"big", "%iBig/n64", 1, 4000000000u, nullptr, "4000000000"},
        {"code", "%sCode/32fs", 4, 0, "0123456789abcdef0123456789ABCDEF", "0123456789abcdef0123456789ABCDEF"},
    };
    std::string columns = "id", params = "%iId/n";
    for (const BindCase& c : cases) {
        columns += std::string(", ") + c.column;
        params += std::string(", ") + c.param;
    }
    CTestLibrary lib(connect);
    std::string sql = "INSERT INTO req (" + columns + ") VALUES (" + params + ")";
    CTestStatement* st = lib.AddStatement(sql.c_str(), 1, 2, 20, /*utc=*/1);
    ASSERT_NE(st, nullptr);
    CTestStatement* local = lib.AddStatement("INSERT INTO req (id, whenlocal) VALUES (%iId/n, %tWhen/s)",
                                             1, 2, 20, /*utc=*/0);
    ASSERT_NE(local, nullptr);
    ASSERT_EQ(lib.Begin(), 0);
    ASSERT_TRUE(lib.WaitConnected());

    {
        PoolLease lease(st);
        ASSERT_EQ(lease.result, 0);
        CRequest* r = lease.request;
        r->ResetParameters();
        Set(r, st, "%iId", 1, 1, nullptr);
        for (const BindCase& c : cases)
            Set(r, st, ParamName(c.param).c_str(), c.kind, c.number, c.text);
        EXPECT_EQ(r->Execute(), 0);
    }
    {
        PoolLease lease(local);
        ASSERT_EQ(lease.result, 0);
        CRequest* r = lease.request;
        r->ResetParameters();
        Set(r, local, "%iId", 1, 2, nullptr);
        Set(r, local, "%tWhen", 3, kY2k, nullptr);
        EXPECT_EQ(r->Execute(), 0);
    }

    dbtest::OdbcSession db(connect);
    for (const BindCase& c : cases) {
        auto rows = db.Query(std::string("SELECT ") + c.column + " FROM req WHERE id = 1");
        ASSERT_EQ(rows.size(), 1u) << c.column;
        ASSERT_TRUE(rows[0][0].has_value()) << c.column;
        // Drivers differ in the fraction they show after a timestamp.
        std::string got = *rows[0][0];
        if (strcmp(c.column, "ts") == 0)
            got = got.substr(0, strlen(c.expect));
        EXPECT_EQ(got, c.expect) << c.column;
    }
    auto rows = db.Query("SELECT whenlocal FROM req WHERE id = 2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Fri Dec 31 19:00:00 1999") << "the local time of the same instant";
    for (const auto& e : bound.host.Log().Entries())
        EXPECT_EQ(e.level, 0) << e.text;
}

TEST_P(RequestTest, CopiedValuesReportTheLengthTheyKeep) {
    CTestLibrary lib(connect);
    CTestStatement* st = nullptr;
    // %sNote and %snote are one name: its value keeps what the shorter holds.
    ASSERT_NO_FATAL_FAILURE(Start(lib,
                                  "INSERT INTO req (id, name10, code, note, opt, addr, whenutc) VALUES "
                                  "(%iId/n, %sName/10s, %sCode/s, %sNote/40s, %snote/5s, %aAddr/s, %tWhen/s)",
                                  0, &st));
    const struct {
        const char* param;
        int capacity;
    } cases[] = {
        {"%sName", 10}, {"%sCode", 256}, {"%sNote", 5}, {"%iId", -1}, {"%aAddr", -1}, {"%tWhen", -1},
    };
    PoolLease lease(st);
    ASSERT_EQ(lease.result, 0);
    for (const auto& c : cases)
        EXPECT_EQ(lease.request->ParameterCapacity(st->Index(c.param)), c.capacity) << c.param;
    EXPECT_EQ(lease.request->ParameterCapacity(st->ParamCount()), -1) << "no such parameter";
}

TEST_P(RequestTest, ResetGivesNullOrEmptyByTheNullableMark) {
    CTestLibrary lib(connect);
    CTestStatement* st = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        Start(lib, "INSERT INTO req (id, opt, req, tiny) VALUES (%iId/n, %sOpt/10s&, %sReq/10s, %iTiny/n16&)", 0, &st));
    {
        PoolLease lease(st);
        ASSERT_EQ(lease.result, 0);
        lease.request->ResetParameters();
        uint32_t id = 3;
        lease.request->SetParameter(st->Index("%iId"), &id, 4);
        EXPECT_EQ(lease.request->Execute(), 0);
    }
    dbtest::OdbcSession db(connect);
    auto rows = db.Query("SELECT opt, req, tiny FROM req WHERE id = 3");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0][0].has_value()) << "nullable: NULL";
    EXPECT_EQ(rows[0][1], "") << "not nullable: empty";
    EXPECT_FALSE(rows[0][2].has_value());
}

TEST_P(RequestTest, ColumnsWholeAndNoRowWithoutReconnect) {
    ASSERT_NO_FATAL_FAILURE(Seed("INSERT INTO req (id, code) VALUES (7, '0123456789abcdef0123456789ABCDEF')"));
    CTestLibrary lib(connect);
    CTestStatement* st = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(lib, "SELECT code, name10 FROM req WHERE id = %iId/n", 2, &st));
    {
        PoolLease lease(st);
        ASSERT_EQ(lease.result, 0);
        CRequest* r = lease.request;
        uint32_t id = 7;
        r->SetParameter(st->Index("%iId"), &id, 4);
        r->ResetColumns();
        ASSERT_EQ(r->Execute(), 0);
        EXPECT_STREQ(r->ColumnText(0), "0123456789abcdef0123456789ABCDEF");
        EXPECT_EQ(r->ColumnText(1), nullptr) << "a NULL column";
        EXPECT_EQ(r->ColumnText(5), nullptr) << "no such column";
        id = 8;
        r->SetParameter(st->Index("%iId"), &id, 4);
        r->ResetColumns();
        EXPECT_EQ(r->Execute(), -1) << "no row";
    }
    EXPECT_TRUE(lib.IsConnected()) << "a missing row is no database error";
    EXPECT_EQ(bound.host.Log().Count("Disconnected from database"), 0u);
}

TEST_P(RequestTest, TenLookupsOfOneRowInARowAllFindIt) {
    ASSERT_NO_FATAL_FAILURE(Seed("INSERT INTO req (id, code) VALUES (4, 'four'), (5, 'five')"));
    CTestLibrary lib(connect);
    CTestStatement* st = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(lib, "SELECT code FROM req WHERE id = %iId/n", 1, &st));
    // The same row ten times on one request, then another row and a miss:
    // each execution reads its own parameter and its own row.
    const struct {
        uint32_t id;
        const char* code;  // NULL: no row
    } lookups[] = {{4, "four"}, {4, "four"}, {4, "four"}, {4, "four"}, {4, "four"}, {4, "four"},
                   {4, "four"}, {4, "four"}, {4, "four"}, {4, "four"}, {5, "five"}, {6, nullptr},
                   {4, "four"}};
    PoolLease lease(st);
    ASSERT_EQ(lease.result, 0);
    int n = 0;
    for (const auto& l : lookups) {
        CRequest* r = lease.request;
        r->SetParameter(st->Index("%iId"), &l.id, 4);
        r->ResetColumns();
        if (!l.code) {
            EXPECT_EQ(r->Execute(), -1) << "lookup " << n;
        } else {
            EXPECT_EQ(r->Execute(), 0) << "lookup " << n;
            EXPECT_STREQ(r->ColumnText(0), l.code) << "lookup " << n;
        }
        ++n;
    }
    EXPECT_TRUE(lib.IsConnected());
}

TEST_P(RequestTest, UpdateMatchingNoRowIsNoDatabaseError) {
    CTestLibrary lib(connect);
    CTestStatement* st = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(lib, "UPDATE req SET note = 'x' WHERE id = %iId/n", 0, &st));
    {
        PoolLease lease(st);
        ASSERT_EQ(lease.result, 0);
        uint32_t id = 12345;
        lease.request->SetParameter(st->Index("%iId"), &id, 4);
        EXPECT_EQ(lease.request->Execute(), 0);
    }
    EXPECT_TRUE(lib.IsConnected());
}

TEST_P(RequestTest, ParameterWithoutTypeSpecAsksTheDriver) {
    CTestLibrary lib(connect);
    CTestStatement* st = nullptr;
    ASSERT_NO_FATAL_FAILURE(Start(lib, "INSERT INTO req (id, note) VALUES (%iId/n, %sNote)", 0, &st));
    int rc;
    {
        PoolLease lease(st);
        ASSERT_EQ(lease.result, 0);
        uint32_t id = 9;
        lease.request->SetParameter(st->Index("%iId"), &id, 4);
        lease.request->SetParameter(st->Index("%sNote"), "described", 9);
        rc = lease.request->Execute();
    }
    dbtest::OdbcSession db(connect);
    auto rows = db.Query("SELECT note FROM req WHERE id = 9");
    if (GetParam() == "pg") {
        // psqlODBC describes the parameter as VARCHAR: bound as a string.
        EXPECT_EQ(rc, 0);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], "described");
    } else {
        // SQLite3 ODBC describes every parameter as LONGVARCHAR, which no
        // kind binds to: the parameter stays unbound, the driver refuses to
        // execute with it unbound, and nothing is written.
        EXPECT_EQ(rc, -1);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(bound.host.Log().Count("SQLExecute returned info"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RequestTest, ::testing::Values("sqlite", "pg"),
                         [](const auto& info) { return info.param; });
