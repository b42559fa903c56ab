// The stand-in's own request parser and reply writer.
#include "wire.h"

#include <gtest/gtest.h>

using radsrv::ParseRequest;
using radsrv::ReplyWriter;

// Checks the parser and the writer against byte arrays written out by hand, so neither is tested
// through the other. The parser must read fields by tag and refuse messages that do not end
// exactly at the end tag.
TEST(RadsrvWire, ParsesFieldsAndRequiresEndTag) {
    const uint8_t good[] = {0, 0, 1, 0, 4, 0, 2, 0, 3, 0, 'a', 'b', 0, 5, 0, 2, 0, 0x34, 0x12, 0, 0};
    auto r = ParseRequest(good, sizeof good);
    EXPECT_TRUE(r.wellFormed);
    EXPECT_EQ(r.service, 1);
    EXPECT_EQ(r.operation, 4);
    // Stops the test here if fields are missing, before the Find results below are dereferenced.
    ASSERT_EQ(r.fields.size(), 2u);
    EXPECT_EQ(r.Find(2)->AsText(), "ab");
    EXPECT_EQ(r.Find(5)->AsU16(), 0x1234);

    const uint8_t noEnd[] = {0, 0, 9, 0, 1, 0};
    EXPECT_FALSE(ParseRequest(noEnd, sizeof noEnd).wellFormed);
    const uint8_t trailing[] = {0, 0, 9, 0, 1, 0, 0, 0, 7};
    EXPECT_FALSE(ParseRequest(trailing, sizeof trailing).wellFormed);
    // The field claims 9 bytes but only 3 follow.
    const uint8_t cut[] = {0, 0, 9, 0, 1, 0, 2, 0, 9, 0, 'x', 0, 0};
    EXPECT_FALSE(ParseRequest(cut, sizeof cut).wellFormed);
}

TEST(RadsrvWire, WritesHeaderFieldsAndEndTag) {
    ReplyWriter w(7);
    w.U16(1, 0);
    w.Text(5, "x");
    w.U32(3, 0x01020304);
    std::vector<uint8_t> expect = {7, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 5, 0, 2, 0, 'x', 0,
                                   3, 0, 4, 0, 4, 3, 2, 1, 0, 0};
    EXPECT_EQ(w.Finish(), expect);
    // Dropping the last two bytes removes just the end tag.
    expect.resize(expect.size() - 2);
    EXPECT_EQ(w.Finish(false), expect);
}
