// Configuration-database requests against the stand-in over the real pipe:
// the bytes sent, what each operation gives back, bounded copies and the
// name-list loader.
#include "server/dbrequests.h"

#include <cstdio>
#include <cstring>

#include "base/globalblock.h"
#include "testing/cannedreply.h"
#include "testing/standin_fixture.h"

namespace {

using DbRequestsTest = StandinTest;

// Runs the database functions against a test server and checks both ends: the bytes and tags that
// went out, and the status, data and length that came back. Load puts objects into the server's
// database, Log lists the requests it received, and Fault makes chosen replies fail or differ.
// Sent reads the last request out of gRequestBuffer, where a four-byte length comes before the
// message. The name-list tests create their objects with Numbered and ObjectsNamed and take the
// returned block apart with Names.
std::vector<uint8_t> Sent() {
    u32 n = MsgGetU32(gRequestBuffer);
    return std::vector<uint8_t>(gRequestBuffer + 4, gRequestBuffer + 4 + n);
}

TEST_F(DbRequestsTest, CountOfAClientIsTwentyFiveBytesOnTheWire) {
    Load("object Client X\n");
    u16 count = 0;
    ASSERT_EQ(DbCount("Client", "X", nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 1);
    // Numbers are little-endian: service 1 and operation 7 follow two zero bytes. Then come tag 2
    // with length 7, for "Client" and its NUL, and tag 3 with length 2, for "X" and its NUL. With
    // the two zero bytes at the end that is 6 + 11 + 6 + 2 = 25. The null property and value leave
    // no trace.
    const std::vector<uint8_t> expect = {0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 0x02, 0x00, 0x07, 0x00, 'C',  'l', 'i',
                                         'e',  'n',  't',  0x00, 0x03, 0x00, 0x02, 0x00, 0x58, 0x00, 0x00, 0x00};
    // The length word does not count its own four bytes.
    EXPECT_EQ(MsgGetU32(gRequestBuffer), 25u) << "length word";
    EXPECT_EQ(Sent(), expect);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].bytes, expect) << "what the server received";
}

TEST_F(DbRequestsTest, EachWrapperSendsItsFieldsInOrder) {
    Load("object Client A\n    P = text v\n");
    char buffer[16];
    u16 length = sizeof buffer, count = 0, more = 0;
    const u8 bytes[] = {1, 2, 3};
    struct Case {
        const char* what;
        u16 (*call)();
        u16 op;
        std::vector<uint16_t> tags;
        u16 status;
    };
    // The calls below are plain function pointers, and only a lambda without captures converts to
    // one, so the test's locals are reached through these statics.
    static char* sBuffer;
    static u16* sLength;
    static u16 *sCount, *sMore;
    static const u8* sBytes;
    sBuffer = buffer, sLength = &length, sCount = &count, sMore = &more, sBytes = bytes;
    // The order of the cases matters: object N is created, gets a value, loses it and is renamed
    // to O, and the checks after the loop look for that result. The reading cases set *sLength to
    // 16 first because the call before may have overwritten it. Fields are listed as sent, so 12
    // stands before 5.
    const Case cases[] = {
        {"set text", [] { return DbSetString("Client", "A", "S", "t"); }, 1, {2, 3, 4, 5}, 0},
        {"set NULL text", [] { return DbSetString("Client", "A", "S", nullptr); }, 1, {2, 3, 4}, 0x66},
        {"get text (not served)", [] { return DbGetString("Client", "A", "P", sBuffer, 16); }, 2, {2, 3, 4, 7},
         0x6A},
        {"set bytes", [] { return DbSetProperty("Client", "A", "B", sBytes, 3); }, 3, {2, 3, 4, 5, 6}, 0},
        {"set empty bytes", [] { return DbSetProperty("Client", "A", "B", sBytes, 0); }, 3, {2, 3, 4, 5, 6}, 0},
        {"set NULL bytes", [] { return DbSetProperty("Client", "A", "B", nullptr, 0); }, 3, {2, 3, 4, 6}, 0},
        {"get", [] { return *sLength = 16, DbGetProperty("Client", "A", "P", sBuffer, sLength); }, 4,
         {2, 3, 4, 7}, 0},
        {"create object", [] { return DbCreate("Client", "N", nullptr, nullptr); }, 5, {2, 3}, 0},
        {"create value", [] { return DbCreate("Client", "N", "M", "v1"); }, 5, {2, 3, 4, 5}, 0},
        {"delete value", [] { return DbDelete("Client", "N", "M", "v1"); }, 6, {2, 3, 4, 5}, 0},
        {"count", [] { return DbCount("Client", "A", "P", nullptr, sCount); }, 7, {2, 3, 4}, 0},
        {"enumerate from the start",
         [] { return *sLength = 16, DbEnumerate("Client", nullptr, nullptr, nullptr, sBuffer, sLength, sMore); }, 8,
         {2, 7}, 0},
        {"enumerate after",
         [] { return *sLength = 16, DbEnumerate("Client", nullptr, nullptr, "A", sBuffer, sLength, sMore); }, 8,
         {2, 5, 7}, 0},
        {"rename", [] { return DbRenameObject("Client", "N", nullptr, "O"); }, 9, {2, 3, 5}, 0},
        {"op 10", [] { return DbRequestOp10("C", "O", "P", "n9", "n10", "n11"); }, 10, {2, 3, 4, 9, 10, 11}, 0x6A},
        {"op 11", [] { return DbRequestOp11("C", "O", "P", "x", sBytes, 3); }, 11, {2, 3, 4, 12, 5, 6}, 0x6A},
        {"op 12",
         [] { return *sLength = 16, DbRequestOp12("C", "O", "P", "x", sBuffer, sLength, sCount); }, 12,
         {2, 3, 4, 12, 7}, 0x6A},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the log holds exactly the one request the case made.
        server->ClearLog();
        EXPECT_EQ(c.call(), c.status) << c.what;
        auto log = Log();
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0].operation, c.op) << c.what;
        EXPECT_EQ(Tags(log[0]), c.tags) << c.what;
    }
    // The empty byte value went as a field of length 0 with length 0.
    EXPECT_EQ(*server->Database().Find("Client", "A", "B")->begin(), "");
    // The rename moved the object: O exists, and N is gone.
    EXPECT_TRUE(server->Database().HasObject("Client", "O"));
    EXPECT_FALSE(server->Database().HasObject("Client", "N"));
}

