// Requests of the server's small services (see services.h).
#include "server/services.h"

#include "wire/apicall.h"
#include "wire/replycopy.h"
#include "wire/serviceids.h"

// Builds the requests of the small server services and turns each reply into a status and caller
// outputs. A worker takes an operation number, adds the fields that operation needs and exchanges
// the call. The workers that walk the reply return a transport failure before reading any field,
// then return the status as it stands after the walk. Statistics reads one field and leaves its
// data in the reply buffer, and keep-alive reads a status alone. The thin wrappers fix the
// operation number and pass null for what they do not send or want.
u16 SrvStatisticsRequest(u16 op, u16 argument, const u8** records, u16* length) {
    *records = nullptr;
    *length = 0;
    ApiCall call;
    ApiBegin(&call, SvcStatistics, op);
    // The argument travels with operation 2 alone; for other operations it is ignored.
    if (op == 2) MsgAddU16(&call.request, 2, argument);
    u16 tag = 0, n = 0;
    const u8* data = nullptr;
    u16 status = ApiExchangeFirstField(&call, &tag, &data, &n);
    if (status) return status;
    // Another first field is not an error: the caller gets status 0 with the NULL and 0 set at the
    // top.
    if (tag == 3) {
        *records = data;
        *length = n;
    }
    return 0;
}

// A null type, level or length leaves its field out of the request, so one worker serves both
// listing and setting.
u16 SrvAccessRightsRequest(u16 op, const char* name, const u16* type, const u16* level, void* buffer, u16* length,
                           u16* more) {
    // Read before the exchange, so the size announced in field 6 and the limit of the copy stay
    // one value although *length is overwritten at the end.
    const u16 size = length ? *length : 0;
    ApiCall call;
    ApiBegin(&call, SvcAccessRights, op);
    MsgAddString(&call.request, 4, name);
    if (type) MsgAddU16(&call.request, 2, *type);
    if (level) MsgAddU16(&call.request, 3, *level);
    if (length) MsgAddU16(&call.request, 6, size);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    u16 copied = 0, received = 0;
    bool gotLength = false;
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* data, u16 n) {
        if (tag == 5 && buffer && length) copied = ReplyCopyBytes(buffer, size, data, n);
        // The length test comes first because MsgGetU16 reads two bytes.
        if (tag == 6 && n >= 2) {
            received = MsgGetU16(data);
            gotLength = true;
        }
        if (tag == 7 && more && n >= 2) *more = MsgGetU16(data);
    });
    // With a 6-byte buffer, 6 bytes copied and a reported length of 9 give 6, while a reported 5
    // gives 5. The caller can thus walk *length bytes without leaving what was copied.
    if (length && buffer) *length = (gotLength && received < copied) ? received : copied;
    else if (length && gotLength) *length = received;
    return status;
}

// The last name of one page, passed as after, is sent as field 4 and makes the server continue
// behind it.
u16 SrvListAccessRights(u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
    return SrvAccessRightsRequest(1, after, &type, &level, buffer, length, more);
}

// Null for length drops field 6 from the request, and null for buffer and more makes the walk
// store nothing.
u16 SrvSetAccessRights(const char* name, u16 type, u16 level) {
    return SrvAccessRightsRequest(2, name, &type, &level, nullptr, nullptr, nullptr);
}

u16 SrvAccessLevelRequest(u16 op, u16* level) {
    ApiCall call;
    ApiBegin(&call, SvcAccessLevel, op);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* data, u16 n) {
        // *level keeps its old value when the reply has no tag 4 of at least two bytes.
        if (tag == 4 && level && n >= 2) *level = MsgGetU16(data);
    });
    return status;
}

u16 SrvGetAccessLevel(u16* level) { return SrvAccessLevelRequest(5, level); }

