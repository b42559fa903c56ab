// Walking the accounts that hold a level of the server's administrator
// rights, batch by batch, each batch asked for after the last name of the
// one before. Portable: the batch request is the caller's (the server
// request in the program, scripts in tests).
#pragma once
#include "base/types.h"

// The most bytes of names one batch may bring; the walk's buffer holds one
// more, for the NUL it always writes after the received bytes.
constexpr u16 kAccessBatchBytes = 0x8000;
constexpr u32 kAccessWalkBufferSize = u32(kAccessBatchBytes) + 1;
// The level the Access page, the report and the export list: full rights.
constexpr u16 kAccessFullRights = 2;

// One batch of the accounts of type holding level, after the name `after`
// ("" from the start): NUL-ended names into buffer, at most *length bytes;
// *length becomes the bytes received and *more the server's more flag.
// The request's status.
typedef u16 (*AccessBatchFn)(void* context, u16 type, u16 level, void* buffer, u16* length, const char* after,
                             u16* more);
// One name; firstOfBatch is set for the first name of every batch. Return
// false to stop the walk.
typedef bool (*AccessNameFn)(void* context, const char* name, bool firstOfBatch);

// Hands every name of every batch to onName, in the server's order. The
// walk ends when the server says no more, when a request fails (its status
// is returned; the names handed out before stay), when onName returns false,
// at a batch without a name, and at a batch whose last name is the one the
// batch was asked after: such a batch does not move the walk on, and asking
// again would bring it back for ever. That batch's names are not handed
// out (they are repeats). buffer holds kAccessWalkBufferSize bytes; never
// reads past the bytes received. 0 unless a request failed.
u16 AccessWalkNames(AccessBatchFn request, void* requestContext, u16 type, u16 level, char* buffer,
                    AccessNameFn onName, void* nameContext);
