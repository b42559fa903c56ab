// SessionRecord, one current user (session) as the server lists it, and
// the reading of one batch of them from a sessions reply. Portable.
#pragma once
#include "base/blockalloc.h"
#include "base/status.h"
#include "wire/msgcodec.h"

// The largest batch the server may send (a batch that announces more, or
// cannot be stored, gives kStatusSessionListFailed).
constexpr u16 kSessionBatchMax = 72;

struct SessionRecord {
    i32 port;          // the port text read as a decimal number
    u32 ipAddress;     // the IP text as a dotted quad, host order; 0 when it is not one
    char userName[256];    // tag 6
    char clientName[32];   // tag 5, the RAS client
    char portType[32];     // tag 11
    char portText[11];     // tag 10
    char timeText[20];     // tag 9, "MM/DD/YYYY hh:mm:ss"
    char timeSortKey[20];  // YYYYMMDDhh:mm:ss, made from timeText
    char sessionId[256];   // tag 8
    char extraId[256];     // tag 7, sent back to identify the record
    char ipText[16];       // tag 12
};

// Builds YYYYMMDDhh:mm:ss from characters 7-10, 1-2, 4-5 and 12-19 (counted
// from 1) of a time text in a 20-byte field.
void SessionMakeSortKey(const char* timeText, char* key);

// Stores one record field (tags 5-12); other tags are ignored. Texts are
// cut to their field's size less one.
void SessionSetField(SessionRecord* record, u16 tag, const u8* data, u16 length);

// Reads the fields of a sessions reply after its header. Only the first
// tag 3 (the count) counts; record fields before it are ignored; tag 4 ends
// a record. A count over 72, or a block that cannot be had, ends the walk
// with status 0xFFFF and no records. When fewer records are ended than
// announced, *count is the number ended. A batch whose final status is not
// 0 is freed here, so *records is non-NULL only with status 0 and count > 0.
void SessionParseBatch(MsgBuffer* reply, u16* status, SessionRecord** records, u16* count,
                       const BlockAllocator* allocator);
