// The access section: the user accounts, then the groups, holding the
// server's administrator rights, in batches of up to 32,768 bytes.
#include <cstring>
#include <string>
#include <vector>

#include "resource.h"
#include "server/services.h"
#include "transfer/report_sections.h"

namespace {

constexpr u16 kAccessBatchSize = 32768;
constexpr u16 kFullRights = 2;

// 0 when a write failed (the section ends), else 1.
int ReportAccessList(ReportWriter* writer, u16 type, u16 level) {
    std::vector<char> batch(u32(kAccessBatchSize) + 1);
    std::string after;
    u16 more = 1;
    while (more) {
        u16 length = kAccessBatchSize;
        more = 0;
        if (SrvListAccessRights(type, level, batch.data(), &length, after.c_str(), &more) != 0) return 1;
        batch[length < kAccessBatchSize ? length : kAccessBatchSize] = '\0';
        const char* const end = batch.data() + length;
        const char* name = batch.data();
        if (!*name) return 1;  // no name: asking again would bring the same batch
        const u16 heading = type == 0 ? IDS_RPT_ACCESS_USERS : IDS_RPT_ACCESS_GROUPS;
        if (!ReportWriteParagraph(writer, writer->text(heading), 10, kReportBold)) return 0;
        for (; name < end && *name; name += std::strlen(name) + 1) {
            if (!ReportWriteParagraph(writer, (std::string("\t") + name).c_str(), 10, 0)) return 0;
            after = name;
        }
    }
    return 1;
}

}  // namespace

void ReportSectionAccess(ReportWriter* writer) {
    if (ReportAccessList(writer, 0, kFullRights)) ReportAccessList(writer, 1, kFullRights);
    ReportEndSection();
}
