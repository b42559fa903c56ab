// The RAS client record and the server: reading a client's properties,
// writing them back by rename, deleting the object, and the master
// dictionary that every change of the clients drops.
#include <cstring>

#include "common/record_store.h"
#include "model/dictload.h"
#include "model/secret_win32.h"
#include "pools/ras_clients.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/dbsave.h"
#include "ui/msgbox.h"
#include "ui/waitcursor.h"

// Holds the client being edited and its saved copy, and carries the record to and from the server.
// Loading fills the current record by name and then copies it to the saved one. Saving hands
// WriteProperties to DbSaveByRename, which has it fill a scratch object. Saving and deleting both
// drop the cached master dictionary.
ClientRecord gRasClient;
ClientRecord gRasSavedClient;

namespace {

u16 ReadLocked(ClientRecord* r) {
    const RecordRead reads[] = {
        {"SharedSecret", &r->sharedSecret, sizeof r->sharedSecret},
        {"AcctSharedSecret", &r->acctSharedSecret, sizeof r->acctSharedSecret},
        {"Product", r->product, sizeof r->product},
        {"IPPoolName", r->ipPoolName, sizeof r->ipPoolName},
        {"IPAddress", &r->ipAddress, sizeof r->ipAddress},
        {"InactivityTimeout", &r->inactivityTimeout, sizeof r->inactivityTimeout},
    };
    // The name is the key of the read and not one of the values read, so it must be set before
    // loading.
    const u16 status = RecordReadLocked(kClientClass, r->name, reads, sizeof reads / sizeof reads[0]);
    if (status) return status;
    // A stored text that fills its field has no NUL of its own.
    r->product[sizeof r->product - 1] = '\0';
    // The last byte is given up to the terminator, so a stored pool name of 256 characters is cut
    // to 255.
    r->ipPoolName[sizeof r->ipPoolName - 1] = '\0';
    return 0;
}


u16 WriteProperties(const char* className, const char* scratch, void* context) {
    const ClientRecord* r = static_cast<const ClientRecord*>(context);
    u16 status = RecordWriteSecrets(className, scratch, &r->sharedSecret, &r->acctSharedSecret);
    if (status) return status;
    // Reached only once both secrets are written, so a failure there keeps the dictionary; it is
    // gone before Product changes.
    RasDropMasterDictionary();
    status = DbSetString(className, scratch, "Product", r->product);
    if (status) return status;
    status = DbSetString(className, scratch, "IPPoolName", r->ipPoolName);
    if (status) return status;
    // Zero means no address, so nothing is sent for it, and the timeout below is treated alike.
    // Product and IPPoolName are sent even when empty.
    if (r->ipAddress) {
        status = DbSetProperty(className, scratch, "IPAddress", &r->ipAddress, sizeof r->ipAddress);
        if (status) return status;
    }
    if (r->inactivityTimeout) {
        status = DbSetProperty(className, scratch, "InactivityTimeout", &r->inactivityTimeout,
                               sizeof r->inactivityTimeout);
    }
    return status;
}

}  // namespace

void RasResetRecord(ClientRecord* record) {
    RecordWipeButName(record, sizeof *record, record->name, sizeof record->name);
}

void RasDropMasterDictionary() { DictFreeTables(&gMasterDictAttrs, &gMasterDictValues); }

u16 RasLoadClient() {
    const u16 status = ReadLocked(&gRasClient);
    if (status) RasResetRecord(&gRasClient);
    // Copying after the reset lets one assignment serve both outcomes; done earlier, it would keep
    // partly read values in the saved record.
    gRasSavedClient = gRasClient;
    return status;
}

u16 RasWriteClient() { return DbSaveByRename(kClientClass, gRasClient.name, WriteProperties, &gRasClient, 0); }

u16 RasDeleteClient() {
    if (gRasClient.name[0] == '\0') return 0;
    UiBeginWaitCursor();
    // Dropped before the request, so even a failed delete makes the next user load the dictionary
    // again.
    RasDropMasterDictionary();
    u16 status = DbDelete(kClientClass, gRasClient.name, nullptr, nullptr);
    if (status) {
        // Only failure resets the record. After a successful delete it still holds the old values,
        // and updating the record and the list is left to the caller.
        RasResetRecord(&gRasClient);
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
    }
    return status;
}
