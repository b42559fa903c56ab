// The lines of one attribute list in the report (see report_attrlines.h).
#include "report/report_attrlines.h"

#include <cstring>

#include "model/attrvalue.h"
#include "resource.h"

std::string ReportAttributeMarkers(ReportWriter* writer, const AttributeItem* item) {
    std::string markers;
    auto add = [&](u16 id) {
        if (!markers.empty())
            markers += ", ";
        else if (id != IDS_RPT_MARK_SUBTRACTED)
            markers += "(";
        markers += writer->text(id);
    };
    const u16 flags = item->header.flags;
    if (flags & kAttrFlagSubtract) add(IDS_RPT_MARK_SUBTRACTED);
    if (flags & kAttrFlagEcho) add(IDS_RPT_MARK_ECHO);
    if (flags & kAttrFlagDefault) add(IDS_RPT_MARK_DEFAULT);
    if (item->state != 0 && item->state != kAttrStateInherited && item->state != kAttrStateOverrides)
        add(IDS_RPT_MARK_ERROR);
    if (!markers.empty()) markers += ")";
    return markers;
}

void ReportAttributeLines(ReportWriter* writer, const AttributeItem* items, u32 count) {
    // Copies: the lookup may hand out rotating buffers.
    const std::string notApplicable = writer->text(IDS_NOT_APPLICABLE);
    const std::string echo = writer->text(IDS_ATTR_ECHO);
    const std::string notNamed = writer->text(IDS_ATTR_NOT_NAMED_VALUE);
    const AttrFixedTexts texts = {notApplicable.c_str(), echo.c_str(), notNamed.c_str()};
    char line[sizeof items->name + 8 + kAttrValueTextSize];
    for (u32 i = 0; i < count; ++i) {
        AttrFormatItemWith(&items[i], &texts, line, sizeof line);
        const char* tab = std::strchr(line, '\t');
        const std::string namePart(line, tab ? size_t(tab - line) : std::strlen(line));
        const std::string valuePart = tab ? tab + 1 : "";
        ReportWriteParagraph(writer, ("\t\t" + namePart).c_str(), 10, 0);
        std::string value = "\t\t\t" + valuePart;
        const std::string markers = ReportAttributeMarkers(writer, &items[i]);
        if (!markers.empty()) value += "        " + markers;
        ReportWriteParagraph(writer, value.c_str(), 10, 0);
    }
}
