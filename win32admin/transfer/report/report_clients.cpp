// The RAS clients and proxies sections: each object's name, address and
// make/model, or a proxy's retries and accounting. Secrets, time-outs and
// pool names are not reported.
#include <cstring>

#include "base/globalblock.h"
#include "report/report_format.h"
#include "report/report_sections.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "ui/resstrings.h"

namespace {

constexpr char kClientClass[] = "Client";
constexpr char kProxyClass[] = "++l-Proxy";

// 0 when the read failed (which ends the section), else 1; *value is 0 for
// an absent property.
int ReadU32(const char* className, const char* name, const char* property, u32* value) {
    u8 bytes[4];
    if (DbGetPropertyZeroed(className, name, property, bytes, sizeof bytes) != 0) return 0;
    *value = ReportStoredU32(bytes);
    return 1;
}

// The address line when the stored address is not 0; 0 when the read or
// the write failed.
int WriteAddress(ReportWriter* writer, const char* className, const char* name, u16 templateId) {
    u32 address = 0;
    if (!ReadU32(className, name, "IPAddress", &address)) return 0;
    return address == 0 || ReportWriteEscaped(writer, templateId, ReportStoredAddressText(address));
}

int WriteClient(ReportWriter* writer, const char* name) {
    if (!ReportWriteEscaped(writer, IDS_RPT_CLIENT, name)) return 0;
    if (!WriteAddress(writer, kClientClass, name, IDS_RPT_CLIENT_IP)) return 0;
    char product[33];  // a 32-byte product may fill its field without a NUL
    if (DbGetPropertyZeroed(kClientClass, name, "Product", product, 32) != 0) return 0;
    product[32] = '\0';
    return !product[0] || ReportWriteEscaped(writer, IDS_RPT_CLIENT_PRODUCT, product);
}

u16 ProxyAccountingText(u32 flags) {
    if ((flags & 3) == 3) return IDS_RPT_FORWARD_AND_RECORD;
    if (flags & 2) return IDS_RPT_RECORD_LOCALLY;
    return IDS_RPT_FORWARD;
}

int WriteProxy(ReportWriter* writer, const char* name) {
    if (!ReportWriteEscaped(writer, IDS_RPT_PROXY, name)) return 0;
    if (!WriteAddress(writer, kProxyClass, name, IDS_RPT_PROXY_IP)) return 0;
    u32 flags = 0, retries = 0, milliseconds = 0;
    if (!ReadU32(kProxyClass, name, "Proxy-Acct-Flags", &flags)) return 0;
    if (!ReadU32(kProxyClass, name, "Retry-Count", &retries)) return 0;
    if (!ReportWriteTemplate(writer, IDS_RPT_PROXY_RETRIES, (unsigned long)retries)) return 0;
    if (!ReadU32(kProxyClass, name, "Retry-Milliseconds", &milliseconds)) return 0;
    if (!ReportWriteTemplate(writer, IDS_RPT_PROXY_RETRY_MS, (unsigned long)milliseconds)) return 0;
    return ReportWriteEscaped(writer, IDS_RPT_PROXY_ACCOUNTING, ResLoadString(ProxyAccountingText(flags)));
}

void WriteObjects(ReportWriter* writer, const char* className, int (*writeOne)(ReportWriter*, const char*)) {
    char* list = nullptr;
    if (ReportLoadObjectNames(className, &list)) {
        for (const char* name = list; *name; name += std::strlen(name) + 1)
            if (!writeOne(writer, name)) break;
        GlobalBlockFree(list);
    }
    ReportEndSection();
}

}  // namespace

void ReportSectionRasClients(ReportWriter* writer) { WriteObjects(writer, kClientClass, WriteClient); }

void ReportSectionProxies(ReportWriter* writer) { WriteObjects(writer, kProxyClass, WriteProxy); }
