// The small services, sessions and products against the stand-in over the
// real pipe, with canned replies where the server must misbehave.
#include "server/services.h"

#include <cstring>

#include "base/globalblock.h"
#include "server/products.h"
#include "server/sessions.h"
#include "testing/standin_fixture.h"
#include "ui/msgbox.h"

namespace {

using ServicesTest = StandinTest;

// The explicit length keeps NULs inside a literal, which a plain conversion from const char* would
// cut at the first one.
std::string Str(const char* s, size_t n) { return std::string(s, n); }

TEST_F(ServicesTest, VersionsAndTheirConstants) {
    EXPECT_EQ(AdminVersion, 0x13200u);
    EXPECT_EQ(MinServerVersion, 0x11E00u);
    u32 caps = 0, version = 0, required = 0;
    EXPECT_EQ(SrvGetCapabilities(&caps), 0);
    EXPECT_EQ(caps, 0x44Fu);
    EXPECT_EQ(SrvGetServerVersion(&version), 0);
    EXPECT_EQ(version, 0x13200u);
    EXPECT_EQ(SrvCheckAdminVersion(AdminVersion, &required), 0);
    // The server now asks for 0x20000, above the 0x13200 this program sends, so the same check
    // that just passed must fail.
    server->Settings().requiredAdminVersion = 0x20000;
    EXPECT_NE(SrvCheckAdminVersion(AdminVersion, &required), 0);
    // The required version is filled in although the status is non-zero, which lets a caller say
    // what is needed.
    EXPECT_EQ(required, 0x20000u);
    EXPECT_EQ(Log().back().Find(3)->AsU32(), AdminVersion);
    EXPECT_EQ(SrvKeepAlive(), 0);
    // Starts at a value the server does not give, so reading 1 below proves that the call wrote
    // it.
    u16 level = 9;
    server->Settings().accessLevel = 1;
    EXPECT_EQ(SrvGetAccessLevel(&level), 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(Log().back().operation, 5);
}

TEST_F(ServicesTest, StatisticsPointIntoTheReply) {
    server->Settings().upTimeSeconds = 3600;
    server->Settings().statistics = {{4, 44}, {29, 290}};
    const u8* records = nullptr;
    u16 length = 0;
    ASSERT_EQ(SrvStatisticsRequest(1, 0, &records, &length), 0);
    // Two counters were configured, and the up time comes in front of them as id 0, which makes
    // three.
    ASSERT_EQ(StatCounterCount(length), 3);
    EXPECT_EQ(StatCounterAt(records, 0).id, 0);
    EXPECT_EQ(StatCounterAt(records, 0).value, 3600u);
    EXPECT_EQ(StatCounterAt(records, 2).id, 29);
    EXPECT_EQ(StatCounterAt(records, 2).value, 290u);
    EXPECT_TRUE(Log().back().fields.empty()) << "operation 1 sends no fields";
    // A first field that is not tag 3: no records, status 0. The header
    // status alone decides (a tag 1 is not a status here).
    Fault(Canned(2, ReplyBytes().U16(1, 5).Field(3, Str("\0\0\1\0\0\0", 6)).End()));
    // records still points at the first reply here, so the NULL below shows that the request
    // clears its outputs itself.
    EXPECT_EQ(SrvStatisticsRequest(1, 0, &records, &length), 0);
    EXPECT_EQ(records, nullptr);
    EXPECT_EQ(length, 0);
    Fault(Canned(2, ReplyBytes(0x6C).Field(3, Str("\0\0\1\0\0\0", 6)).End()));
    // The first field is tag 3 this time, but a non-zero header status must still keep the records
    // from the caller.
    EXPECT_EQ(SrvStatisticsRequest(1, 0, &records, &length), 0x6C);
    EXPECT_EQ(records, nullptr);
}

// The accounts are set out of order, with one group among three users, to show that the list comes
// back sorted and filtered by type.
TEST_F(ServicesTest, AdministratorsAreListedInPagesAndChanged) {
    server->Settings().admins = {{"ZED", 0, 2}, {"AMY", 0, 2}, {"MAX", 0, 2}, {"OPS", 1, 2}};
    // Two names a page makes the three users need a second request.
    server->Settings().adminBatch = 2;
    static char buffer[0x8000];
    std::vector<std::string> names;
    std::string after;
    u16 more = 1;
    while (more) {
        // Set again on each turn, because the call replaces the buffer's size with the bytes
        // received.
        u16 length = sizeof buffer;
        ASSERT_EQ(SrvListAccessRights(0, 2, buffer, &length, after.c_str(), &more), 0);
        // Names are packed one after another, each with its NUL. The walk stops at the empty name
        // or at the received length, and after is left on the last name, where the next page
        // begins.
        for (const char* p = buffer; p < buffer + length && *p; p += std::strlen(p) + 1) after = p, names.push_back(p);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"AMY", "MAX", "ZED"}));
    // The order of the fields on the wire is checked too, not only their presence.
    EXPECT_EQ(Tags(Log()[0]), (std::vector<uint16_t>{4, 2, 3, 6}));
    EXPECT_EQ(Log()[0].Find(6)->AsU16(), 0x8000);
    EXPECT_EQ(Log()[0].Text(4), "");
    EXPECT_EQ(SrvSetAccessRights("NEW", 1, 2), 0);
    // Setting rights passes no length, so field 6 must be missing.
    EXPECT_EQ(Tags(Log().back()), (std::vector<uint16_t>{4, 2, 3}));
    EXPECT_EQ(SrvSetAccessRights("OPS", 1, 0), 0);
    u16 length = sizeof buffer;
    ASSERT_EQ(SrvListAccessRights(1, 2, buffer, &length, "", &more), 0);
    // NEW was added as a group and OPS went to level 0, so one name is left: three letters, its
    // NUL and the final NUL make 5 bytes.
    EXPECT_EQ(Str(buffer, length), Str("NEW\0\0", 5));
    // A server that sends more than the buffer takes is cut at its size.
    server->Settings().ignoreMaximum = true;
    // The filler lets the last check of this test tell an untouched byte from one the copy wrote.
    std::memset(buffer, 0xEE, 16);
    // The names take at least 12 bytes (AMY, MAX and ZED with their NULs), twice what this size
    // allows.
    length = 6;
    ASSERT_EQ(SrvListAccessRights(0, 2, buffer, &length, "", &more), 0);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(u8(buffer[6]), 0xEE);
}

