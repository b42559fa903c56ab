// The sections of an export: the selected objects of each class in the
// fixed order, the whole "Messages" and "Policy" classes and the Access
// section (see exportengine.h).
#include <cstdio>
#include <cstring>

#include "export/exportengine.h"
#include "model/namelist.h"
#include "model/typedlist.h"
#include "resource.h"
#include "rif/rifforms.h"
#include "server/dbrequests.h"
#include "shared/transferlog.h"

namespace {

constexpr u16 kFullRights = 2;
constexpr u32 kAccessListSize = 0x8000;
constexpr u32 kAccountNameSize = 1024;

void Show(ExportJob* job, const char* name) {
    job->progress->showName(job->progress->context, name, job->objects);
    job->progress->pump(job->progress->context);
}

// The existence test of one object before it is exported: true to export.
bool StillThere(ExportJob* job, const char* className, const char* object) {
    u16 count = 0;
    if (job->source->count(job->source->context, className, object, &count) == 0) return count != 0;
    TransferLogPrintf(kTransferLogExport, 0, "DataBase Error: Unable to process Class - Class = '%s' Object = '%s'\n",
                      className, object);
    ++gExportErrorCount;
    return false;
}

void ExportObjectCounted(ExportJob* job, const char* className, const char* object) {
    if (ExportObject(job, className, object) == 0) ++job->objects;
}

// The accounts of one access type, list after list while the server has
// more. One count per list request and one per name, written or not; a
// name holding CR or LF would read back as two lines, one holding Ctrl-Z
// would end the import's text read, and such a name is logged.
void ExportAccessType(ExportJob* job, const AccessType& type) {
    char title[64];
    std::snprintf(title, sizeof title, "Access (%s)", type.name);
    Show(job, title);
    char* list = reinterpret_cast<char*>(job->buffer);
    char after[kAccountNameSize] = "";
    for (;;) {
        u16 length = u16(kAccessListSize);
        u16 more = 0;
        if (job->source->listAccess(job->source->context, type.code, kFullRights, list, &length, after, &more)) {
            TransferLogPrintf(kTransferLogExport, 0, "Error: Unable to List Access Rights\n");
            ++gExportErrorCount;
            return;
        }
        ++job->objects;
        list[length < kAccessListSize ? length : kAccessListSize] = '\0';
        const char* last = nullptr;
        for (const char* p = list; p < list + length && *p; p += std::strlen(p) + 1) {
            ++job->objects;
            last = p;
            if (RifTextNeedsHex(reinterpret_cast<const u8*>(p), u32(std::strlen(p)))) {
                TransferLogPrintf(kTransferLogExport, 0,
                                  "Error: Account name cannot be exported - Access Type = '%s' User = '%s'\n",
                                  type.name, p);
                ++gExportErrorCount;
                continue;
            }
            const u16 status = RifWritePropertyLine(job->out, type.name, reinterpret_cast<const u8*>(p),
                                                    u32(std::strlen(p)) + 1, 2, 1);
            ExportCheckWrite(status, kRifAccessClass, type.name, p);
        }
        if (!more) return;
        // A server that says "more" must move on, or the list never ends.
        if (!last || std::strlen(last) >= sizeof after || std::strcmp(last, after) == 0) {
            TransferLogPrintf(kTransferLogExport, 0, "Error: Unable to List Access Rights\n");
            ++gExportErrorCount;
            return;
        }
        std::strcpy(after, last);
    }
}

}  // namespace

u16 ExportSelectedObjects(ExportJob* job, const char* selected, const char* className) {
    bool classLine = false;
    for (const char* text = selected; text && *text; text += std::strlen(text) + 1) {
        char name[kRifLineMax + 3];
        const size_t length = std::strlen(text);
        if (length >= sizeof name) {
            TransferLogPrintf(kTransferLogExport, 0, "Error: Object name cannot be exported - Class = '%s' Object = '%.64s'\n",
                              className, text);
            ++gExportErrorCount;
            continue;
        }
        std::memcpy(name, text, length + 1);
        if (length >= 2 && name[length - 2] == '\t') {
            if (!RifLetterMatchesClass(className, name[length - 1])) continue;
            name[length - 2] = '\0';
        }
        Show(job, name);
        if (!StillThere(job, className, name)) continue;
        if (!classLine) {
            if (u16 status = RifWriteLine(job->out, 0, RifClassHeaderName(className))) return status;
            classLine = true;
        }
        ExportObjectCounted(job, className, name);
    }
    return 0;
}

u16 ExportWholeClass(ExportJob* job, const char* className) {
    char* names = nullptr;
    if (u16 status = job->source->loadNames(job->source->context, className, nullptr, &names)) {
        TransferLogPrintf(kTransferLogExport, 0, "DataBase Error: Unable to export Class %s\n", className);
        ++gExportErrorCount;
        return status;
    }
    NameListRemove(names, kScratchObjectName);
    u16 status = 0;
    if (names && *names) {
        status = RifWriteLine(job->out, 0, RifClassHeaderName(className));
        if (status == 0) {
            Show(job, className);
            for (const char* p = names; *p; p += std::strlen(p) + 1)
                if (StillThere(job, className, p)) ExportObjectCounted(job, className, p);
        }
    }
    job->source->freeNames(job->source->context, names);
    return status;
}

u16 ExportAccessRights(ExportJob* job) {
    if (u16 status = RifWriteLine(job->out, 0, kRifAccessClass)) return status;
    for (const AccessType& type : AccessTypeTable) ExportAccessType(job, type);
    return 0;
}

u16 ExportOtherData(ExportJob* job, const char* selected) {
    for (const char* item = selected; item && *item; item += std::strlen(item) + 1) {
        if (std::strcmp(item, "Messages") == 0) ExportWholeClass(job, kRifMessagesClass);
        else if (std::strcmp(item, "Access") == 0) ExportAccessRights(job);
        else if (std::strcmp(item, "Configuration") == 0) ExportWholeClass(job, kRifPolicyClass);
    }
    return 0;
}

void ExportWriteSections(ExportJob* job, const ExportSelection* selection) {
    auto section = [job](u16 titleId) { job->progress->setSection(job->progress->context, titleId); };
    section(IDS_EXPORTING_CLIENTS);
    ExportSelectedObjects(job, selection->clients, kRifClientClass);
    section(IDS_EXPORTING_USERS);
    for (const TypedNameLetter* row = TypedNameUserLetters; row->className; ++row)
        ExportSelectedObjects(job, selection->users, row->className);
    section(IDS_EXPORTING_PROFILES);
    ExportSelectedObjects(job, selection->profiles, kRifProfileClass);
    section(IDS_EXPORTING_PROXIES);
    ExportSelectedObjects(job, selection->proxies, kRifProxyClass);
    section(IDS_EXPORTING_TUNNELS);
    ExportSelectedObjects(job, selection->tunnels, kRifTunnelClass);
    section(IDS_EXPORTING_OTHER_DATA);
    ExportOtherData(job, selection->otherData);
    section(IDS_EXPORTING_POOLS);
    ExportSelectedObjects(job, selection->pools, kRifIpPoolClass);
    ExportSelectedObjects(job, selection->pools, kRifIpxPoolClass);
}
