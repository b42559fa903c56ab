// The address pools section: every IP pool, then every IPX pool, with its
// description and ranges, each read through a pool store of its own.
#include <cstring>

#include "base/convert.h"
#include "model/poolstore.h"
#include "report/report_format.h"
#include "report/report_sections.h"
#include "resource.h"

namespace {

// Writes the pools of both kinds through one shared path, differing only in the heading and in how
// a range's start is shown. WriteClass gets the names, ReportPoolList selects each pool in the
// context, and the description and ranges are then read for that selection. So PoolSelect has to
// come before the other reads of a pool. A failure travels up as 0 or false and ends the section.
constexpr u32 kBroadcastAddress = 0xFFFFFFFF;

int WriteRanges(ReportWriter* writer, PoolContext* ctx, bool ip) {
    OrderedSet* ranges = nullptr;
    // Ranges that cannot be read count as success: the pool keeps its heading and the next pool
    // follows.
    if (PoolGetRangeSet(ctx, &ranges) != 0) return 1;
    for (void* node = SetGetNext(ranges, nullptr); node; node = SetGetNext(ranges, node)) {
        const PoolRange* range = static_cast<const PoolRange*>(node);
        // Only IP pools pass over this entry; an IPX range starting at the same value would be
        // written.
        if (ip && range->first == kBroadcastAddress) continue;
        char first[16];
        if (ip)
            FormatDottedQuad(range->first, first, sizeof first);
        else
            FormatHex32(range->first, first, sizeof first);
        const std::string text = ReportFormat("%s (%lu)", first, (unsigned long)range->count);
        if (!ReportWriteEscaped(writer, IDS_RPT_POOL_RANGE, text)) return 0;
    }
    return 1;
}

// 1 when every pool was written, 0 when one could not be selected or a
// write failed.
int ReportPoolList(ReportWriter* writer, PoolContext* ctx, OrderedSet* names, const char* className) {
    const bool ip = std::strcmp(className, kIpPoolClass) == 0;
    for (void* node = SetGetNext(names, nullptr); node; node = SetGetNext(names, node)) {
        const char* name = static_cast<const char*>(node);
        if (PoolSelect(ctx, name) != 0) return 0;
        if (!ReportWriteEscaped(writer, ip ? IDS_RPT_IP_POOL : IDS_RPT_IPX_POOL, name)) return 0;
        char description[266];
        u16 length = sizeof description;
        // An unreadable description just leaves its line out, while a failed write ends the list.
        if (PoolGetDescription(ctx, description, &length) == 0 &&
            !ReportWriteEscaped(writer, IDS_RPT_POOL_DESC, description))
            return 0;
        if (!WriteRanges(writer, ctx, ip)) return 0;
    }
    return 1;
}

// false when the section ends here.
bool WriteClass(ReportWriter* writer, PoolContext* ctx, const char* className) {
    OrderedSet* names = nullptr;
    const u16 status = PoolGetNameSet(ctx, &names);
    if (status != 0) {
        ReportShowError(status);
        return false;
    }
    if (!ReportPoolList(writer, ctx, names, className)) {
        // ReportPoolList gives only success or failure, so there is no status to show and 0 is
        // passed.
        ReportShowError(0);
        return false;
    }
    return true;
}

}  // namespace

void ReportSectionPools(ReportWriter* writer) {
    PoolContext* ipContext = PoolCreateIpContext();
    PoolContext* ipxContext = PoolCreateIpxContext();
    // Both contexts must exist before anything is written, and the IPX pools are reached only when
    // the IP pools went through.
    if (ipContext && ipxContext && WriteClass(writer, ipContext, kIpPoolClass))
        WriteClass(writer, ipxContext, kIpxPoolClass);
    PoolDestroyContext(ipContext);
    PoolDestroyContext(ipxContext);
    ReportEndSection();
}
