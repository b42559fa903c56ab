// The server side of an editor page that keeps no store of its own (RAS
// Clients, Proxy): a record's properties read under the edit lock, its
// secrets written, and a record reset to its name.
#pragma once
#include <cstddef>

#include "base/types.h"
#include "model/secret.h"

// One property read into a record's field of size bytes.
struct RecordRead {
    const char* property;
    void* field;
    u16 size;
};

// Reads count properties of object in order under the edit lock, stopping
// at the first failure (a refused lock reads nothing). The failed step's
// status, or 0.
u16 RecordReadLocked(const char* className, const char* object, const RecordRead* reads, size_t count);

// Writes "SharedSecret" and then "AcctSharedSecret", each only when
// stored, in the length the server keeps. The first failure's status, or 0.
u16 RecordWriteSecrets(const char* className, const char* object, const MaskedSecret* shared,
                       const MaskedSecret* acct);

// Zeroes the size bytes of record except its name (nameSize bytes inside
// it, at most 256), which stays terminated.
void RecordWipeButName(void* record, size_t size, char* name, size_t nameSize);
