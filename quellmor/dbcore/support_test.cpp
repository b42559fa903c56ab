// CDbString, COwnedPtrArray and CConfigReader (through the stand-in host's
// profile reads).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "configreader.h"
#include "dbstring.h"
#include "hostbinding.h"
#include "ownedptrarray.h"

// Checks the string buffer, the owning pointer array and the settings reader by what a caller can
// observe: text, length, capacity, order of destruction and return codes. The array tests store
// Tracked objects, whose destructor adds their id to the vector behind gDestroyed, so one test can
// compare the exact order. The reader tests share a fixture that puts one settings text into the
// bound host and points the reader at it; each test then reads from it, makes the host fail or
// names another file.
TEST(DbString, EmptyAssignLeavesNoBuffer) {
    CDbString s("abc");
    EXPECT_STREQ(s.Data(), "abc");
    s.Assign("");
    EXPECT_EQ(s.Data(), nullptr);
    EXPECT_EQ(s.Length(), 0);
    s.Assign(nullptr);
    EXPECT_EQ(s.Data(), nullptr);
    s.Assign("abcdef", 3);
    EXPECT_STREQ(s.Data(), "abc");
    // Capacity counts characters without the terminating zero.
    EXPECT_EQ(s.Capacity(), 3);
    s.Assign("xyz", 0);
    EXPECT_EQ(s.Data(), nullptr);
}

// The source points into the string's own buffer, so the text must be taken over before that
// buffer is released or overwritten.
TEST(DbString, AssigningItsOwnTextKeepsIt) {
    CDbString s("hello world");
    s.Assign(s.Data() + 6);
    EXPECT_STREQ(s.Data(), "world");
}

TEST(DbString, ReallocateBelowLengthKeepsOnlyWhatFits) {
    CDbString s("abcdefghij");
    // Cutting ten characters to four also lowers the length and ends the text there; size 0 drops
    // the buffer altogether.
    s.Reallocate(4);
    EXPECT_EQ(s.Capacity(), 4);
    EXPECT_EQ(s.Length(), 4);
    EXPECT_STREQ(s.Data(), "abcd");
    s.Reallocate(0);
    EXPECT_EQ(s.Data(), nullptr);
    EXPECT_EQ(s.Length(), 0);
}

TEST(DbString, ReserveSetLengthAndShrink) {
    CDbString s;
    char* b = s.Reserve(16);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(s.Capacity(), 16);
    strcpy(b, "abc");
    // strcpy wrote past the object's knowledge, so -1 makes it measure the text up to its zero.
    s.SetLength(-1);
    EXPECT_EQ(s.Length(), 3);
    s.SetLength(99);  // never past the capacity
    EXPECT_EQ(s.Length(), 16);
    s.SetLength(2);
    EXPECT_STREQ(s.Data(), "ab");
    s.Shrink();
    EXPECT_EQ(s.Capacity(), 2);
    EXPECT_STREQ(s.Data(), "ab");
}

// Capacity moves in whole steps of 256: 3 characters take one step, and 303 take two, which is
// 512.
TEST(DbString, AppendGrowsInSteps) {
    CDbString s;
    s.Append("abc", 3, 256);
    EXPECT_EQ(s.Capacity(), 256);
    std::string big(300, 'x');
    s.Append(big.c_str(), 300, 256);
    EXPECT_EQ(s.Capacity(), 512);
    EXPECT_EQ(s.Length(), 303);
    EXPECT_EQ(std::string(s.Data()), "abc" + big);
}

namespace {
// Null except during the one test that records destruction, so Tracked objects elsewhere leave no
// trace.
std::vector<int>* gDestroyed = nullptr;
struct Tracked {
    explicit Tracked(int id) : id(id) {}
    virtual ~Tracked() {
        if (gDestroyed)
            gDestroyed->push_back(id);
    }
    int id;
};
}  // namespace

// The expected steps equal an eighth of the size, held between 4 and 256: 40 adds 5, 16 adds 4
// instead of 2, 2047 adds 255, and 3000 adds 256 instead of 375.
TEST(OwnedPtrArray, AutomaticGrowthStep) {
    struct Case {
        int size;
        int capacityAfterAdd;
    } cases[] = {{40, 45}, {16, 20}, {4000, 4256}, {1, 5}, {2047, 2302}, {2048, 2304}, {3000, 3256}};
    for (const Case& c : cases) {
        COwnedPtrArray<Tracked> a;
        ASSERT_TRUE(a.SetSize(c.size));
        EXPECT_EQ(a.Capacity(), c.size) << "first growth is exactly n";
        a.Add(new Tracked(0));
        EXPECT_EQ(a.Capacity(), c.capacityAfterAdd) << "size " << c.size;
        EXPECT_EQ(a.Size(), c.size + 1);
        EXPECT_EQ(a.Element(0), nullptr) << "new slots are empty";
    }
}

// A step of 3 takes capacity 10 to 13 for the eleventh element. Another 3 would give only 16, too
// few for 40, so it goes straight to 40.
TEST(OwnedPtrArray, FixedGrowByAndAtLeastN) {
    COwnedPtrArray<Tracked> a;
    a.SetSize(10, 3);
    a.SetSize(11);
    EXPECT_EQ(a.Capacity(), 13);
    a.SetSize(40);
    EXPECT_EQ(a.Capacity(), 40) << "the step is raised to reach n";
}

