// The attribute lines of the report: name and value lines and the markers.
#include "report/report_attrlines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/attrvalue.h"
#include "testing/report_sink.h"

namespace {

AttributeItem Item(const char* name, const char* text, u16 flags, u32 state) {
    AttributeItem item{};
    std::strncpy(item.name, name, sizeof item.name - 1);
    item.type = kAttrText;
    item.header.type = kAttrText;
    item.header.flags = flags;
    item.header.length = u16(std::strlen(text) + 1);
    std::memcpy(item.data, text, item.header.length);
    item.state = state;
    return item;
}

// The lines written, through a writer at the start of a report.
struct Lines {
    ReportMemorySink sink;
    ReportWriter writer = sink.Writer();
    const std::string& bytes = sink.bytes;
};

TEST(ReportAttrLines, MarkersByFlagsAndState) {
    Lines l;
    const struct {
        u16 flags;
        u32 state;
        const char* expected;
    } cases[] = {
        {0, 0, ""},
        {0, kAttrStateInherited, ""},
        {0, kAttrStateOverrides, ""},
        {kAttrFlagSubtract | kAttrFlagEcho, 0, "(SUBTRACTED, ECHO)"},
        {kAttrFlagDefault, kAttrStateNotInDictionary, "(DEFAULT, ERROR)"},
        {kAttrFlagEcho, 0, "(ECHO)"},
        {0, kAttrStateInherited | kAttrStateNotInDictionary, "(ERROR)"},
        {kAttrFlagSubtract | kAttrFlagEcho | kAttrFlagDefault, kAttrStateRepeated, "(SUBTRACTED, ECHO, DEFAULT, ERROR)"},
        {kAttrFlagSubtract, 0, "(SUBTRACTED)"},
        {kAttrFlagInEffect | kAttrFlagCheckList, 0, ""},
    };
    for (const auto& c : cases) {
        const AttributeItem item = Item("A", "v", c.flags, c.state);
        EXPECT_EQ(ReportAttributeMarkers(&l.writer, &item), c.expected) << c.flags << "/" << c.state;
    }
}

TEST(ReportAttrLines, NameAndValueLinesWithMarkersAfterEightBlanks) {
    Lines l;
    const AttributeItem items[] = {Item("Filter-Id", "a{b}", 0, 0),
                                   Item("Reply-Message", "hi", kAttrFlagDefault, kAttrStateNotInDictionary)};
    ReportAttributeLines(&l.writer, items, 2);
    EXPECT_EQ(l.bytes,
              "\\par \\plain\\f0\\fs20 \t\tFilter-Id    "
              "\\par \t\t\ta\\{b\\}"
              "\\par \t\tReply-Message    "
              "\\par \t\t\thi        (DEFAULT, ERROR)");
}

TEST(ReportAttrLines, EchoInstanceShowsTheEchoText) {
    Lines l;
    const AttributeItem item = Item("Framed-IP-Address", "", kAttrFlagEcho | kAttrFlagSubtract, 0);
    ReportAttributeLines(&l.writer, &item, 1);
    EXPECT_NE(l.bytes.find("\t\t\t<Echo received or default value>        (SUBTRACTED, ECHO)"), std::string::npos)
        << l.bytes;
}

}  // namespace
