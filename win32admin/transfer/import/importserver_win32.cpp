// The server as the import writes to it (see import.h): the configuration
// database, the edit lock, the administrators and the master dictionary.
#include "import/import.h"
#include "model/dictload.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "server/services.h"

namespace {

u16 Count(void*, const char* className, const char* object, const char* property, u16* count) {
    return DbCount(className, object, property, nullptr, count);
}

u16 Create(void*, const char* className, const char* object) { return DbCreate(className, object, nullptr, nullptr); }

u16 Remove(void*, const char* className, const char* object) { return DbDelete(className, object, nullptr, nullptr); }

u16 GetProperty(void*, const char* className, const char* object, const char* property, void* buffer, u16* length) {
    return DbGetProperty(className, object, property, buffer, length);
}

u16 SetProperty(void*, const char* className, const char* object, const char* property, const void* data,
                u16 length) {
    return DbSetProperty(className, object, property, data, length);
}

u16 Rename(void*, const char* className, const char* object, const char* newName) {
    return DbRenameObject(className, object, nullptr, newName);
}

u16 Lock(void*) { return SrvAcquireEditLock(); }
u16 Unlock(void*) { return SrvReleaseEditLock(); }

u16 Grant(void*, const char* account, u16 type, u16 level) { return SrvSetAccessRights(account, type, level); }

void Reload(void* owner, const DictAttrTable** attrs, const DictValueTable** values) {
    DictLoad(static_cast<HWND>(owner), nullptr, &gMasterDictAttrs, &gMasterDictValues);
    *attrs = gMasterDictAttrs;
    *values = gMasterDictValues;
}

}  // namespace

ImportTarget ImportServerTarget(HWND owner) {
    return {owner, Count, Create, Remove, GetProperty, SetProperty, Rename, Lock, Unlock, Grant, Reload};
}