TEST_F(ServicesTest, StatusTextIsBoundedByTheCallersMaximum) {
    server->Settings().statusText = "Line one\r\nLine two\r\n";
    char text[32];
    std::memset(text, 0xEE, sizeof text);
    // One less than the array, so a full text would still leave a byte of the array unused.
    u16 length = 31;
    ASSERT_EQ(SrvGetStatusText(text, &length), 0);
    // Each line is eight characters with its CR and LF, so two lines give 20.
    EXPECT_EQ(length, 20);
    EXPECT_EQ(Str(text, 20), "Line one\r\nLine two\r\n");
    EXPECT_EQ(Log().back().Find(2)->AsU16(), 31);
    // A length above the maximum, before or after the text.
    const std::string big(40, 'T');
    struct Case {
        const char* what;
        std::vector<uint8_t> reply;
    } cases[] = {
        {"tag 2 first", ReplyBytes().U16(1, 0).U16(2, 40).Field(3, big).End()},
        {"tag 2 after", ReplyBytes().U16(1, 0).Field(3, big).U16(2, 40).End()},
        {"no tag 2", ReplyBytes().U16(1, 0).Field(3, big).End()},
    };
    // All three replies carry 40 characters for a maximum of 10, so the result must not depend on
    // where tag 2 stands or whether it is there.
    for (const Case& c : cases) {
        Fault(Canned(6, c.reply));
        std::memset(text, 0xEE, sizeof text);
        length = 10;
        ASSERT_EQ(SrvGetStatusText(text, &length), 0) << c.what;
        // The reported 40 exceeds the 10 copied, so the copied number wins; without tag 2 it is
        // the only number there is.
        EXPECT_EQ(length, 10) << c.what;
        EXPECT_EQ(Str(text, 10), std::string(10, 'T')) << c.what;
        // The text fills the maximum exactly, so even the ending NUL must not be written here.
        EXPECT_EQ(u8(text[10]), 0xEE) << c.what << ": written past the maximum";
    }
    // A shorter text is ended right after it.
    Fault(Canned(6, ReplyBytes().U16(2, 3).Field(3, "abc").End()));
    length = 10;
    ASSERT_EQ(SrvGetStatusText(text, &length), 0);
    EXPECT_EQ(length, 3);
    // Three characters within a maximum of 10 leave room for the NUL, so the text can be read as a
    // C string.
    EXPECT_STREQ(text, "abc");
}