TEST_F(DbRequestsTest, ValuesComeBackWithTheirLength) {
    Load("object Client A\n    P = hex 01 02 03 04 05 06 07 08 09 0a\n");
    u8 buffer[16];
    u16 length = sizeof buffer;
    ASSERT_EQ(DbGetProperty("Client", "A", "P", buffer, &length), 0);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(buffer[9], 0x0A);
    // An absent property: status 0, length 0; the zeroed read leaves zeros.
    length = sizeof buffer;
    EXPECT_EQ(DbGetProperty("Client", "A", "Missing", buffer, &length), 0);
    // The 16 passed in is replaced by 0, which is how a caller tells an absent property from a
    // present one, as the status is 0 either way.
    EXPECT_EQ(length, 0);
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(DbGetPropertyZeroed("Client", "A", "Missing", buffer, 12), 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(buffer[12], 0xEE) << "only maxLength bytes are zeroed";
    // A short value leaves zeros behind it.
    std::memset(buffer, 0xEE, sizeof buffer);
    // Ten bytes arrive in a cleared range of 14, so bytes 10 to 13 stay zero.
    EXPECT_EQ(DbGetPropertyZeroed("Client", "A", "P", buffer, 14), 0);
    EXPECT_EQ(buffer[9], 0x0A);
    EXPECT_EQ(buffer[10], 0);
    EXPECT_EQ(buffer[13], 0);
    // A missing object is the server's failure.
    length = sizeof buffer;
    // 7 is kDbStatusRecordNotFound: a missing object is an error, while a missing property of an
    // existing object is not.
    EXPECT_EQ(DbGetProperty("Client", "NOBODY", "P", buffer, &length), 7);
    // Transport failure leaves the length alone.
    PipeClose(gConnection);
    gConnection = nullptr;
    length = 5;
    // Without a connection the exchange fails, and DbRequest returns before it clears the length,
    // so the 5 stays.
    EXPECT_EQ(DbGetProperty("Client", "A", "P", buffer, &length), kStatusNotConnected);
    EXPECT_EQ(length, 5);
    // Opened again, since the connection is a global that the test closed itself.
    ASSERT_EQ(PipeOpen(".", &gConnection), 0);
}

TEST_F(DbRequestsTest, ALongerReplyThanAskedIsCutAtTheMaximum) {
    Load("object Client A\n    P = hex 01 02 03 04 05 06 07 08 09 0a\n");
    // The server now sends all ten bytes although 4 are asked for, so only the bound in DbRequest
    // protects the buffer.
    server->Settings().ignoreMaximum = true;
    u8 buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    u16 length = 4;
    ASSERT_EQ(DbGetProperty("Client", "A", "P", buffer, &length), 0);
    EXPECT_EQ(length, 4) << "no more than was copied";
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(buffer[4], 0xEE) << "written past the maximum";
    // The same holds for an enumeration chunk.
    Load("object K AAAA\nobject K BBBB\nobject K CCCC\n");
    std::memset(buffer, 0xEE, sizeof buffer);
    length = 6;
    u16 more = 0;
    ASSERT_EQ(DbEnumerate("K", nullptr, nullptr, nullptr, buffer, &length, &more), 0);
    // The three names take 15 bytes with their NULs. Cut at 6, the buffer holds "AAAA", its NUL
    // and a lone "B", so a chunk may end inside a name and its reader must allow for that.
    EXPECT_EQ(length, 6);
    EXPECT_EQ(buffer[6], 0xEE);
}

TEST_F(DbRequestsTest, ServerStatusesAndFaultsReachTheCaller) {
    Load("object Client A\n");
    EXPECT_EQ(DbCreate("Client", "A", nullptr, nullptr), 0x69);
    EXPECT_EQ(DbDelete("Client", "NOT-THERE", nullptr, nullptr), 0) << "deleting an absent object is not a failure";
    // Refuses service 1, operation 3, which is DbSetProperty, with status 0x6E; the property set
    // on the next line narrows it to one name.
    radsrv::ReplyFault f = Refuse(1, 3, 0x6E);
    f.property = "Fails";
    Fault(f);
    const u8 one = 1;
    EXPECT_EQ(DbSetProperty("Client", "A", "Works", &one, 1), 0) << "the fault waits for its property";
    EXPECT_EQ(DbSetProperty("Client", "A", "Fails", &one, 1), 0x6E);
    EXPECT_EQ(server->Database().Find("Client", "A", "Fails"), nullptr) << "a refused write is not carried out";
    EXPECT_NE(server->Database().Find("Client", "A", "Works"), nullptr);
}

// Objects K/<name> for the given names.
std::string ObjectsNamed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += "object K " + n + "\n";
    return text;
}

