// The authentication methods of the configuration section when the server
// gives no active list: the stored "Auth-Order", else every method the
// user-class table offers on this server.
#include <vector>

#include "model/userclass.h"
#include "report/report_sections.h"
#include "server/dbrequests.h"
#include "ui/resstrings.h"
#include "wire/connection.h"

namespace {

// u16 count, then at most 18 u16 class codes.
constexpr u16 kAuthOrderReadSize = 38;

const UserClassEntry* FindClass(u16 code) {
    for (const UserClassEntry& entry : UserClassTable)
        if (entry.code == code) return &entry;
    return nullptr;
}

// The stored codes; empty when the read fails or nothing is stored. The
// stored count is kept to the codes that were read.
std::vector<u16> StoredCodes() {
    u8 bytes[kAuthOrderReadSize];
    u16 length = sizeof bytes;
    std::vector<u16> codes;
    if (DbGetProperty("Policy", "Auth-Info", "Auth-Order", bytes, &length) != 0 || length < 2) return codes;
    u16 count = u16(bytes[0] | (bytes[1] << 8));
    const u16 held = u16((length - 2) / 2);
    if (count > held) count = held;
    for (u16 i = 0; i < count; ++i) codes.push_back(u16(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8)));
    return codes;
}

}  // namespace

std::vector<std::string> ReportStoredMethodNames() {
    std::vector<u16> codes = StoredCodes();
    if (codes.empty())
        for (const UserClassEntry& entry : UserClassTable)
            if (UserClassOffered(entry, gPlatformMask, gServerCaps)) codes.push_back(entry.code);
    std::vector<std::string> names;
    for (u16 code : codes) {
        const UserClassEntry* entry = FindClass(code);
        if (entry) names.push_back(ResLoadString(entry->textId));
    }
    return names;
}