TEST_F(ServicesTest, AuthenticationMethodsAreReadAndSet) {
    server->Settings().activeMethods = {"Native User", "NT Domain User"};
    server->Settings().inactiveMethods = {"SecurID User"};
    const u8* data = nullptr;
    u16 length = 0;
    ASSERT_EQ(SrvGetActiveAuthMethods(&data, &length), 0);
    // 11 characters and a NUL, 14 and a NUL, then the final NUL make 28 bytes.
    EXPECT_EQ(Str(reinterpret_cast<const char*>(data), length), Str("Native User\0NT Domain User\0\0", 28));
    ASSERT_EQ(SrvGetInactiveAuthMethods(&data, &length), 0);
    EXPECT_EQ(Str(reinterpret_cast<const char*>(data), length), Str("SecurID User\0\0", 14));
    const char order[] = "SecurID User\0Native User\0";  // and the literal's own NUL
    // The two names with their NULs take 13 and 12 bytes, and the literal's own NUL closes the
    // list, so sizeof gives the 26 bytes the request needs.
    ASSERT_EQ(SrvSetActiveAuthMethods(reinterpret_cast<const u8*>(order), sizeof order), 0);
    EXPECT_EQ(Log().back().Find(5)->data.size(), sizeof order);
    EXPECT_EQ(server->Settings().activeMethods, (std::vector<std::string>{"SecurID User", "Native User"}));
    // A method left out of the new order is not lost: the server moves it to the inactive ones.
    EXPECT_EQ(server->Settings().inactiveMethods, (std::vector<std::string>{"NT Domain User"}));
    // Operations 1 and 2 are not served; a tag 3 is copied within its size.
    u8 out[8];
    std::memset(out, 0xEE, sizeof out);
    Fault(Canned(12, ReplyBytes().U16(1, 0).Field(3, std::string(20, 'z')).End()));
    // The length of "abc", which operation 2 sends as the size of field 2 and again as the value
    // of field 4.
    u16 n = 3;
    ASSERT_EQ(SrvAuthMethodsRequest(2, "abc", out, 4, nullptr, &n), 0);
    EXPECT_EQ(Tags(Log().back()), (std::vector<uint16_t>{2, 4}));
    EXPECT_EQ(out[3], 'z');
    // 20 bytes were offered for a limit of 4, so out[3] is the last one written although the array
    // has eight.
    EXPECT_EQ(out[4], 0xEE);
    // Null for length is allowed here because operation 1 sends no data and so does not read it.
    EXPECT_EQ(SrvAuthMethodsRequest(1, nullptr, nullptr, 0, nullptr, nullptr), 0x6A);
}

// Derives the two ids from the user name, so a record's texts can be checked against each other.
radsrv::SessionEntry Session(const std::string& user, const std::string& time) {
    return {"NAS", user, "id-" + user, "S-" + user, time, "4", "Async", "10.0.0.4"};
}

