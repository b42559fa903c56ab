// The server's edit lock (see editlock.h).
#include "server/editlock.h"

#include "wire/apicall.h"
#include "wire/serviceids.h"

// A return of 0 says only that the server answered. The lock may still have been refused, as with
// result 2 after a timeout, and LockResultStatus makes that distinction.
u16 SrvLockRequest(u16 op, u16 named, const char* name, const u8** result, u32 waitMs) {
    ApiCall call;
    ApiBegin(&call, SvcLock, op);
    MsgAddU16(&call.request, 2, named);
    MsgAddU32(&call.request, 4, waitMs);
    // The plain lock sends no field 5, so its callers may pass a null name.
    if (named) MsgAddString(&call.request, 5, name);
    u16 tag = 0, length = 0;
    const u8* data = nullptr;
    u16 status = ApiExchangeFirstField(&call, &tag, &data, &length);
    if (status) return status;
    *result = (tag == 3 && length >= 2) ? data : nullptr;
    return 0;
}

namespace {

u16 LockCall(u16 op, u16 named, const char* name) {
    const u8* result = nullptr;
    // On failure result stays null and LockResultStatus does not look at it; transport errors and
    // header statuses alike come out as 0x68.
    u16 status = SrvLockRequest(op, named, name, &result, kEditLockWaitMs);
    return LockResultStatus(op, status == 0, result);
}

}  // namespace

u16 SrvAcquireEditLock() { return LockCall(kLockOpAcquire, 0, nullptr); }
u16 SrvReleaseEditLock() { return LockCall(kLockOpRelease, 0, nullptr); }
u16 SrvAcquireHostLock(const char* hostName) { return LockCall(kLockOpAcquire, 1, hostName); }
u16 SrvReleaseHostLock(const char* hostName) { return LockCall(kLockOpRelease, 1, hostName); }
