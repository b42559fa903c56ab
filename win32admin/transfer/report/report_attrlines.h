// The lines of one attribute list in the report: each instance's name and
// value lines with the markers of its stored flags and state. Portable.
#pragma once
#include <string>

#include "model/attritem.h"
#include "report/rtf_writer.h"

// "(SUBTRACTED", "ECHO", "DEFAULT" and "ERROR" as they apply, separated by
// ", ", opened by "(" (the subtracted marker carries its own) and closed by
// ")"; "" when none applies. ERROR stands for any state but 0, inherited
// (0x100) and overrides (0x200).
std::string ReportAttributeMarkers(ReportWriter* writer, const AttributeItem* item);

// For each item: "\t\t" and the name part of its list line (with its four
// blanks), then "\t\t\t", the value part and, when there are markers, eight
// blanks and the markers; size 10, style 0. Results are not looked at.
void ReportAttributeLines(ReportWriter* writer, const AttributeItem* items, u32 count);
