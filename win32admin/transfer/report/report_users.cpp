// The users and profiles sections: the users of eight classes (Unix and
// TACACS+ users are not reported) with their profile, and every profile,
// each with its attribute lists.
#include <cstring>

#include "base/globalblock.h"
#include "model/nameset.h"
#include "model/orderedset.h"
#include "report/report_format.h"
#include "report/report_sections.h"
#include "resource.h"
#include "server/dbrequests.h"

namespace {

const char* const kReportedUserClasses[] = {
    "++b-Native-User", "++h-NT-Domain-User", "++i-NT-Domain-Group", "++j-NT-Host-User",
    "++k-NT-Host-Group", "++m-SecurID", "++n-SecurID-Prefix", "++o-SecurID-Suffix",
};

constexpr char kProfileClass[] = "++a-Profile";
// The stored "--User-Profile": u16 count, u16 0, the 6-byte instance header,
// then the profile's name.
constexpr u16 kProfileEntryHeader = 10;
constexpr u16 kProfileReadSize = 256;

// The user's profile lines when a profile is stored; the writes' results
// are not looked at.
void ReportUserProfile(ReportWriter* writer, const char* className, const char* user) {
    char value[kProfileReadSize];
    u16 length = sizeof value;
    if (DbGetProperty(className, user, "--User-Profile", value, &length) != 0) return;
    // A value no longer than its entry header holds no name.
    if (length <= kProfileEntryHeader) return;
    const std::string profile = ReportTextOf(value + kProfileEntryHeader, u32(length - kProfileEntryHeader));
    ReportWriteParagraph(writer, (std::string("\t") + writer->text(IDS_RPT_PROFILE)).c_str(), 10, kReportBold);
    ReportWriteParagraph(writer, ("\t\t" + profile).c_str(), 10, 0);
}

void ReportUserClass(ReportWriter* writer, const char* className) {
    OrderedSet* users = nullptr;
    const u16 status = DbLoadClassNamesLocked(&users, className);
    if (status != 0) {
        ReportShowError(status);
        return;
    }
    const char* shownClass = className + 4;  // "Native-User" of "++b-Native-User"
    for (void* node = SetGetNext(users, nullptr); node; node = SetGetNext(users, node)) {
        const char* user = static_cast<const char*>(node);
        if (!ReportWriteTemplate(writer, IDS_RPT_USER, shownClass, ReportEscapeText(user).c_str())) break;
        ReportUserProfile(writer, className, user);
        ReportAttributeLists(writer, user, className);
    }
    SetFree(users);
}

}  // namespace

void ReportSectionUsers(ReportWriter* writer) {
    for (const char* className : kReportedUserClasses) ReportUserClass(writer, className);
    ReportEndSection();
}

void ReportSectionProfiles(ReportWriter* writer) {
    char* list = nullptr;
    if (ReportLoadObjectNames(kProfileClass, &list)) {
        for (const char* name = list; *name; name += std::strlen(name) + 1) {
            if (!ReportWriteEscaped(writer, IDS_RPT_PROFILE_NAME, name)) break;
            ReportAttributeLists(writer, name, kProfileClass);
        }
        GlobalBlockFree(list);
    }
    ReportEndSection();
}
