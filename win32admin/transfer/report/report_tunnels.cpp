// The tunnels section: each tunnel's description, usage limit, called-
// station ids and attribute lists, read through a tunnel store of its own.
#include <string>
#include <vector>

#include "model/tunnelstore.h"
#include "report/report_format.h"
#include "report/report_sections.h"
#include "resource.h"
#include "ui/resstrings.h"

namespace {

constexpr char kTunnelClass[] = "++p-Tunnel";

// A tunnel without a limit (-1) reads "none"; every other value, 0 among
// them, is the number, as the Tunnels page shows it.
std::string LimitText(i32 limit) {
    if (limit == kTunnelNoLimit) return ResLoadString(IDS_LIMIT_NONE);
    return ReportFormat("%lu", (unsigned long)u32(limit));
}

// 0 when a write failed (the section ends).
int WriteTunnel(ReportWriter* writer, TunnelContext* ctx, const char* name) {
    if (!ReportWriteEscaped(writer, IDS_RPT_TUNNEL, name)) return 0;
    char description[266];
    u16 length = sizeof description;
    if (TunnelGetDescription(ctx, description, &length) == 0 &&
        !ReportWriteEscaped(writer, IDS_RPT_TUNNEL_DESC, description))
        return 0;
    i32 limit = kTunnelNoLimit;
    if (TunnelGetUsageLimit(ctx, &limit) == 0 && !ReportWriteEscaped(writer, IDS_RPT_TUNNEL_LIMIT, LimitText(limit)))
        return 0;
    if (!ReportWriteParagraph(writer, writer->text(IDS_RPT_TUNNEL_DNIS), 10, kReportBold)) return 0;
    std::vector<char> id(kTunnelDnisSize);
    for (u32 index = 0;; ++index) {
        u16 size = u16(id.size() - 1);
        if (TunnelGetDnis(ctx, index, id.data(), &size) != 0 || size == 0) break;
        if (!ReportWriteParagraph(writer, (std::string("\t\t") + id.data()).c_str(), 10, 0)) return 0;
    }
    ReportAttributeLists(writer, name, kTunnelClass);
    return 1;
}

}  // namespace

void ReportSectionTunnels(ReportWriter* writer) {
    TunnelContext* ctx = TunnelCreateContext();
    if (!ctx) {
        ReportShowError(0);
        ReportEndSection();
        return;
    }
    OrderedSet* names = nullptr;
    const u16 status = TunnelGetNameSet(ctx, &names);
    if (status != 0) {
        TunnelDestroyContext(ctx);
        ReportShowError(status);
        ReportEndSection();
        return;
    }
    for (void* node = SetGetNext(names, nullptr); node; node = SetGetNext(names, node)) {
        const char* name = static_cast<const char*>(node);
        if (TunnelSelect(ctx, name) != 0) continue;
        if (!WriteTunnel(writer, ctx, name)) break;
    }
    TunnelDestroyContext(ctx);
    ReportEndSection();
}
