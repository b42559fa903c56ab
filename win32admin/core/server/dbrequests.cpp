// Requests of the configuration database (see dbrequests.h).
#include "server/dbrequests.h"

#include <cstring>

#include "wire/apicall.h"
#include "wire/replycopy.h"
#include "wire/serviceids.h"

// Builds, sends and decodes the configuration database's requests. Each wrapper picks an operation
// number and passes null for the fields it does not use, and DbRequest does the rest: it adds the
// fields, exchanges the message and gathers data, length and count from the reply. A transport
// failure returns before any output is written, while a server status is returned after the reply
// has been walked. The reading wrappers pass one variable as both maximum and received length, so
// the maximum must be saved before that variable is written.
u16 DbRequest(u16 operation, const char* className, const char* object, const char* property, const char* extra,
              const void* value, const u16* valueLength, const u16* maxLength, const char* name9, const char* name10,
              const char* name11, void* outBuffer, u16* outLength, u16* outCount) {
    // Read the inputs first: the caller may pass one variable as both the
    // maximum and the received length.
    const u16 max = maxLength ? *maxLength : 0;
    ApiCall call;
    ApiBegin(&call, SvcDatabase, operation);
    MsgBuffer* m = &call.request;
    MsgAddString(m, 2, className);
    MsgAddString(m, 3, object);
    MsgAddString(m, 4, property);
    MsgAddString(m, 12, extra);
    // The length pointer, not the value, selects the byte form. A null value with length 0
    // therefore still sends field 6, which is how an empty property is written.
    if (valueLength) {
        MsgAddBytes(m, 5, value, *valueLength);
        MsgAddU16(m, 6, *valueLength);
    } else {
        // No length goes with this form, so value must be a NUL-ended text or null.
        MsgAddString(m, 5, static_cast<const char*>(value));
    }
    if (maxLength) MsgAddU16(m, 7, max);
    MsgAddString(m, 9, name9);
    MsgAddString(m, 10, name10);
    MsgAddString(m, 11, name11);

    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    // This may clear the caller's maximum as well, since both pointers can name the same variable;
    // the copy below relies on the saved max.
    if (outLength) *outLength = 0;
    u16 copied = 0, received = 0;
    // The walk only collects copied and received; they are combined after it, so the order of tags
    // 5 and 6 in the reply does not matter.
    ApiWalkReply(&call, &status, true, [&](u16 tag, const u8* data, u16 length) {
        if (tag == 5 && outBuffer && maxLength) copied = ReplyCopyBytes(outBuffer, max, data, length);
        if (tag == 6 && length >= 2) received = MsgGetU16(data);
        // Without a tag 8 of at least two bytes *outCount keeps its old value, so a caller should
        // set it before the call.
        if (tag == 8 && outCount && length >= 2) *outCount = MsgGetU16(data);
    });
    // The smaller of the two lengths is reported. With a maximum of 4 and a reply of ten bytes,
    // copied is 4 and received 10, so the caller gets 4 and never reads past what was written.
    // Without outBuffer the server's own figure is passed on.
    if (outLength) *outLength = (outBuffer && received > copied) ? copied : received;
    return status;
}

u16 DbSetString(const char* className, const char* object, const char* property, const char* text) {
    return DbRequest(1, className, object, property, nullptr, text, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
}

// The received length is not handed back; the caller has only the status and the buffer.
u16 DbGetString(const char* className, const char* object, const char* property, char* buffer, u16 maxLength) {
    return DbRequest(2, className, object, property, nullptr, nullptr, nullptr, &maxLength, nullptr, nullptr,
                     nullptr, buffer, nullptr, nullptr);
}

u16 DbSetProperty(const char* className, const char* object, const char* property, const void* data, u16 length) {
    return DbRequest(3, className, object, property, nullptr, data, &length, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
}

// length serves as both maximum and result, so it must be set again before each call that reuses
// it.
u16 DbGetProperty(const char* className, const char* object, const char* property, void* buffer, u16* length) {
    return DbRequest(4, className, object, property, nullptr, nullptr, nullptr, length, nullptr, nullptr, nullptr,
                     buffer, length, nullptr);
}

u16 DbCreate(const char* className, const char* object, const char* property, const char* value) {
    return DbRequest(5, className, object, property, nullptr, value, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
}

u16 DbDelete(const char* className, const char* object, const char* property, const char* value) {
    return DbRequest(6, className, object, property, nullptr, value, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
}

u16 DbCount(const char* className, const char* object, const char* property, const char* value, u16* count) {
    return DbRequest(7, className, object, property, nullptr, value, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, count);
}

u16 DbEnumerate(const char* className, const char* object, const char* property, const char* after, void* buffer,
                u16* length, u16* more) {
    // The name to continue after travels as the text value in field 5, and the more flag comes
    // back through the count of tag 8.
    return DbRequest(8, className, object, property, nullptr, after, nullptr, length, nullptr, nullptr, nullptr,
                     buffer, length, more);
}

u16 DbRenameObject(const char* className, const char* object, const char* property, const char* newName) {
    return DbRequest(9, className, object, property, nullptr, newName, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
}

u16 DbRequestOp10(const char* className, const char* object, const char* property, const char* name9,
                  const char* name10, const char* name11) {
    return DbRequest(10, className, object, property, nullptr, nullptr, nullptr, nullptr, name9, name10, name11,
                     nullptr, nullptr, nullptr);
}

u16 DbRequestOp11(const char* className, const char* object, const char* property, const char* extra,
                  const void* data, u16 length) {
    // The address of length is never null, so this always takes the byte form and sends field 6,
    // even for no data.
    return DbRequest(11, className, object, property, extra, data, &length, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
}

u16 DbRequestOp12(const char* className, const char* object, const char* property, const char* extra, void* buffer,
                  u16* length, u16* count) {
    return DbRequest(12, className, object, property, extra, nullptr, nullptr, length, nullptr, nullptr, nullptr,
                     buffer, length, count);
}

u16 DbGetPropertyZeroed(const char* className, const char* object, const char* property, void* buffer,
                        u16 maxLength) {
    // Clearing comes before the request, so the buffer also holds zeros when the transport fails
    // and nothing is copied.
    std::memset(buffer, 0, maxLength);
    // A local copy takes the received length, which the caller does not learn.
    u16 length = maxLength;
    return DbGetProperty(className, object, property, buffer, &length);
}
