// Builder and parser of the server API's messages (see msgcodec.h).
#include "wire/msgcodec.h"

#include <cstring>

// Encodes and decodes little-endian messages: a header, then fields of tag, length and data,
// closed by a zero tag. A request goes through MsgInitRequest, MsgBegin, the MsgAdd functions and
// MsgEnd in that order; a reply through MsgInitReply, MsgReadHeader and repeated MsgNextField
// calls, all advancing the position in MsgBuffer. Building and parsing functions return 0 even on
// failure: a request that does not fit shows only in the overflow flag, a cut-off reply as tag 0.
u8 gRequestBuffer[kMsgBufferSize];
u8 gReplyBuffer[kMsgBufferSize];

namespace {

void PutU16(u8* p, u16 v) {
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

void PutU32(u8* p, u32 v) {
    PutU16(p, static_cast<u16>(v));
    PutU16(p + 2, static_cast<u16>(v >> 16));
}

void InitBuffer(MsgBuffer* msg, u8* buffer, u16 capacity, PipeConnection* connection) {
    msg->data = buffer;
    msg->capacity = capacity;
    msg->position = 0;
    msg->connection = connection;
    msg->overflow = false;
    // The parser stops at the smaller of limit and capacity, so a limit lowered to the received
    // size hides stale bytes.
    msg->limit = capacity;
}

// True when n more bytes plus the 2-byte end tag still fit.
bool Fits(const MsgBuffer* msg, u32 n) {
    // Summed in 32 bits so it cannot wrap. With capacity 100 and position 90, n may be at most 8:
    // a field header and four data bytes.
    return !msg->overflow && u32(msg->position) + n + 2 <= msg->capacity;
}

}  // namespace

u16 MsgGetU16(const u8* data) { return static_cast<u16>(data[0] | (data[1] << 8)); }

u32 MsgGetU32(const u8* data) { return MsgGetU16(data) | (u32(MsgGetU16(data + 2)) << 16); }

u16 MsgInitRequest(MsgBuffer* msg, u8* buffer, u16 capacity, PipeConnection* connection) {
    InitBuffer(msg, buffer, capacity, connection);
    return 0;
}

u16 MsgInitReply(MsgBuffer* msg, u8* buffer, u16 capacity, PipeConnection* connection) {
    InitBuffer(msg, buffer, capacity, connection);
    return 0;
}

u16 MsgBegin(MsgBuffer* msg, u16 reserved, u16 service, u16 operation) {
    msg->overflow = msg->capacity < kMsgFirstFieldOffset + 2;
    if (msg->overflow) return 0;
    // Placeholder for the length, which MsgEnd fills in once it is known.
    PutU32(msg->data, 0);
    PutU16(msg->data + 4, reserved);
    PutU16(msg->data + 6, service);
    PutU16(msg->data + 8, operation);
    msg->position = kMsgFirstFieldOffset;
    return 0;
}

u16 MsgAddBytes(MsgBuffer* msg, u16 tag, const void* data, u16 length) {
    // NULL leaves the field out altogether, while a non-null pointer with length 0 still writes an
    // empty field.
    if (data == nullptr) return 0;
    if (!Fits(msg, 4u + length)) {
        // The flag sticks: later fields are refused even if they would fit, so no message goes on
        // with a gap in it.
        msg->overflow = true;
        return 0;
    }
    u8* p = msg->data + msg->position;
    PutU16(p, tag);
    PutU16(p + 2, length);
    if (length) std::memcpy(p + 4, data, length);
    msg->position = static_cast<u16>(msg->position + 4 + length);
    return 0;
}

u16 MsgAddString(MsgBuffer* msg, u16 tag, const char* text) {
    if (text == nullptr) return 0;
    // The terminator is sent too, so "pw" has length 3.
    size_t n = std::strlen(text) + 1;
    // Checked before the cast, which would otherwise wrap to a small length.
    if (n > 0xFFFF) {
        msg->overflow = true;
        return 0;
    }
    return MsgAddBytes(msg, tag, text, static_cast<u16>(n));
}

u16 MsgAddU16(MsgBuffer* msg, u16 tag, u16 value) {
    u8 b[2];
    PutU16(b, value);
    return MsgAddBytes(msg, tag, b, 2);
}

u16 MsgAddU32(MsgBuffer* msg, u16 tag, u32 value) {
    u8 b[4];
    PutU32(b, value);
    return MsgAddBytes(msg, tag, b, 4);
}

u16 MsgAddByte(MsgBuffer* msg, u16 tag, u8 value) { return MsgAddBytes(msg, tag, &value, 1); }

u16 MsgEnd(MsgBuffer* msg) {
    // Every append left room for the end tag, so this always fits unless
    // MsgBegin itself could not.
    if (msg->overflow) return 0;
    PutU16(msg->data + msg->position, 0);
    msg->position = static_cast<u16>(msg->position + 2);
    // The length leaves out its own four bytes: a message ending at position 20 stores 16.
    PutU32(msg->data, u32(msg->position) - 4);
    return 0;
}

u32 MsgRequestLength(const MsgBuffer* msg) { return MsgGetU32(msg->data); }

u16 MsgReadHeader(MsgBuffer* msg, u16* status, u16* word1, u16* word2) {
    msg->position = 0;
    const u16 bound = msg->limit < msg->capacity ? msg->limit : msg->capacity;
    // Words beyond the bound stay 0, so a reply of three bytes yields only the first word.
    u16 words[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (u32(i) * 2 + 2 <= bound) words[i] = MsgGetU16(msg->data + i * 2);
    if (status) *status = words[0];
    if (word1) *word1 = words[1];
    if (word2) *word2 = words[2];
    msg->position = kReplyHeaderSize;
    return 0;
}

u16 MsgNextField(MsgBuffer* msg, u16* tag, const u8** data, u16* length) {
    const u32 bound = msg->limit < msg->capacity ? msg->limit : msg->capacity;
    u32 p = msg->position;
    // Stays 0 when fewer than two bytes remain, so a cut-off reply ends like a complete one.
    u16 t = 0;
    if (p + 2 <= bound) {
        t = MsgGetU16(msg->data + p);
        p += 2;
    }
    if (tag) *tag = t;
    if (t == 0) {
        msg->position = static_cast<u16>(p);
        return 0;
    }
    if (p + 2 > bound) {
        if (tag) *tag = 0;
        msg->position = static_cast<u16>(p);
        return 0;
    }
    u16 n = MsgGetU16(msg->data + p);
    p += 2;
    if (length) *length = n;
    // The length is already stored here, so callers must test the tag before using length or data.
    if (p + n > bound) {
        if (tag) *tag = 0;
        msg->position = static_cast<u16>(p);
        return 0;
    }
    // Points into the message buffer without copying, so it lasts only as long as that buffer's
    // contents.
    if (data) *data = msg->data + p;
    msg->position = static_cast<u16>(p + n);
    return 0;
}
