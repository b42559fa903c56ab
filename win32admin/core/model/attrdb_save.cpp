// AttrSaveLists (see attrdb.h): the bound object's lists written into the
// scratch object of its class inside the edit lock, then renamed onto the
// object unless the caller goes on writing.
#include "base/status.h"
#include "model/attrbind.h"
#include "model/attrdb.h"
#include "model/attrlistio.h"
#include "model/attrproperty.h"
#include "model/storestatus.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "ui/msgbox.h"

namespace {

bool gShowedBox;

u16 WriteIntoScratch(void* context, const char* name, const u8* value, u16 size) {
    const char* className = static_cast<const EditedObject*>(context)->className;
    return DbSetProperty(className, kScratchObjectName, name, value, size);
}

// The scratch object filled with the lists; on failure it is deleted again.
u16 FillScratch(EditedObject* object) {
    u8* buffer = static_cast<u8*>(AttrListHeap()->alloc(kAttrPropertyMax));
    if (!buffer) {
        DbDelete(object->className, kScratchObjectName, nullptr, nullptr);
        return kStatusOutOfMemory;
    }
    const u16 status = AttrWriteLists(object, buffer, WriteIntoScratch, object);
    AttrListHeap()->free(buffer);
    if (status) {
        DbDelete(object->className, kScratchObjectName, nullptr, nullptr);
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        gShowedBox = true;
    }
    return status;
}

}  // namespace

bool AttrSaveListsShowedBox() { return gShowedBox; }

u16 AttrSaveLists(int rename, int releaseLock) {
    gShowedBox = false;
    EditedObject* object = gEditedObject;
    if (!object) return kStoreMissingArgument;
    u16 result = SrvAcquireEditLock();
    if (result) return result;
    DbDelete(object->className, kScratchObjectName, nullptr, nullptr);
    result = DbCreate(object->className, kScratchObjectName, nullptr, nullptr);
    if (result == 0) result = FillScratch(object);
    if (result == 0 && rename)
        result = DbRenameObject(object->className, kScratchObjectName, nullptr, object->objectName);
    if (result || releaseLock) SrvReleaseEditLock();
    return result;
}
