// The configuration section: days to keep log files, the reject messages,
// tunnel-name parsing and the authentication methods in their order.
#include <string>
#include <vector>

#include "report/report_format.h"
#include "report/report_sections.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/services.h"
#include "ui/resstrings.h"

namespace {

constexpr char kPolicyClass[] = "Policy";
constexpr u32 kDefaultLogDays = 365;
constexpr u16 kMessageReadSize = 1025;
constexpr u32 kMessageTextMax = 1024;
constexpr u16 kDelimiterReadSize = 63;

struct RejectMessage {
    const char* object;
    u16 templateId;
};
const RejectMessage kRejectMessages[] = {
    {.object = "Default-Reject-Msg", .templateId = IDS_RPT_MSG_DEFAULT},
    {.object = "Unknown-User-Msg", .templateId = IDS_RPT_MSG_UNKNOWN_USER},
    {.object = "Lists-Mismatch-Msg", .templateId = IDS_RPT_MSG_MISMATCH},
    {.object = "Invalid-List-Msg", .templateId = IDS_RPT_MSG_INVALID_LIST},
};

// A 4-byte policy value; fallback when the read fails or gives another length.
u32 ReadPolicyU32(const char* object, const char* property, u32 fallback) {
    u8 bytes[4];
    u16 length = sizeof bytes;
    if (DbGetProperty(kPolicyClass, object, property, bytes, &length) != 0 || length != sizeof bytes) return fallback;
    return ReportStoredU32(bytes);
}

// 0 when the section ends (a failed read, shown, or a failed write).
int WriteRejectMessages(ReportWriter* writer) {
    std::vector<char> text(kMessageReadSize);
    for (const RejectMessage& m : kRejectMessages) {
        u16 length = kMessageReadSize;
        const u16 status = DbGetProperty("Messages", m.object, "Message-Text", text.data(), &length);
        // The Configuration page deletes the object of a message it clears:
        // no object is no message, as on that page.
        if (status == kDbStatusRecordNotFound) continue;
        if (status != 0) {
            ReportShowError(status);
            return 0;
        }
        const std::string message = ReportTextOf(text.data(), length < kMessageTextMax ? length : kMessageTextMax);
        if (!message.empty() && !ReportWriteEscaped(writer, m.templateId, message)) return 0;
    }
    return 1;
}

int WriteTunnelSupport(ReportWriter* writer) {
    const u32 type = ReadPolicyU32("Tunnel-Info", "Tunnel-Type", 0);
    const u16 templateId = type == 1 ? IDS_RPT_TUNNEL_PREFIX : type == 2 ? IDS_RPT_TUNNEL_SUFFIX : IDS_RPT_TUNNEL_NONE;
    if (!ReportWriteTemplate(writer, templateId)) return 0;
    if (type != 1 && type != 2) return 1;
    char delimiter[kDelimiterReadSize + 1];
    u16 length = kDelimiterReadSize;
    std::string text = "@";
    if (DbGetProperty(kPolicyClass, "Tunnel-Info", "Tunnel-Delimiter", delimiter, &length) == 0 && length >= 2)
        text = ReportTextOf(delimiter, length < kDelimiterReadSize ? length : kDelimiterReadSize);
    return ReportWriteEscaped(writer, IDS_RPT_TUNNEL_DELIMITER, text);
}

// The method names in order, as the configuration defines them.
std::vector<std::string> MethodNames();

int WriteMethods(ReportWriter* writer) {
    if (!ReportWriteParagraph(writer, writer->text(IDS_RTF_PAR), 0, 0)) return 0;
    if (!ReportWriteParagraph(writer, writer->text(IDS_RPT_AUTH_METHODS), 10, kReportBold)) return 0;
    for (const std::string& name : MethodNames())
        if (!ReportWriteParagraph(writer, ("\t" + name).c_str(), 10, 0)) return 0;
    return 1;
}

// The active list from the server; empty when it is refused or empty.
std::vector<std::string> ActiveMethodNames() {
    std::vector<std::string> names;
    const u8* data = nullptr;
    u16 length = 0;
    if (SrvGetActiveAuthMethods(&data, &length) != 0 || !data) return names;
    const char* p = reinterpret_cast<const char*>(data);
    const char* const end = p + length;
    while (p < end && *p) {
        const std::string name = ReportTextOf(p, u32(end - p));
        names.push_back(name);
        p += name.size() + 1;
    }
    return names;
}

std::vector<std::string> MethodNames() {
    std::vector<std::string> names = ActiveMethodNames();
    if (!names.empty()) return names;
    return ReportStoredMethodNames();
}

}  // namespace

void ReportSectionConfiguration(ReportWriter* writer) {
    const u32 days = ReadPolicyU32("Log-Info", "Log-Max-Days", kDefaultLogDays);
    if (ReportWriteTemplate(writer, IDS_RPT_LOG_DAYS, (unsigned long)days) && WriteRejectMessages(writer) &&
        WriteTunnelSupport(writer))
        WriteMethods(writer);
    ReportEndSection();
}
