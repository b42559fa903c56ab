// The stores' texts and names: upper-cased cut names, reading a field into
// a short buffer, setting a field from a long text, and the name lookup.
#include "model/storetext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/nameset.h"
#include "model/storestatus.h"
#include "testing/testheap.h"

namespace {

// The limit passed to StoreUpperName leaves out the NUL, so a limit of 5 needs a buffer of 6
// bytes.
TEST(StoreText, NamesAreCutAndOnlyAsciiLettersUpperCased) {
    char buffer[6];
    // Filled with 'x' so that a byte the call fails to write shows up in the six-byte comparisons.
    std::memset(buffer, 'x', sizeof buffer);
    // The literal is split after \x81 because a hex escape takes every hex digit that follows, and
    // the c, d, e and f would join it.
    EXPECT_EQ(StoreUpperName(buffer,
                             "ab\x81"
                             "cdefg",
                             5),
              5u);
    // The length 6 is given explicitly because a std::string built from the literal alone would
    // stop at the NUL.
    EXPECT_EQ(std::string(buffer, 6), std::string("AB\x81"
                                                  "CD\0",
                                                  6))
        << "OEM bytes stay";
    // The shorter name reuses the buffer of the longer one, so leftovers of "AB\x81CD" would be
    // seen behind the Z.
    EXPECT_EQ(StoreUpperName(buffer, "z", 5), 1u);
    EXPECT_EQ(std::string(buffer, 6), std::string("Z\0\0\0\0\0", 6)) << "zeros behind the name";
}

TEST(StoreText, FieldsAreReadAndSetWithTheCutStatus) {
    // length is the buffer's size with room for the NUL; lengthAfter counts the text without it.
    struct Case {
        const char* field;
        u16 length;
        u16 status;
        const char* text;
        u16 lengthAfter;
    };
    const Case cases[] = {
        {"abc", 4, 0, "abc", 3},
        {"abcd", 4, kStoreTextCut, "abc", 4},  // the text's own length, though cut
        {"abcd", 1, kStoreTextCut, "", 4},
        {"", 1, 0, "", 0},
    };
    for (const Case& c : cases) {
        char field[8] = {};
        std::strcpy(field, c.field);
        // The old content proves that the empty results come from a NUL the call wrote.
        char buffer[8] = "stale";
        u16 length = c.length;
        EXPECT_EQ(StoreGetText(field, sizeof field, buffer, &length), c.status) << c.field << " " << c.length;
        EXPECT_STREQ(buffer, c.text) << c.field << " " << c.length;
        EXPECT_EQ(length, c.lengthAfter) << c.field << " " << c.length;
    }
    char full[4] = {'a', 'b', 'c', 'd'};  // no NUL: the field's last byte ends it
    char buffer[8];
    u16 length = sizeof buffer;
    EXPECT_EQ(StoreGetText(full, sizeof full, buffer, &length), 0);
    EXPECT_STREQ(buffer, "abc");

    char field[4];
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(StoreSetText(field, sizeof field, "ab"), 0);
    EXPECT_EQ(std::string(field, 4), std::string("ab\0\0", 4));
    // Three characters and the NUL fill the four bytes; a fourth character is the first to be cut.
    EXPECT_EQ(StoreSetText(field, sizeof field, "abc"), 0) << "exactly what the field holds";
    EXPECT_EQ(StoreSetText(field, sizeof field, "abcd"), kStoreTextCut);
    EXPECT_EQ(std::string(field, 4), std::string("abc\0", 4));
}

TEST(StoreText, NamesAreFoundByTheirExactBytes) {
    TestHeap::Reset();
    OrderedSet* set = TestHeap::NewSet();
    // "POOL" is the beginning of "POOL1" and differs from "pool" only in case, so a lookup by
    // prefix or without regard to case would return a wrong node below.
    for (const char* n : {"POOL", "POOL1", "pool"}) ASSERT_EQ(NameSetInsert(set, n, u32(std::strlen(n))), 0);
    void* node = StoreFindName(set, "POOL1", 5);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(static_cast<char*>(node), "POOL1");
    EXPECT_STREQ(static_cast<char*>(StoreFindName(set, "POOL", 4)), "POOL");
    EXPECT_EQ(StoreFindName(set, "POO", 3), nullptr);
    EXPECT_EQ(StoreFindName(set, "Pool", 4), nullptr);
    SetFree(set);
    EXPECT_EQ(TestHeap::live, 0);
}

}  // namespace
