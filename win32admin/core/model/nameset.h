// Sets of names: ordered sets whose payloads are NUL-terminated names kept
// in byte order (SetCompareBytes over length + 1 bytes, so a name sorts
// before every longer name it begins; equal names may both be held).
// Portable: the walk of one enumeration chunk into a set.
#pragma once
#include "model/orderedset.h"

// Links a filled node holding a name of length characters and its NUL in
// front of its first equal or greater element.
void NameSetLink(OrderedSet* set, char* node, u32 length);

// Copies name (length characters, then a NUL) into a new node and links it
// in front of its first equal or greater element. 0x65 when no node can
// be had; the set is unchanged then.
u16 NameSetInsert(OrderedSet* set, const char* name, u32 length);

// Walks one enumeration chunk: received bytes of NUL-ended names closed by
// an empty name. chunk must have room for one byte more than received: a
// NUL is forced there, so the walk never runs past the received bytes.
// Empty names and the scratch object's name are skipped; every other name
// goes into the set. resume (resumeSize bytes, always terminated) receives
// a copy of the chunk's last name, skipped or not, and *names the number
// of non-empty names seen (0: the chunk held none). 0, or 0x65 when a node
// cannot be had.
u16 NameSetAddChunk(OrderedSet* set, u8* chunk, u16 received, char* resume, u16 resumeSize, u16* names);

#ifdef _WIN32
// Loads every object name below className (object and property NULL) or
// below className/object/property into a new global-heap set, in 4,096-byte
// chunks each resuming after the last name of the one before. 0 and *set,
// the server's status unchanged, or 0x65 when memory runs out; on failure
// *set is NULL and nothing is left allocated. The caller frees the set
// with SetFree.
u16 DbLoadNameSet(OrderedSet** set, const char* className, const char* object, const char* property);

// The object names of className loaded as DbLoadNameSet does, between taking
// and releasing the edit lock. The lock's status when it is refused (nothing
// loaded), else the load's.
u16 DbLoadClassNamesLocked(OrderedSet** set, const char* className);
#endif