// Stops at the first empty name, so the list must end with an extra NUL; a list that is a single
// NUL gives no names.
std::vector<std::string> Names(const char* list) {
    std::vector<std::string> out;
    for (const char* p = list; *p; p += std::strlen(p) + 1) out.push_back(p);
    return out;
}

// Builds n different names of exactly width characters. The number is padded with zeros, so
// sorting by text keeps the numeric order and the results can be compared in sequence. The head is
// seven characters for the counts used here; a smaller width would cut into the number.
std::vector<std::string> Numbered(int n, size_t width) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        char head[16];
        std::snprintf(head, sizeof head, "N%05d-", i);
        std::string name = head;
        name.resize(width, 'x');
        out.push_back(name);
    }
    return out;
}

TEST_F(DbRequestsTest, NameListReadsEveryNameOnceAcrossChunks) {
    std::vector<std::string> names = Numbered(500, 20);  // 10,500 bytes: three chunks
    Load(ObjectsNamed(names));
    char* list = nullptr;
    ASSERT_EQ(DbLoadNameList(&list, "K", nullptr, nullptr), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(list), names);
    EXPECT_EQ(GlobalSize(GlobalHandle(list)), 500u * 21 + 1) << "shrunk to the names and the closing NUL";
    GlobalBlockFree(list);
    // Each chunk asks for 4,096 bytes after the last name of the one before.
    auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Find(5), nullptr);
    EXPECT_EQ(log[0].Find(7)->AsU16(), 4096);
    // 195 names take 4,095 bytes, and one more would pass 4,096. The first chunk therefore ends at
    // index 194, the second at 389, and the third brings the last 110.
    EXPECT_EQ(log[1].Text(5), names[194]);  // 195 names of 21 bytes fit 4,096
    EXPECT_EQ(log[2].Text(5), names[389]);
}