TEST_F(ServicesTest, SessionsAreReadBatchByBatchAndDeleted) {
    auto& s = server->Settings();
    // The order by user differs from both the order given here and the order by time, so the
    // expected A to E cannot come about by chance.
    s.sessions = {Session("E", "01/01/2000 00:00:05"), Session("A", "12/31/1999 23:59:59"),
                  Session("C", "06/15/2001 12:30:00"), Session("B", "01/02/2000 03:04:05"),
                  Session("D", "01/01/2000 00:00:00")};
    s.sessionBatch = 2;
    std::vector<std::string> users;
    SessionRecord last = {};
    bool haveLast = false;
    // The bound ends the test even if the server kept repeating a batch and the empty one never
    // came.
    for (int guard = 0; guard < 10; ++guard) {
        SessionRecord* batch = nullptr;
        u16 count = 0;
        ASSERT_EQ(SrvListSessions(haveLast ? &last : nullptr, &batch, &count), 0);
        if (count == 0) {
            EXPECT_EQ(batch, nullptr);
            break;
        }
        for (u16 i = 0; i < count; ++i) users.push_back(batch[i].userName);
        // Copied by value, because the batch is freed below while the next request still needs its
        // last record.
        last = batch[count - 1];
        haveLast = true;
        SrvFreeSessions(batch);
    }
    EXPECT_EQ(users, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    auto log = Log();
    // Five sessions in batches of two come as 2, 2 and 1, and a fourth, empty batch ends the list.
    ASSERT_EQ(log.size(), 4u);
    // The first request has no record to continue from and sends only the batch limit.
    EXPECT_EQ(Tags(log[0]), (std::vector<uint16_t>{2}));
    EXPECT_EQ(log[0].Find(2)->AsU16(), 72);
    // The time (9) and the IP text (12) are not sent back; the other texts are enough to identify
    // the record.
    EXPECT_EQ(Tags(log[1]), (std::vector<uint16_t>{5, 6, 7, 8, 10, 11, 4, 2}));
    // B ended the first batch, so the second request continues behind it.
    EXPECT_EQ(log[1].Text(6), "B");
    EXPECT_EQ(log[1].Text(7), "id-B");
    EXPECT_EQ(log[1].Find(4)->data, std::vector<uint8_t>{0});
    EXPECT_STREQ(last.timeSortKey, "2000010100:00:05");
    EXPECT_EQ(last.port, 4);
    EXPECT_EQ(last.ipAddress, 0x0A000004u);

    ASSERT_EQ(SrvDeleteSession(&last), 0);
    // The same identifying fields as when listing, but no field 2, since a deletion has no batch
    // limit.
    EXPECT_EQ(Tags(Log().back()), (std::vector<uint16_t>{5, 6, 7, 8, 10, 11, 4}));
    EXPECT_EQ(s.sessions.size(), 4u);
    // The record is already gone, so the server's own status for a second deletion must reach the
    // caller.
    EXPECT_EQ(SrvDeleteSession(&last), 7);
}

TEST_F(ServicesTest, SessionReplyFaultsReachTheCaller) {
    // A false pointer and a false count, never used as such, show that a failed request resets
    // both.
    SessionRecord* batch = reinterpret_cast<SessionRecord*>(1);
    u16 count = 9;
    // 73 is one above kSessionBatchMax, the smallest count the parser refuses.
    Fault(Canned(7, ReplyBytes().U16(1, 0).U16(3, 73).End()));
    EXPECT_EQ(SrvListSessions(nullptr, &batch, &count), 0xFFFF);
    EXPECT_EQ(batch, nullptr);
    EXPECT_EQ(count, 0);
    Fault(Refuse(7, 1, 0x6E));
    EXPECT_EQ(SrvListSessions(nullptr, &batch, &count), 0x6E);
    EXPECT_EQ(batch, nullptr);
}

std::vector<std::pair<std::string, std::string>> gBoxes;
HWND gBoxOwner;
UINT gBoxStyle;

// Stands in for the real message box: it keeps the texts, owner and style for the checks and
// answers OK at once, so no test waits for a user.
int RecordBox(void*, HWND owner, const char* text, const char* caption, UINT style) {
    gBoxes.push_back({text, caption});
    gBoxOwner = owner;
    gBoxStyle = style;
    return IDOK;
}

struct ProductsTest : StandinTest {
    void SetUp() override {
        StandinTest::SetUp();
        // The list is global and would otherwise still hold the boxes of the test before.
        gBoxes.clear();
        UiSetMessageBoxHook(RecordBox, nullptr);
    }
    void TearDown() override {
        UiSetMessageBoxHook(nullptr, nullptr);
        // The table is global as well, so it is freed here to keep it from reaching the next test.
        ProductFreeTable();
        StandinTest::TearDown();
    }
};

TEST_F(ProductsTest, LoadsTheTableAndFindsIgnoringCase) {
    server->Settings().products = {{"Standard-Radius", 0}, {"Generic-NAS", 2001}};
    ASSERT_EQ(ProductLoad(nullptr), 0);
    ASSERT_NE(gProductTable, nullptr);
    EXPECT_EQ(gProductTable->count, 2u);
    // The query is all lower case, yet the entry keeps the spelling the server sent.
    const ProductEntry* e = ProductFind("standard-radius");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "Standard-Radius");
    EXPECT_EQ(ProductFind("GENERIC-nas")->helpContext, 2001u);
    EXPECT_EQ(ProductFind("Other"), nullptr);
    EXPECT_TRUE(gBoxes.empty());
    EXPECT_EQ(Log().back().service, 8);
    EXPECT_EQ(Log().back().operation, 2);
    EXPECT_TRUE(Log().back().fields.empty());
    ProductFreeTable();
    // After the table is freed a search must find nothing rather than read the old block.
    EXPECT_EQ(ProductFind("Standard-Radius"), nullptr);
}

