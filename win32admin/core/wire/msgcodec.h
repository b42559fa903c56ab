// Builder and parser of the server API's messages. Portable: no Win32 here.
//
// A request is u16 0, u16 service, u16 operation, tagged fields
// {u16 tag != 0, u16 length, data} and the end tag 0, all little-endian.
// In the request buffer a u32 length word (not sent) precedes the message.
// A reply is three u16 header words (status first), fields and the end tag.
#pragma once
#include "base/types.h"

struct PipeConnection;

// Size of each of the two global message buffers.
constexpr u16 kMsgBufferSize = 36864;

// Offset of the first field inside the request buffer (length word + header).
constexpr u16 kMsgFirstFieldOffset = 10;

// Bytes of the reply header.
constexpr u16 kReplyHeaderSize = 6;

struct MsgBuffer {
    u8* data;
    u16 capacity;
    u16 position;
    PipeConnection* connection;
    // Building: set when an append did not fit; such a request is never sent.
    bool overflow;
    // Parsing: the bytes that are valid in the buffer (the bytes received).
    // The field walk never passes it, so stale bytes of an earlier, longer
    // reply are never read.
    u16 limit;
};

extern u8 gRequestBuffer[kMsgBufferSize];
extern u8 gReplyBuffer[kMsgBufferSize];

u16 MsgInitRequest(MsgBuffer* msg, u8* buffer, u16 capacity, PipeConnection* connection);
u16 MsgInitReply(MsgBuffer* msg, u8* buffer, u16 capacity, PipeConnection* connection);

// Writes the length word 0 and the header; the position becomes 10.
u16 MsgBegin(MsgBuffer* msg, u16 reserved, u16 service, u16 operation);

// Appends one field. NULL data (or text) appends nothing. A field that would
// not fit (leaving room for the end tag) appends nothing and sets overflow.
u16 MsgAddBytes(MsgBuffer* msg, u16 tag, const void* data, u16 length);
u16 MsgAddString(MsgBuffer* msg, u16 tag, const char* text);
u16 MsgAddU16(MsgBuffer* msg, u16 tag, u16 value);
u16 MsgAddU32(MsgBuffer* msg, u16 tag, u32 value);
u16 MsgAddByte(MsgBuffer* msg, u16 tag, u8 value);

// Appends the end tag and stores position - 4 as the length word.
u16 MsgEnd(MsgBuffer* msg);

// Number of message bytes after the length word (what goes on the wire).
u32 MsgRequestLength(const MsgBuffer* msg);

// Reads the three header words (each output may be NULL); position 6.
u16 MsgReadHeader(MsgBuffer* msg, u16* status, u16* word1, u16* word2);

// Reads the next field; outputs may be NULL; data points into the buffer.
// A field that would pass the valid bytes ends the walk with tag 0 (the
// stored length then stays, as with the end tag).
u16 MsgNextField(MsgBuffer* msg, u16* tag, const u8** data, u16* length);

// Little-endian reads of field data of at least 2 or 4 bytes.
u16 MsgGetU16(const u8* data);
u32 MsgGetU32(const u8* data);