TEST_F(DbRequestsTest, NameListOfAnEmptyClassIsOneNul) {
    char* list = nullptr;
    // A class without objects is a success with an empty list, not a null one, so the block still
    // has to be freed.
    ASSERT_EQ(DbLoadNameList(&list, "Nothing-Here", nullptr, nullptr), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(GlobalSize(GlobalHandle(list)), 1u);
    GlobalBlockFree(list);
}

TEST_F(DbRequestsTest, NameListKeepsAtMost32767BytesOfNames) {
    struct Case {
        const char* what;
        int count;
        size_t width;
        size_t kept;
    } cases[] = {
        {"names that exactly fill 32,767 bytes", 217, 150, 217},
        {"names of 32,768 bytes: the last is left out", 256, 127, 255},
    };
    // 217 names of 151 bytes are exactly 32,767 bytes, all that fits before the closing NUL. 256
    // names of 128 bytes are one byte more: after 255 of them 32,640 bytes are used and 127 are
    // left, one short of a whole name. The last name is dropped, and the status is still 0.
    for (const Case& c : cases) {
        // Load is given only this case's objects, so those of the case before must go first or
        // they would be listed too.
        server->Database().Clear();
        std::vector<std::string> names = Numbered(c.count, c.width);
        Load(ObjectsNamed(names));
        char* list = nullptr;
        ASSERT_EQ(DbLoadNameList(&list, "K", nullptr, nullptr), 0) << c.what;
        std::vector<std::string> got = Names(list);
        // Cuts the expected names to those that fit, which are the first ones in order.
        names.resize(c.kept);
        EXPECT_EQ(got, names) << c.what;
        EXPECT_EQ(GlobalSize(GlobalHandle(list)), c.kept * (c.width + 1) + 1) << c.what;
        GlobalBlockFree(list);
    }
}

TEST_F(DbRequestsTest, NameListFailureFreesTheBlockAndReturnsTheStatus) {
    // 300 names of 21 bytes are 6,300 bytes, so the loader needs a second chunk, and that is the
    // one refused.
    Load(ObjectsNamed(Numbered(300, 20)));
    // The faults are used up in order, one for each request. The first only delays its reply and
    // so lets the first chunk pass; the second refuses operation 8, the enumeration, with status
    // 3.
    radsrv::ReplyFault first, second = Refuse(1, 8, 3);
    first.service = 1;  // the first chunk goes through untouched
    first.delayMs = 1;
    Fault(first);
    Fault(second);
    // Starts as a non-null value, so the check for null below proves that the loader cleared it.
    char* list = reinterpret_cast<char*>(1);
    EXPECT_EQ(DbLoadNameList(&list, "K", nullptr, nullptr), 3);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(Log().size(), 2u);
    // Property names of one object, and the values of a property.
    Load("object K A\n    P1 = text x\n    P2 = text y\n    M = text v1\n    M = text v2\n");
    // With an object but no property the enumeration lists property names; M appears once although
    // it has two values.
    ASSERT_EQ(DbLoadNameList(&list, "K", "A", nullptr), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"M", "P1", "P2"}));
    GlobalBlockFree(list);
    // With a property given as well, the same call lists that property's values.
    ASSERT_EQ(DbLoadNameList(&list, "K", "A", "M"), 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"v1", "v2"}));
    GlobalBlockFree(list);
}

TEST_F(DbRequestsTest, NameListEndsWhenAChunkTakesNoNameThoughMoreIsSaid) {
    // One unterminated byte and "more": the chunk holds no whole name, so
    // asking again after the same name would get the same answer for ever.
    for (int i = 0; i < 3; ++i)
        Fault(Canned(1, ReplyBytes().U16(1, 0).Field(5, "A").U16(6, 1).U16(8, 1).End()));
    char* list = nullptr;
    // The byte 'A' is not zero, so the loader does not take the chunk for an empty one; it ends
    // because no whole name could be taken. Three equal replies are queued, so a loader that asked
    // again would get the same answer and show up in the log count.
    ASSERT_EQ(DbLoadNameList(&list, "K", nullptr, nullptr), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], 0) << "no name was taken";
    GlobalBlockFree(list);
    EXPECT_EQ(Log().size(), 1u) << "the loader stops instead of asking again";
}

}  // namespace