TEST_F(ProductsTest, FailuresLeaveNoTableAndShowTheirBox) {
    // An invented handle, used only to compare with what the hook receives.
    HWND owner = reinterpret_cast<HWND>(0x1234);
    struct Case {
        const char* what;
        std::vector<uint8_t> reply;
        const char* box;
    } cases[] = {
        {"no count", ReplyBytes().Text(5, "A").U32(10, 1).Field(9, "").End(),
         "Failed to obtain product list from server"},
        {"a count too large for the table", ReplyBytes().U32(1, 0xFFFFFFFF).End(),
         "Not enough memory to read the product list"},
        {"header status", ReplyBytes(3).U32(1, 1).Text(5, "A").Field(9, "").End(), nullptr},
    };
    for (const Case& c : cases) {
        // Loading a good table first makes the NULL check below meaningful: the failed load must
        // also drop the old table.
        ASSERT_EQ(ProductLoad(nullptr), 0);  // a table to be replaced
        gBoxes.clear();
        Fault(Canned(8, c.reply));
        ProductLoad(owner);
        // Whatever the failure, no table may remain, neither the old one nor a half-read one.
        EXPECT_EQ(gProductTable, nullptr) << c.what;
        if (c.box) {
            ASSERT_EQ(gBoxes.size(), 1u) << c.what;
            EXPECT_EQ(gBoxes[0].first, c.box);
            EXPECT_EQ(gBoxes[0].second, "ERROR");
            EXPECT_EQ(gBoxOwner, owner);
            EXPECT_EQ(gBoxStyle, UINT(MB_OK | MB_ICONERROR));
        } else {
            // A status from the server is left without a box, unlike a reply that cannot be turned
            // into a table.
            EXPECT_TRUE(gBoxes.empty()) << c.what;
        }
    }
    // Closing the pipe and clearing the global connection makes the next load fail before any
    // reply exists.
    PipeClose(gConnection);
    gConnection = nullptr;
    EXPECT_EQ(ProductLoad(owner), kStatusNotConnected);
    EXPECT_TRUE(gBoxes.empty()) << "a failed request shows nothing";
    EXPECT_EQ(gProductTable, nullptr);
}

}  // namespace
