// The list line with the program's own strings from its string table.
#include <gtest/gtest.h>

#include <cstring>

#include "model/attrvalue.h"

namespace {

// One item is formatted four times while its type, flags and state build up, so each expected text
// shows which condition wins: the not-named state hides Echo, and an 8-byte buffer keeps seven
// characters and the terminator.
TEST(AttrFormatItemStrings, ShowsTheStringTableTexts) {
    AttributeItem item = {};
    std::strcpy(item.name, "Idle");
    item.header.type = kAttrNoValue;
    char line[64];
    AttrFormatItem(&item, line, sizeof line);
    EXPECT_STREQ(line, "Idle    \tN/A");
    item.header.flags = kAttrFlagEcho;
    AttrFormatItem(&item, line, sizeof line);
    EXPECT_STREQ(line, "Idle    \t<Echo received or default value>");
    item.state = kAttrStateNotNamedValue;
    AttrFormatItem(&item, line, sizeof line);
    EXPECT_STREQ(line, "Idle    \t---------");
    AttrFormatItem(&item, line, 8);
    EXPECT_STREQ(line, "Idle   ");
}

}  // namespace
