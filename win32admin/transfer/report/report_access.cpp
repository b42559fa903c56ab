// The access section: the user accounts, then the groups, holding the
// server's administrator rights, in batches of up to 32,768 bytes.
#include <string>
#include <vector>

#include "report/report_sections.h"
#include "resource.h"
#include "server/accesswalk.h"
#include "server/services.h"

namespace {

struct AccessLines {
    ReportWriter* writer;
    u16 type;
    bool writeFailed;
};

u16 ListBatch(void*, u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
    return SrvListAccessRights(type, level, buffer, length, after, more);
}

// The heading stands before every batch that holds names.
bool WriteName(void* context, const char* name, bool firstOfBatch) {
    AccessLines& lines = *static_cast<AccessLines*>(context);
    ReportWriter* writer = lines.writer;
    const u16 heading = lines.type == 0 ? IDS_RPT_ACCESS_USERS : IDS_RPT_ACCESS_GROUPS;
    if ((firstOfBatch && !ReportWriteParagraph(writer, writer->text(heading), 10, kReportBold)) ||
        !ReportWriteParagraph(writer, (std::string("\t") + name).c_str(), 10, 0)) {
        lines.writeFailed = true;
        return false;
    }
    return true;
}

// 0 when a write failed (the section ends), else 1. A failed request ends
// the list without a message.
int ReportAccessList(ReportWriter* writer, u16 type, u16 level) {
    std::vector<char> batch(kAccessWalkBufferSize);
    AccessLines lines{writer, type, false};
    AccessWalkNames(ListBatch, nullptr, type, level, batch.data(), WriteName, &lines);
    return lines.writeFailed ? 0 : 1;
}

}  // namespace

void ReportSectionAccess(ReportWriter* writer) {
    if (ReportAccessList(writer, 0, kAccessFullRights)) ReportAccessList(writer, 1, kAccessFullRights);
    ReportEndSection();
}
