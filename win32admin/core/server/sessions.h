// Requests of the current-users service (7): batches of session records,
// and the deletion of one record.
#pragma once
#include "server/sessionrecord.h"

// The worker of both operations. Operation 1 reads a batch into *records
// (a global-heap block of *count records, the caller's to free with
// SrvFreeSessions; NULL when the batch is empty or the request failed).
// The record, when given, is identified by its texts 5, 6, 7, 8, 10, 11
// and a byte-0 field 4. records and count may be NULL for operation 2.
u16 SrvSessionRequest(u16 op, const SessionRecord* record, SessionRecord** records, u16* count);

// The next batch (at most 72) after lastRecord (NULL: from the start). An
// empty batch is the end of the list.
u16 SrvListSessions(const SessionRecord* lastRecord, SessionRecord** records, u16* count);
u16 SrvDeleteSession(const SessionRecord* record);

void SrvFreeSessions(SessionRecord* records);
