// The proxy target record and the server: reading a target's properties,
// writing them back by rename (with the notice to the Configuration page),
// creating a target with its defaults and deleting one.
#include <cstring>

#include "common/record_store.h"
#include "configuration/config_notices.h"
#include "model/secret_win32.h"
#include "proxy/proxy.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/dbsave.h"
#include "ui/msgbox.h"
#include "ui/waitcursor.h"

ProxyRecord gProxyRecord;
ProxyRecord gProxySavedRecord;
bool gProxyListFlagChanged;

namespace {

u16 ReadLocked(ProxyRecord* r) {
    const RecordRead reads[] = {
        {"SharedSecret", &r->sharedSecret, sizeof r->sharedSecret},
        {"AcctSharedSecret", &r->acctSharedSecret, sizeof r->acctSharedSecret},
        {"IPAddress", &r->ipAddress, sizeof r->ipAddress},
        {"Retry-Count", &r->retryCount, sizeof r->retryCount},
        {"Retry-Milliseconds", &r->retryMilliseconds, sizeof r->retryMilliseconds},
        {"Proxy-Acct-Flags", &r->proxyAcctFlags, sizeof r->proxyAcctFlags},
        {"UseAsAuthMethod-Flag", &r->useAsAuthMethodFlag, sizeof r->useAsAuthMethodFlag},
    };
    return RecordReadLocked(kProxyClass, r->name, reads, sizeof reads / sizeof reads[0]);
}


u16 WriteU32(const char* className, const char* object, const char* property, u32 value) {
    return DbSetProperty(className, object, property, &value, sizeof value);
}

u16 WriteProperties(const char* className, const char* scratch, const ProxyRecord& r) {
    u16 status = RecordWriteSecrets(className, scratch, &r.sharedSecret, &r.acctSharedSecret);
    if (status) return status;
    if (r.ipAddress) {
        status = WriteU32(className, scratch, "IPAddress", r.ipAddress);
        if (status) return status;
    }
    const struct {
        const char* property;
        u32 value;
    } fixed[] = {{"Retry-Count", r.retryCount},
                 {"Retry-Milliseconds", r.retryMilliseconds},
                 {"Proxy-Acct-Flags", r.proxyAcctFlags},
                 {"UseAsAuthMethod-Flag", r.useAsAuthMethodFlag}};
    for (const auto& f : fixed) {
        status = WriteU32(className, scratch, f.property, f.value);
        if (status) return status;
    }
    return 0;
}

u16 WriteScratch(const char* className, const char* scratch, void* context) {
    const ProxyRecord& r = *static_cast<const ProxyRecord*>(context);
    const u16 status = WriteProperties(className, scratch, r);
    if (status) {
        // Half written: nothing of it may reach the target.
        DbDelete(className, scratch, nullptr, nullptr);
        return status;
    }
    if (gProxyListFlagChanged) {
        if (r.useAsAuthMethodFlag == 1)
            ConfigProxyMethodAdded(r.name);
        else
            ConfigProxyMethodRemoved(r.name);
    }
    return 0;
}

// The defaults of a new target, in this order.
u16 WriteDefaults(const char* name) {
    const struct {
        const char* property;
        u32 value;
    } defaults[] = {{"Retry-Count", kProxyDefaultRetries},
                    {"Retry-Milliseconds", kProxyDefaultRetryMs},
                    {"Proxy-Acct-Flags", kProxyDefaultAcctFlags},
                    {"UseAsAuthMethod-Flag", 0}};
    for (const auto& d : defaults) {
        const u16 status = WriteU32(kProxyClass, name, d.property, d.value);
        if (status) return status;
    }
    return 0;
}

void ShowSaveError(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status); }

}  // namespace

void ProxyResetRecord(ProxyRecord* record) {
    RecordWipeButName(record, sizeof *record, record->name, sizeof record->name);
    record->proxyAcctFlags = kProxyDefaultAcctFlags;
    record->retryCount = kProxyDefaultRetries;
    record->retryMilliseconds = kProxyDefaultRetryMs;
}

u16 ProxyLoad() {
    const u16 status = ReadLocked(&gProxyRecord);
    if (status)
        ProxyResetRecord(&gProxyRecord);
    else if (gProxyRecord.proxyAcctFlags == 0)
        gProxyRecord.proxyAcctFlags = kProxyDefaultAcctFlags;
    // Reset and Save never carry the target shown before.
    gProxySavedRecord = gProxyRecord;
    return status;
}

u16 ProxyWrite() {
    const u16 status = DbSaveByRename(kProxyClass, gProxyRecord.name, WriteScratch, &gProxyRecord, 0);
    // Cleared only once the rename made the change the server's.
    if (status == 0) gProxyListFlagChanged = false;
    return status;
}

u16 ProxyCreate(HWND page) {
    if (gProxyRecord.name[0] == '\0') return 0;
    UiBeginWaitCursor();
    char name[sizeof gProxyRecord.name];
    std::memcpy(name, gProxyRecord.name, sizeof name);
    u16 status = DbCreate(kProxyClass, name, nullptr, nullptr);
    // A listed name stands for an object: unlisted once there is none.
    bool exists = status == 0;
    if (status == 0) {
        status = WriteDefaults(name);
        if (status && DbDelete(kProxyClass, name, nullptr, nullptr) == 0) exists = false;
    }
    if (status) {
        ProxyResetRecord(&gProxyRecord);
        ShowSaveError(status);
        if (!exists) ProxyUnlist(page, name);
    }
    return status;
}

u16 ProxyDelete() {
    if (gProxyRecord.name[0] == '\0') return 0;
    UiBeginWaitCursor();
    const u16 status = DbDelete(kProxyClass, gProxyRecord.name, nullptr, nullptr);
    if (status) {
        ProxyResetRecord(&gProxyRecord);
        ShowSaveError(status);
        return status;
    }
    if (gProxyRecord.useAsAuthMethodFlag == 1) ConfigProxyMethodRemoved(gProxyRecord.name);
    return 0;
}
