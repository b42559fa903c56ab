// Reading and writing the records of the editor pages that keep no store
// of their own, and resetting one to its name.
#include "common/record_store.h"

#include <cstring>

#include "model/secret_win32.h"
#include "server/dbrequests.h"
#include "server/editlock.h"

namespace {

// Room for any page's name.
constexpr size_t kNameRoom = 256;

}  // namespace

u16 RecordReadLocked(const char* className, const char* object, const RecordRead* reads, size_t count) {
    u16 status = SrvAcquireEditLock();
    if (status) return status;
    for (size_t i = 0; i < count && status == 0; ++i)
        status = DbGetPropertyZeroed(className, object, reads[i].property, reads[i].field, reads[i].size);
    SrvReleaseEditLock();
    return status;
}

u16 RecordWriteSecrets(const char* className, const char* object, const MaskedSecret* shared,
                       const MaskedSecret* acct) {
    u16 status = 0;
    if (SecretIsStored(shared)) {
        status = DbSetProperty(className, object, "SharedSecret", shared, SecretStoredLength());
        if (status) return status;
    }
    if (SecretIsStored(acct)) status = DbSetProperty(className, object, "AcctSharedSecret", acct, SecretStoredLength());
    return status;
}

void RecordWipeButName(void* record, size_t size, char* name, size_t nameSize) {
    char kept[kNameRoom];
    std::memcpy(kept, name, nameSize);
    SecretWipe(record, size);
    std::memcpy(name, kept, nameSize);
    name[nameSize - 1] = '\0';
}
