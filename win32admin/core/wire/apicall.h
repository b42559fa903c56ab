// The request cycle that every service request follows: build in
// gRequestBuffer, one pipe transaction over gConnection, parse the reply in
// gReplyBuffer. One request is in flight at a time.
#pragma once
#include "wire/connection.h"

struct ApiCall {
    MsgBuffer request;
    MsgBuffer reply;
};

// Sets up both descriptors over the global buffers and writes the header.
void ApiBegin(ApiCall* call, u16 service, u16 operation);

// Ends the request, sends it and takes the reply. Returns a transport status
// (0x8003, 0x68) or 0 with *headerStatus set from the reply header.
u16 ApiExchange(ApiCall* call, u16* headerStatus);

// Walks the reply's fields until the end tag. With tag1IsStatus a tag-1 u16
// field replaces *status (the last one counts); every other field is handed
// to onField(tag, data, length). Never reads past the bytes received.
template <class OnField>
void ApiWalkReply(ApiCall* call, u16* status, bool tag1IsStatus, OnField onField) {
    for (;;) {
        u16 tag = 0, length = 0;
        const u8* data = nullptr;
        MsgNextField(&call->reply, &tag, &data, &length);
        if (tag == 0) return;
        if (tag1IsStatus && tag == 1) {
            if (length >= 2) *status = MsgGetU16(data);
            continue;
        }
        onField(tag, data, length);
    }
}

// The whole cycle for requests whose reply carries only a status (header,
// replaced by tag 1).
u16 ApiEndAndGetStatus(ApiCall* call);

// The whole cycle for services whose status is the reply header alone and
// whose reply counts only by its first field (statistics, edit lock).
// Returns the transport or header status; on 0 the first field's tag (0
// when there is none), data and length are stored.
u16 ApiExchangeFirstField(ApiCall* call, u16* tag, const u8** data, u16* length);