TEST(OwnedPtrArray, ShrinkDestroysExactlyTheDroppedElementsLastFirst) {
    std::vector<int> destroyed;
    gDestroyed = &destroyed;
    {
        COwnedPtrArray<Tracked> a;
        for (int i = 0; i < 6; ++i)
            a.Add(new Tracked(i));
        a.SetSize(3);
        EXPECT_EQ(destroyed, (std::vector<int>{5, 4, 3}));
        EXPECT_EQ(a.Size(), 3);
        // Growing again must show empty slots, not the pointers of the elements just destroyed.
        a.SetSize(5);
        EXPECT_EQ(a.Element(3), nullptr);
        EXPECT_EQ(a.Element(4), nullptr);
        destroyed.clear();
        a.Replace(1, new Tracked(10));
        EXPECT_EQ(destroyed, (std::vector<int>{1}));
        destroyed.clear();
    }
    // The array held 0, 10, 2 and two empty slots, and empty slots record nothing.
    EXPECT_EQ(destroyed, (std::vector<int>{2, 10, 0})) << "remove all: last to first";
    // The vector is local to this test, so the global must not outlive it.
    gDestroyed = nullptr;
}

// bound is declared before reader, so the host exists before the reader is built and is destroyed
// after it.
class ConfigReaderTest : public ::testing::Test {
protected:
    BoundHost bound;
    CConfigReader reader;
    void SetUp() override {
        bound.host.Config().SetText("plug.ini",
                                    "[Settings]\n"
                                    "Connect = DSN=x;UID=y\n"
                                    "WaitReconnect=7\n"
                                    "Marker=" + std::string(300, 'm') + "\n"
                                    "[Type]\n1=Start\n7=Stop\n07=Other\n");
        reader.SetFileName("plug.ini");
    }
};

TEST_F(ConfigReaderTest, ReadsTextsIntsAndDefaults) {
    char* text = nullptr;
    ASSERT_EQ(reader.ReadText("Settings", "Connect", "", &text, 2048), 0);
    EXPECT_STREQ(text, "DSN=x;UID=y");
    // ReadText hands over a buffer that the caller must release with free.
    free(text);
    int n = 0;
    reader.ReadInt("Settings", "WaitReconnect", 20, &n);
    EXPECT_EQ(n, 7);
    // n still holds 7 here, so the 0 shows that the default was written.
    reader.ReadInt("Settings", "MaxWaitReconnect", 0, &n);
    EXPECT_EQ(n, 0);
    CDbString s;
    ASSERT_EQ(reader.ReadString("Settings", "ParameterMarker", "?", &s, 256), 0);
    EXPECT_STREQ(s.Data(), "?");
    ASSERT_EQ(reader.ReadString("Settings", "Missing", "", &s, 256), 0);
    EXPECT_EQ(s.Data(), nullptr) << "an empty text leaves the string empty";
}

// The setting has 300 characters; size 256 includes the terminating zero, which leaves 255.
TEST_F(ConfigReaderTest, LongSettingArrivesCutToSizeMinusOne) {
    CDbString s;
    ASSERT_EQ(reader.ReadString("Settings", "Marker", "", &s, 256), 0);
    EXPECT_EQ(s.Length(), 255);
}

TEST_F(ConfigReaderTest, KeyListInFileOrder) {
    char* keys = nullptr;
    int length = 0;
    ASSERT_EQ(reader.ReadKeyList("Type", &keys, 2048, &length), 0);
    EXPECT_EQ(length, 7);
    // The literals are split because "\07" would be read as one octal character. The list takes 2
    // + 2 + 3 = 7 bytes, each key with its zero.
    EXPECT_EQ(std::string(keys, 7), std::string("1\0" "7\0" "07\0", 7));
    EXPECT_EQ(keys[7], 0);
    free(keys);
    // A missing section is a success with an empty list, and the caller frees the result just the
    // same.
    ASSERT_EQ(reader.ReadKeyList("Nothing", &keys, 2048, &length), 0);
    EXPECT_EQ(length, 0);
    free(keys);
}

// With the host failing, the three reads differ: ReadText leaves the pointer alone, ReadString
// empties the string, and ReadInt stores the default.
TEST_F(ConfigReaderTest, HostFailureLeavesOutputsUntouched) {
    bound.host.faults.profile = 9;
    // A marker value that is only compared, never dereferenced.
    char* text = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(reader.ReadText("Settings", "Connect", "", &text, 2048), 9);
    EXPECT_EQ(text, reinterpret_cast<char*>(0x1));
    CDbString s("old");
    EXPECT_EQ(reader.ReadString("Settings", "Connect", "", &s, 2048), 9);
    EXPECT_EQ(s.Data(), nullptr);
    int n = 5;
    reader.ReadInt("Settings", "WaitReconnect", 20, &n);
    EXPECT_EQ(n, 20) << "the default on failure";
}

// Unlike a missing key, which yields the default and 0, a missing file is reported as an error.
TEST_F(ConfigReaderTest, UnknownFileIsAFailure) {
    reader.SetFileName("no-such-file.ini");
    CDbString s;
    EXPECT_NE(reader.ReadString("Settings", "Connect", "", &s, 2048), 0);
}
