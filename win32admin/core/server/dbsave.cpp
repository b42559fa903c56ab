// Save by rename (see dbsave.h).
#include "server/dbsave.h"

#include "server/dbrequests.h"
#include "server/editlock.h"

namespace {

// The caller must hold the edit lock. A failed write returns before the rename, so objectName
// keeps its old content and the partly filled scratch object stays behind.
u16 WriteAndRename(const char* className, const char* objectName, DbSaveWriter writer, void* context) {
    const u16 status = writer(className, kScratchObjectName, context);
    if (status) return status;
    return DbRenameObject(className, kScratchObjectName, nullptr, objectName);
}

u16 FillAndRename(const char* className, const char* objectName, DbSaveWriter writer, void* context, u16 flags) {
    // Clears what an earlier failed save left. Without the flag a failure here is dropped, and the
    // create's status decides.
    u16 status = DbDelete(className, kScratchObjectName, nullptr, nullptr);
    if (status && (flags & kDbSaveStopOnScratchDelete)) return status;
    status = DbCreate(className, kScratchObjectName, nullptr, nullptr);
    if (status) return status;
    return WriteAndRename(className, objectName, writer, context);
}

}  // namespace

u16 DbSaveByRename(const char* className, const char* objectName, DbSaveWriter writer, void* context, u16 flags) {
    u16 status = SrvAcquireEditLock();
    if (status) return status;
    // The early returns stay inside FillAndRename, so its failures still reach the release below.
    status = FillAndRename(className, objectName, writer, context, flags);
    SrvReleaseEditLock();
    return status;
}

// Takes no lock itself, and the caller must not release it again afterwards, even on failure.
u16 DbFinishSaveByRename(const char* className, const char* objectName, DbSaveWriter writer, void* context) {
    const u16 status = WriteAndRename(className, objectName, writer, context);
    SrvReleaseEditLock();
    return status;
}
