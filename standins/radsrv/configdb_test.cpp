// The stand-in's configuration database: its operations and its text file.
#include "configdb.h"

#include <gtest/gtest.h>

using radsrv::ConfigDb;

namespace {

// Shared fixture, so a change here shifts expectations in several tests: three objects in two
// classes, which is the 3 that the ObjectCount checks compare against. Members is named twice,
// with b before a, to give one property two values. Addr-Pool-Ranges holds one empty value, while
// Empty is a property with no value at all.
const char kSmall[] =
    "# two clients and a pool\n"
    "object Client NAS-A\n"
    "    Product = text Standard-Radius\n"
    "    IPAddress = hex 0a 00 00 01\n"
    "    InactivityTimeout = u32 600\n"
    "object Client NAS-B\n"
    "    Note = raw line one\\r\\nline two\n"
    "object IP-Addr-Pool POOL\n"
    "    Addr-Pool-Desc = fixed 8 desc\n"
    "    Addr-Pool-Ranges = hex\n"
    "    Limit = i32 -1\n"
    "    Members = text b\n"
    "    Members = text a\n"
    "    Empty =\n";

// Takes an explicit length because the expected bytes contain NULs, where the plain std::string
// constructor would stop. The length also decides whether a closing NUL counts: Standard-Radius
// has 15 characters, so 16 includes its NUL.
std::string Str(const char* s, size_t n) { return std::string(s, n); }

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so
// cannot stand in a function that returns one. After a failed load the caller still gets a
// database and its own checks run on it.
ConfigDb Loaded(const char* text = kSmall) {
    ConfigDb db;
    std::string error;
    EXPECT_TRUE(db.LoadText(text, &error)) << error;
    return db;
}

TEST(ConfigDb, LoadsEveryValueForm) {
    ConfigDb db = Loaded();
    EXPECT_EQ(*db.Find("Client", "NAS-A", "Product")->begin(), Str("Standard-Radius\0", 16));
    EXPECT_EQ(*db.Find("Client", "NAS-A", "IPAddress")->begin(), Str("\x0a\0\0\x01", 4));
    // 600 is 0x258, so the little-endian bytes are 58 02 00 00.
    EXPECT_EQ(*db.Find("Client", "NAS-A", "InactivityTimeout")->begin(), Str("\x58\x02\0\0", 4));
    EXPECT_EQ(*db.Find("Client", "NAS-B", "Note")->begin(), "line one\r\nline two");
    // Four characters, the NUL, then three zero bytes fill the value up to 8.
    EXPECT_EQ(*db.Find("IP-Addr-Pool", "POOL", "Addr-Pool-Desc")->begin(), Str("desc\0\0\0\0", 8));
    // A hex form without pairs still stores one value, of zero length; contrast the Empty property
    // below, whose set of values is empty.
    EXPECT_EQ(*db.Find("IP-Addr-Pool", "POOL", "Addr-Pool-Ranges")->begin(), "");
    EXPECT_EQ(*db.Find("IP-Addr-Pool", "POOL", "Limit")->begin(), "\xff\xff\xff\xff");
    EXPECT_EQ(db.Find("IP-Addr-Pool", "POOL", "Members")->size(), 2u);
    EXPECT_TRUE(db.Find("IP-Addr-Pool", "POOL", "Empty")->empty());
    EXPECT_EQ(db.ObjectCount(), 3u);
}

TEST(ConfigDb, AttrWritesTheStoredAttributeProperty) {
    ConfigDb db = Loaded(
        "object ++a-Profile P\n"
        "    Class = attr 10 0x11 hex 01 02 | 10 0x11 hex 03 | 10 0x21 hex 04\n"
        "    Reply-Message = attr 0 0x21 text Hi\n"
        "    Echo = attr 0 0x29 text\n"
        "    Service-Type = attr 1 33 u32 2\n");
    // Three instances: the count 3 and a zero word take 4 bytes, then each instance has 6 bytes of
    // type, length and flags before its data. With data of 2, 1 and 1 bytes the total is 4 + 8 + 7
    // + 7 = 26.
    EXPECT_EQ(*db.Find("++a-Profile", "P", "Class")->begin(),
              Str("\x03\0\0\0" "\x0a\0\x02\0\x11\0\x01\x02" "\x0a\0\x01\0\x11\0\x03" "\x0a\0\x01\0\x21\0\x04", 26));
    // The length of a text instance counts its NUL: Hi gives 3, and the whole value is 4 + 6 + 3 =
    // 13 bytes.
    EXPECT_EQ(*db.Find("++a-Profile", "P", "Reply-Message")->begin(), Str("\x01\0\0\0\0\0\x03\0\x21\0Hi\0", 13));
    // Text without characters still stores its NUL, so the instance length is 1 and not 0.
    EXPECT_EQ(*db.Find("++a-Profile", "P", "Echo")->begin(), Str("\x01\0\0\0\0\0\x01\0\x29\0\0", 11));
    // The flags are written in decimal here: 33 is 0x21, the same bytes as in the hex spelling.
    EXPECT_EQ(*db.Find("++a-Profile", "P", "Service-Type")->begin(), Str("\x01\0\0\0\x01\0\x04\0\x21\0\x02\0\0\0", 14));

    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"    P = attr 1\n", "line 2: attr needs a type and flags before each value"},
        {"    P = attr 1 0x21 u32 2 | x 1 u32 2\n", "line 2: attr needs a type and flags before each value"},
        {"    P = attr 70000 0x21 u32 2\n", "line 2: attr needs a type and flags before each value"},
        {"    P = attr 1 0x21 attr 1 1 u32 2\n", "line 2: attr instances hold plain values"},
        {"    P = attr 1 0x21 hex 0\n", "line 2: odd number of hex digits"},
    };
    for (const Case& c : cases) {
        ConfigDb bad;
        std::string error;
        EXPECT_FALSE(bad.LoadText(std::string("object C A\n") + c.line, &error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(ConfigDb, SaveTextLoadsBackTheSame) {
    ConfigDb db = Loaded();
    // Adds a value with control bytes and a NUL in the middle, which the fixture lacks, so that
    // saving has to carry bytes that cannot stand in the text as they are.
    ASSERT_EQ(db.Set("Client", "NAS-B", "Bin", Str("\x01\0\x02", 3)), 0);
    ConfigDb again;
    std::string error;
    ASSERT_TRUE(again.LoadText(db.SaveText(), &error)) << error << "\n" << db.SaveText();
    // Comparing the two saved texts covers all objects at once. The byte check after it is still
    // needed, since a loss that happened in the same way on each save would leave the texts equal.
    EXPECT_EQ(again.SaveText(), db.SaveText());
    EXPECT_EQ(*again.Find("Client", "NAS-B", "Bin")->begin(), Str("\x01\0\x02", 3));
}

TEST(ConfigDb, BadFilesNameTheLineAndKeepTheContents) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"    P = text x\n", "line 1: property before any object"},
        {"object Client\n", "line 1: object needs a class and a name"},
        {"object C A\n    P = hex 0g\n", "line 2: bad hex digit"},
        {"object C A\n    P = hex 012\n", "line 2: odd number of hex digits"},
        {"object C A\n    P = u16 70000\n", "line 2: bad number for u16"},
        {"object C A\n    P = float 1\n", "line 2: unknown value form 'float'"},
        {"object C A\n    P = fixed 3 abc\n", "line 2: text longer than its fixed size"},
        {"object C A\n    P = text a\\q\n", "line 2: bad escape"},
        {"object C A\nobject C A\n", "line 2: object named twice"},
        {"object C A\nP = text x\n", "line 2: expected 'object' or an indented property"},
    };
    // Each case starts from a freshly loaded fixture. The bad texts name at most one distinct
    // object, so a count of 3 afterwards shows that the old contents were not replaced, even where
    // the first line parsed well.
    for (const Case& c : cases) {
        ConfigDb db = Loaded();
        std::string error;
        EXPECT_FALSE(db.LoadText(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(db.ObjectCount(), 3u) << "contents kept";
    }
}

TEST(ConfigDb, SampleConfigurationLoads) {
    ConfigDb db;
    std::string error;
    // RADSRV_SAMPLE_CONFIG must expand to the path of the sample file. ASSERT ends the test on a
    // failed load, because the lines below dereference what Find returns.
    ASSERT_TRUE(db.LoadFile(RADSRV_SAMPLE_CONFIG, &error)) << error;
    for (const char* cls : {"Client", "IP-Addr-Pool", "IPX-Addr-Pool", "++a-Profile", "++b-Native-User",
                            "++h-NT-Domain-User", "++l-Proxy", "++p-Tunnel", "Policy", "Messages"})
        EXPECT_FALSE(db.ObjectNames(cls).empty()) << cls;
    EXPECT_EQ(db.Find("Client", "NAS-ONE", "SharedSecret")->begin()->size(), 132u);
    EXPECT_EQ(db.Find("IP-Addr-Pool", "DIALUP-POOL", "Addr-Pool-Desc")->begin()->size(), 256u);
    // After C++ unescaping the name is \\CORP\CAROL, with two leading backslashes. In the
    // configuration text each of those is doubled again.
    EXPECT_TRUE(db.HasObject("++h-NT-Domain-User", "\\\\CORP\\CAROL"));
    ConfigDb again;
    ASSERT_TRUE(again.LoadText(db.SaveText(), &error)) << error;
    EXPECT_EQ(again.SaveText(), db.SaveText());
    EXPECT_EQ(again.ObjectCount(), db.ObjectCount());
}

TEST(ConfigDb, OperationsAnswerWhatTheProgramReliesOn) {
    ConfigDb db = Loaded();
    std::string v;
    // Starts as true so that the false expected below can only come from Get.
    bool found = true;
    std::string prop = "P", value = Str("x\0", 2);
    // An absent property reads as found = false with status 0; an absent
    // object is not found.
    EXPECT_EQ(db.Get("Client", "NAS-A", "Nothing", &v, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(db.Get("Client", "NOBODY", "Product", &v, &found), radsrv::kDbNotFound);
    // Deleting what is not there answers 0.
    EXPECT_EQ(db.Delete("Client", "NOBODY", nullptr, nullptr), 0);
    EXPECT_EQ(db.Delete("Nope", "NOBODY", nullptr, nullptr), 0);
    // P is not a property of NAS-A, so this covers a missing property on an object that exists.
    EXPECT_EQ(db.Delete("Client", "NAS-A", &prop, nullptr), 0);
    // Create: objects, properties and values once each.
    EXPECT_EQ(db.Create("Client", "NEW", nullptr, nullptr), 0);
    EXPECT_EQ(db.Create("Client", "NEW", nullptr, nullptr), radsrv::kDbExists);
    // Create with a property does not make the object, unlike SetCreating further down.
    EXPECT_EQ(db.Create("Client", "NONE", &prop, &value), radsrv::kDbNotFound);
    EXPECT_EQ(db.Create("Client", "NEW", &prop, &value), 0);
    EXPECT_EQ(db.Create("Client", "NEW", &prop, &value), radsrv::kDbExists);
    EXPECT_EQ(db.Set("Client", "NONE", "P", "x"), radsrv::kDbNotFound);
    EXPECT_EQ(db.SetCreating("Messages", "NONE", "P", "x"), 0);
    EXPECT_EQ(*db.Find("Messages", "NONE", "P")->begin(), "x");
    EXPECT_EQ(db.SetCreating("Messages", "NONE", "P", "y"), 0);
    EXPECT_EQ(db.Find("Messages", "NONE", "P")->size(), 1u) << "the value is replaced";
    // Starts at 9, a value Count never gives, to show that the result is really written.
    uint16_t count = 9;
    EXPECT_EQ(db.Count("Client", "NEW", &prop, &value, &count), 0);
    EXPECT_EQ(count, 1);
    // A missing object is an answer of 0 with status 0, not kDbNotFound.
    EXPECT_EQ(db.Count("Client", "GONE", nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 0);
    // Rename replaces the target or creates it.
    EXPECT_EQ(db.Rename("Client", "NEW", "NAS-A"), 0);
    EXPECT_FALSE(db.HasObject("Client", "NEW"));
    EXPECT_EQ(db.Find("Client", "NAS-A", "Product"), nullptr);
    EXPECT_NE(db.Find("Client", "NAS-A", "P"), nullptr);
    EXPECT_EQ(db.Rename("Client", "NAS-A", "NAS-C"), 0);
    EXPECT_TRUE(db.HasObject("Client", "NAS-C"));
    EXPECT_EQ(db.Rename("Client", "NEW", "X"), radsrv::kDbNotFound);
}

TEST(ConfigDb, EnumerationIsStrictlyAfterAndWithinTheSize) {
    ConfigDb db;
    // Created out of order, so the expected blocks also prove the sorting by bytes.
    for (const char* n : {"B", "A", "CC", "D"}) db.Create("K", n, nullptr, nullptr);
    struct Case {
        const char* after;
        size_t max;
        std::string block;
        bool more;
    } cases[] = {
        {nullptr, 100, Str("A\0B\0CC\0D\0\0", 10), false},
        {nullptr, 9, Str("A\0B\0CC\0D\0", 9), false},  // exactly full: no closing NUL
        {nullptr, 6, Str("A\0B\0\0", 5), true},
        {"B", 100, Str("CC\0D\0\0", 6), false},
        {"BB", 100, Str("CC\0D\0\0", 6), false},  // a name that is not there
        {"D", 100, Str("\0", 1), false},
        {nullptr, 1, Str("\0", 1), true},
        {nullptr, 0, "", true},
    };
    // The four names with their NULs take 2 + 2 + 3 + 2 = 9 bytes, and the closing NUL makes 10.
    // With max 6, A and B use 4 and CC would need 7, so the block ends there with its closing NUL
    // at 5 bytes and more is set.
    for (const Case& c : cases) {
        std::string after = c.after ? c.after : "", block;
        bool more = false;
        // A null pointer asks for the start of the list, which is why the case keeps null apart
        // from a name.
        EXPECT_EQ(db.Enumerate("K", nullptr, nullptr, c.after ? &after : nullptr, c.max, &block, &more), 0);
        EXPECT_EQ(block, c.block) << (c.after ? c.after : "start") << " max " << c.max;
        EXPECT_EQ(more, c.more) << (c.after ? c.after : "start") << " max " << c.max;
    }
    std::string block;
    bool more = true;
    // A class that was never created lists as empty with status 0; more starts as true to show
    // that it gets cleared.
    EXPECT_EQ(db.Enumerate("Empty-Class", nullptr, nullptr, nullptr, 100, &block, &more), 0);
    EXPECT_EQ(block, Str("\0", 1));
    EXPECT_FALSE(more);
    // Property names, and the values of a multi-valued property.
    std::string p = "Members", a = Str("x\0", 2), b = Str("y\0", 2);
    db.Create("K", "A", &p, &b);
    db.Create("K", "A", &p, &a);
    // The name to continue after has no NUL, while the stored value is x with one. As plain bytes
    // the stored value would sort after it and be returned again, so the expected block, holding y
    // alone, requires the comparison to leave the NUL out.
    std::string obj = "A", after = "x";
    EXPECT_EQ(db.Enumerate("K", &obj, nullptr, nullptr, 100, &block, &more), 0);
    EXPECT_EQ(block, Str("Members\0\0", 9));
    EXPECT_EQ(db.Enumerate("K", &obj, &p, &after, 100, &block, &more), 0);
    // The stored value already ends in a NUL and gets no second one; the last byte is the closing
    // NUL.
    EXPECT_EQ(block, Str("y\0\0", 3));
}

}  // namespace
