// The Current Users window's delete pass over the selected rows: a
// confirmation per record until Delete All is chosen, then one delete
// request per record. Portable: the question and the request are given by
// the caller.
#pragma once
#include "server/sessionrecord.h"

// Results of the confirmation (dialog 150).
constexpr int kDeleteAll = 1;
constexpr int kDeleteOne = 2;
constexpr int kDeleteKeep = 3;
constexpr int kDeleteCancel = 4;

typedef int (*DeleteAskFn)(void* context, const SessionRecord* record);
// The delete request; its status is not looked at (the list read again
// afterwards shows what the server still holds).
typedef u16 (*DeleteRequestFn)(void* context, const SessionRecord* record);

// Walks the selected rows in row order: unless Delete All was chosen
// earlier in the pass, asks; Delete All and Delete send the request, Keep
// skips the record, Cancel (or any other answer, such as
// that of a dialog that could not be made) ends the pass. The number of requests sent.
u32 CurUsersDeletePass(SessionRecord* const* rows, const u8* flags, u32 count, DeleteAskFn ask,
                       DeleteRequestFn request, void* context);