u16 SrvStatusTextRequest(u16 op, char* buffer, u16* length) {
    // The maximum stays in a local: the reply's tag 2 may come before the
    // text and must not widen the copy.
    const u16 max = *length;
    ApiCall call;
    ApiBegin(&call, SvcStatusText, op);
    MsgAddU16(&call.request, 2, max);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    // Both values are held until the walk is over, so the tags may come in either order.
    u16 copied = 0, reported = 0;
    bool gotLength = false, gotText = false;
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* data, u16 n) {
        if (tag == 2 && n >= 2) {
            reported = MsgGetU16(data);
            gotLength = true;
        }
        if (tag == 3) {
            copied = ReplyCopyBytes(buffer, max, data, n);
            gotText = true;
        }
    });
    // With a maximum of 31 and 20 characters copied the NUL goes to buffer[20]; with 10 of 10
    // copied there is no room and none is written.
    if (gotText && copied < max) buffer[copied] = 0;
    *length = (gotLength && reported < copied) ? reported : copied;
    return status;
}

u16 SrvGetStatusText(char* buffer, u16* length) { return SrvStatusTextRequest(1, buffer, length); }

u16 SrvKeepAliveRequest(u16 op) {
    ApiCall call;
    ApiBegin(&call, SvcKeepAlive, op);
    return ApiEndAndGetStatus(&call);
}

u16 SrvKeepAlive() { return SrvKeepAliveRequest(1); }

u16 SrvVersionRequest(u16 op, u32* caps, u32* version, u32 adminVersion) {
    ApiCall call;
    ApiBegin(&call, SvcVersion, op);
    if (op == 3) MsgAddU32(&call.request, 3, adminVersion);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* data, u16 n) {
        // A null output or a field shorter than four bytes is skipped, leaving the caller's value
        // as it was.
        if (tag == 2 && caps && n >= 4) *caps = MsgGetU32(data);
        if (tag == 3 && version && n >= 4) *version = MsgGetU32(data);
    });
    return status;
}

u16 SrvGetCapabilities(u32* caps) { return SrvVersionRequest(1, caps, nullptr, 0); }
u16 SrvGetServerVersion(u32* version) { return SrvVersionRequest(2, nullptr, version, 0); }
u16 SrvCheckAdminVersion(u32 adminVersion, u32* requiredVersion) {
    return SrvVersionRequest(3, nullptr, requiredVersion, adminVersion);
}

// *length works both ways: for operations 2 and 5 it is the size of the data sent, and a tag 5 in
// the reply replaces it with the size received.
u16 SrvAuthMethodsRequest(u16 op, const void* data, void* out, u16 outSize, const u8** outData, u16* length) {
    ApiCall call;
    ApiBegin(&call, SvcAuthMethods, op);
    if (op == 2) {
        MsgAddBytes(&call.request, 2, data, *length);
        MsgAddU16(&call.request, 4, *length);
    } else if (op == 5) {
        MsgAddBytes(&call.request, 5, *outData, *length);
    }
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* d, u16 n) {
        // The number of bytes copied is not reported, so the caller knows only the limit outSize.
        if (tag == 3 && out) ReplyCopyBytes(out, outSize, d, n);
        if (tag == 5 && outData && length) {
            *outData = d;
            *length = n;
        }
    });
    return status;
}

u16 SrvGetActiveAuthMethods(const u8** data, u16* length) {
    return SrvAuthMethodsRequest(3, nullptr, nullptr, 0, data, length);
}

u16 SrvGetInactiveAuthMethods(const u8** data, u16* length) {
    return SrvAuthMethodsRequest(4, nullptr, nullptr, 0, data, length);
}

// The worker takes pointers because it can also return data. Here they point at this function's
// own parameters, so the caller's variables cannot change.
u16 SrvSetActiveAuthMethods(const u8* data, u16 length) {
    // The reply of operation 5 carries no method list, so these stay put.
    return SrvAuthMethodsRequest(5, nullptr, nullptr, 0, &data, &length);
}
