// What both import passes write (see importengine.h): one instance into a
// property of the scratch object, the entry of a users-file item, and the
// rename that ends an object.
#include <cstring>

#include "import/importengine.h"
#include "model/attrproperty.h"
#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "server/dbrequests.h"

u16 ImportChoice;

namespace {

constexpr u32 kEntryHead = kAttrPropertyHeadSize + kAttrInstanceHeadSize;

u16 Track(ImportJob* job, u16 status) { return job->status = status; }

}  // namespace

u32 ImportEntryFromItem(const ImportItem* item, u8* entry, u16 listFlag) {
    const bool password = std::strcmp(item->name, kUsersFilePasswordProperty) == 0;
    const u32 salt = item->type == kRifMaskedType ? kRifSaltSize : 0;
    u32 bytes = item->length + salt;
    if (bytes > sizeof item->value) bytes = sizeof item->value;
    RifPutU16(entry, 1);
    RifPutU16(entry + 2, 0);
    RifPutU16(entry + 4, item->type);
    RifPutU16(entry + 6, item->length);
    RifPutU16(entry + 8, u16((password ? 0x10 : listFlag) | kAttrFlagInEffect));
    std::memcpy(entry + kEntryHead, item->value, bytes);
    return kEntryHead + bytes;
}

bool ImportAppendInstance(u8* merge, u32* mergeSize, const u8* entry, u32 entrySize) {
    if (*mergeSize < kAttrPropertyHeadSize || *mergeSize > kImportMergeSize || entrySize < kEntryHead) return false;
    const u32 instance = entrySize - kAttrPropertyHeadSize;
    const u16 count = RifU16At(merge);
    if (count == 0xFFFF || *mergeSize + instance > kImportMergeSize) return false;
    std::memcpy(merge + *mergeSize, entry + kAttrPropertyHeadSize, instance);
    RifPutU16(merge, count + 1u);
    *mergeSize += instance;
    return true;
}

bool ImportWriteInstance(ImportJob* job, const char* property, const u8* entry, u32 entrySize,
                         ImportWriteFailed failed) {
    const ImportTarget* t = job->target;
    u16 exists = 0;
    if (Track(job, t->count(t->context, job->className, kScratchObjectName, property, &exists)) != 0) {
        failed(job, property, kImportWriteCount);
        return false;
    }
    if (exists == 0) {
        if (Track(job, t->setProperty(t->context, job->className, kScratchObjectName, property, entry,
                                      u16(entrySize))) == 0)
            return true;
        failed(job, property, kImportWriteSet);
        return false;
    }
    u8* merge = job->work + kImportMergeOffset;
    u16 length = u16(kImportMergeSize);
    if (Track(job, t->getProperty(t->context, job->className, kScratchObjectName, property, merge, &length)) != 0 ||
        length < kAttrPropertyHeadSize) {
        failed(job, property, kImportWriteGet);
        return false;
    }
    u32 size = length;
    if (!ImportAppendInstance(merge, &size, entry, entrySize)) {
        failed(job, property, kImportWriteTooLarge);
        return false;
    }
    if (Track(job, t->setProperty(t->context, job->className, kScratchObjectName, property, merge, u16(size))) == 0)
        return true;
    failed(job, property, kImportWriteSet);
    return false;
}

u16 ImportFinishObject(ImportJob* job) {
    const ImportTarget* t = job->target;
    u16 status = 0;
    if (std::strcmp(job->className, kRifAccessClass) != 0) {
        status = Track(job, t->rename(t->context, job->className, kScratchObjectName, job->objectName));
        if (status != 0)
            ImportLogError("DataBase Error: Unable to rename property in Database - Line No. %lu  Class =  '%s' "
                           "Object = '%s'\r\n",
                           (unsigned long)job->line, job->classText, job->objectName);
    }
    t->unlock(t->context);
    job->objectOpen = false;
    return status;
}
