// Requests of the configuration database (service 1): DbRequest and one
// wrapper per operation, the zero-filled read and the name-list loader.
// Every function returns the server's status or a transport status.
#pragma once
#include "base/status.h"
#include "base/textcase.h"

// The temporary object of a save by rename, in any class.
constexpr const char kScratchObjectName[] = "abcdefghijklmnopqrstuvwxyz";

// Whether a name is the scratch object's in any case, which no new object
// may take: its next save by rename would delete it.
inline bool DbIsScratchObjectName(const char* name) {
    return name != nullptr && TextCompareNoCase(name, kScratchObjectName) == 0;
}

// The server's status for an object, property or value that is not there
// ("record not found").
constexpr u16 kDbStatusRecordNotFound = 7;

// Size of a name-list block, and of each enumeration chunk.
constexpr u32 kNameListBlockSize = 0x8000;
constexpr u16 kNameListChunkSize = 4096;

// One service-1 request. Fields go out in the order 2 class, 3 object,
// 4 property, 12 extra, 5 value, 6 value length, 7 maximum, 9, 10, 11;
// those given as NULL are not sent. With valueLength the value goes as
// that many bytes (field 6 always, field 5 only when value is not NULL),
// else as a text. The reply's data (tag 5) is copied into outBuffer, at
// most *maxLength bytes (nothing without maxLength); *outLength is 0
// before the walk and then the reply's length (tag 6), never more than
// the bytes copied when outBuffer is given; tag 8 goes to *outCount.
u16 DbRequest(u16 operation, const char* className, const char* object, const char* property, const char* extra,
              const void* value, const u16* valueLength, const u16* maxLength, const char* name9, const char* name10,
              const char* name11, void* outBuffer, u16* outLength, u16* outCount);

u16 DbSetString(const char* className, const char* object, const char* property, const char* text);
u16 DbGetString(const char* className, const char* object, const char* property, char* buffer, u16 maxLength);
u16 DbSetProperty(const char* className, const char* object, const char* property, const void* data, u16 length);
// *length: in, the buffer's size; out, the bytes received (0 for an absent
// property, which is not a failure).
u16 DbGetProperty(const char* className, const char* object, const char* property, void* buffer, u16* length);
u16 DbCreate(const char* className, const char* object, const char* property, const char* value);
u16 DbDelete(const char* className, const char* object, const char* property, const char* value);
u16 DbCount(const char* className, const char* object, const char* property, const char* value, u16* count);
// The names after `after` (NULL: from the start) as NUL-ended texts;
// *length in: the buffer's size, out: the bytes received.
u16 DbEnumerate(const char* className, const char* object, const char* property, const char* after, void* buffer,
                u16* length, u16* more);
u16 DbRenameObject(const char* className, const char* object, const char* property, const char* newName);
u16 DbRequestOp10(const char* className, const char* object, const char* property, const char* name9,
                  const char* name10, const char* name11);
u16 DbRequestOp11(const char* className, const char* object, const char* property, const char* extra,
                  const void* data, u16 length);
u16 DbRequestOp12(const char* className, const char* object, const char* property, const char* extra, void* buffer,
                  u16* length, u16* count);

// DbGetProperty into a buffer first filled with maxLength zeros, so an
// absent or short value leaves zeros behind what was received.
u16 DbGetPropertyZeroed(const char* className, const char* object, const char* property, void* buffer,
                        u16 maxLength);

// Enumerates every name (in 4,096-byte chunks, each continuing after the
// last name of the one before) into a new global-heap block: the names,
// each with its NUL, then one more NUL. At most 32,767 bytes of names are
// kept; names beyond that are left out. *list is NULL on failure; 0x65 when
// the heap is exhausted. The caller frees the list with GlobalBlockFree.
u16 DbLoadNameList(char** list, const char* className, const char* object, const char* property);
