// Pieces the report's section bodies share (see report_sections.h).
#include <cstring>

#include "base/globalblock.h"
#include "report/report_format.h"
#include "report/report_sections.h"
#include "report/report_write.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "ui/msgbox.h"

void ReportShowError(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status); }

void ReportEndSection() { SetCursor(gReportPrevCursor); }

bool ReportLoadObjectNames(const char* className, char** list) {
    *list = nullptr;
    u16 status = SrvAcquireEditLock();
    if (status == 0) {
        status = DbLoadNameList(list, className, nullptr, nullptr);
        SrvReleaseEditLock();
    }
    if (status != 0) {
        ReportShowError(status);
        return false;
    }
    return true;
}

int ReportWriteEscaped(ReportWriter* writer, u16 templateId, const std::string& text) {
    return ReportWriteTemplate(writer, templateId, ReportEscapeText(text).c_str());
}

std::string ReportTextOf(const char* bytes, u32 length) {
    const void* nul = std::memchr(bytes, '\0', length);
    return std::string(bytes, nul ? size_t(static_cast<const char*>(nul) - bytes) : length);
}

u32 ReportStoredU32(const u8* bytes) {
    return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

std::string ReportStoredAddressText(u32 address) {
    return ReportFormat("%lu.%lu.%lu.%lu", (unsigned long)(address & 0xFF), (unsigned long)((address >> 8) & 0xFF),
                        (unsigned long)((address >> 16) & 0xFF), (unsigned long)(address >> 24));
}
