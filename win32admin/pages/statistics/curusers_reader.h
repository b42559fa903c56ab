// Reading the server's sessions into the Current Users window's set, batch
// by batch, each batch continuing after the last record of the one before.
// Portable: the batch request and the freeing of a batch block are given
// by the caller (the server requests in the program, scripts in tests).
#pragma once
#include "model/orderedset.h"
#include "server/sessionrecord.h"
#include "statistics/curusers_order.h"

// One batch after last (NULL: from the start) into *records and *count, a
// block the reader frees with the free function; NULL and 0 when the batch
// is empty or the request failed. The request's status.
typedef u16 (*SessionListFn)(void* context, const SessionRecord* last, SessionRecord** records, u16* count);
typedef void (*SessionBlockFreeFn)(void* context, SessionRecord* records);

struct SessionReader {
    SessionListFn list;
    SessionBlockFreeFn freeBlock;
    void* context;
    SessionRecord* block;    // the current batch, NULL none
    u16 left;                // records of it not yet handed out
    SessionRecord* current;  // the record handed out last, inside block; NULL none
};

void CurUsersReaderStart(SessionReader* reader, SessionListFn list, SessionBlockFreeFn freeBlock, void* context);

// The next record, or NULL at the end. The end comes with an empty batch, a
// failed request (not reported), or a batch whose last record has the
// identifying texts of the batch before's last record: such a batch does
// not move the continuation point, and asking again would never end. No
// block is left once NULL is returned.
const SessionRecord* CurUsersNextRecord(SessionReader* reader);

// Frees the current block and forgets the current record.
void CurUsersReaderEnd(SessionReader* reader);

// True when the texts a record is identified by (client, user, extra,
// session id, port text, port type) are the same bytes.
bool CurUsersSameIdentity(const SessionRecord* a, const SessionRecord* b);

// Reads every record into set (sorted by columns; exact duplicates
// dropped) and returns how many the set keeps. When no node can be had the
// reading stops there, keeping what was read, and *outOfMemory is set.
u32 CurUsersReadSessions(OrderedSet* set, const SessionColumn* columns, SessionReader* reader, bool* outOfMemory);
