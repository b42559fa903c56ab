// Requests of the current-users service (see sessions.h).
#include "server/sessions.h"

#include "base/globalblock.h"
#include "wire/apicall.h"
#include "wire/serviceids.h"

// Sends a list or delete request for sessions and, for a list, returns the parsed batch. Both
// wrappers go through this worker, which clears the outputs first so that a transport failure
// leaves them empty. A returned batch belongs to the caller, who frees it with SrvFreeSessions.
u16 SrvSessionRequest(u16 op, const SessionRecord* record, SessionRecord** records, u16* count) {
    SessionRecord* batch = nullptr;
    u16 n = 0;
    if (records) *records = nullptr;
    if (count) *count = 0;
    ApiCall call;
    ApiBegin(&call, SvcSessions, op);
    MsgBuffer* m = &call.request;
    // When listing, the record marks where to continue; when deleting, it is the one to remove.
    if (record) {
        MsgAddString(m, 5, record->clientName);
        MsgAddString(m, 6, record->userName);
        MsgAddString(m, 7, record->extraId);
        MsgAddString(m, 8, record->sessionId);
        MsgAddString(m, 10, record->portText);
        MsgAddString(m, 11, record->portType);
        MsgAddByte(m, 4, 0);
    }
    if (op == 1) MsgAddU16(m, 2, kSessionBatchMax);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    if (op != 1) {
        ApiWalkReply(&call, &status, true, [](u16, const u8*, u16) {});
        return status;
    }
    SessionParseBatch(&call.reply, &status, &batch, &n, &kGlobalBlockAllocator);
    if (records && count) {
        *records = batch;
        *count = n;
    } else {
        // Without both outputs nobody could take over the block, so it is released here.
        SrvFreeSessions(batch);
    }
    return status;
}

u16 SrvListSessions(const SessionRecord* lastRecord, SessionRecord** records, u16* count) {
    return SrvSessionRequest(1, lastRecord, records, count);
}

u16 SrvDeleteSession(const SessionRecord* record) { return SrvSessionRequest(2, record, nullptr, nullptr); }

// Must match kGlobalBlockAllocator, which supplied the block.
void SrvFreeSessions(SessionRecord* records) { GlobalBlockFree(records); }
