// The request cycle (see apicall.h).
#include "wire/apicall.h"

// Runs one request in steps: ApiBegin points both descriptors at the shared global buffers, the
// caller appends its fields, and an exchange function finishes, sends and parses. Because the
// buffers are shared, a later request reuses the memory that an earlier reply's data pointers lead
// into.
void ApiBegin(ApiCall* call, u16 service, u16 operation) {
    MsgInitRequest(&call->request, gRequestBuffer, kMsgBufferSize, gConnection);
    MsgInitReply(&call->reply, gReplyBuffer, kMsgBufferSize, gConnection);
    MsgBegin(&call->request, 0, service, operation);
}

u16 ApiExchange(ApiCall* call, u16* headerStatus) {
    MsgEnd(&call->request);
    u16 status = PipeSendRequest(gConnection, &call->request, &call->reply);
    if (status) return status;
    status = PipeGetReply(gConnection, nullptr);
    if (status) return status;
    *headerStatus = 0;
    // The server's own status travels separately from the return value, so 0 here means only that
    // the transport worked.
    MsgReadHeader(&call->reply, headerStatus, nullptr, nullptr);
    return 0;
}

u16 ApiEndAndGetStatus(ApiCall* call) {
    u16 status = 0;
    u16 transport = ApiExchange(call, &status);
    if (transport) return transport;
    // Header status 0 followed by a tag-1 field holding 5 yields 5; the empty callback drops other
    // fields.
    ApiWalkReply(call, &status, true, [](u16, const u8*, u16) {});
    return status;
}

u16 ApiExchangeFirstField(ApiCall* call, u16* tag, const u8** data, u16* length) {
    u16 status = 0;
    u16 transport = ApiExchange(call, &status);
    if (transport) return transport;
    if (status) return status;
    *tag = 0;
    *length = 0;
    *data = nullptr;
    MsgNextField(&call->reply, tag, data, length);
    return 0;
}
