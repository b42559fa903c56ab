// Edit-lock results (see lockresult.h).
#include "server/lockresult.h"

#include "base/status.h"
#include "wire/msgcodec.h"

u16 LockResultStatus(u16 op, bool requestOk, const u8* result) {
    // result is not read after a failed request, so here it may be null.
    if (!requestOk) return kStatusUnableToExecute;
    if (op == kLockOpAcquire) {
        if (result == nullptr) return 0;
        u16 v = MsgGetU16(result);
        if (v == 1) return 0;
        if (v == 2) return kStatusLockTimeout;
        // An acquire result of 7 thus gives 0x68, where a release would hand the 7 back.
        return kStatusUnableToExecute;
    }
    if (result == nullptr) return kStatusUnableToExecute;
    u16 v = MsgGetU16(result);
    if (v == 3) return 0;
    if (v == 4 || v == 6) return kStatusUnableToExecute;
    return v;
}
