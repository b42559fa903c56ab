// The address-pool store: the in-memory model of one pool class ("IP-Addr-
// Pool" or "IPX-Addr-Pool") for the pool pages, the RAS Clients page, the
// attribute value entry, the export and the report. It holds the sorted
// pool names, the pool being edited and its saved copy for Reset, and does
// every server request of the pools. Every operation returns a u16 status:
// 0, a StoreStatus (storestatus.h) or a configuration-database status.
#pragma once
#include "model/orderedset.h"
#include "model/poolrange.h"

// "Addr-Pool-Desc": the whole description field. "Addr-Pool-Ranges": the
// ranges as PoolRanges in ascending order, no header; empty without ranges.
constexpr const char kPoolDescProperty[] = "Addr-Pool-Desc";
constexpr const char kPoolRangesProperty[] = "Addr-Pool-Ranges";
constexpr const char kIpPoolClass[] = "IP-Addr-Pool";
constexpr const char kIpxPoolClass[] = "IPX-Addr-Pool";

constexpr u32 kPoolTextSize = 256;       // name and description fields
constexpr u32 kPoolNewNameLength = 80;   // a created pool's name is cut to this

// One pool. An empty record (all zero) has no range set.
struct PoolRecord {
    char name[kPoolTextSize];         // upper case
    char description[kPoolTextSize];  // at most 255 characters and a NUL
    OrderedSet* ranges;               // PoolRanges by first address
};

// The store of one class; a new context's records are all zero.
struct PoolContext {
    OrderedSet* names;  // NUL-ended names in byte order (PoolCompareNames)
    char className[32];
    PoolRecord current;  // the pool being edited
    PoolRecord saved;    // what Reset restores
};

// The two stores, shared by every user: created by whoever needs one first,
// destroyed (and set to NULL) only by the pool pages.
extern PoolContext* gIpPoolContext;
extern PoolContext* gIpxPoolContext;

// A new context of the class with its names loaded inside the edit lock,
// or NULL when memory, the lock or the load fails (nothing is kept then).
PoolContext* PoolCreateIpContext();
PoolContext* PoolCreateIpxContext();
// Frees the name set, both records' range sets and the context; NULL is ignored.
void PoolDestroyContext(PoolContext* ctx);

// The context's name set, still owned by it: 201 for a NULL argument, 205
// when there is none.
u16 PoolGetNameSet(PoolContext* ctx, OrderedSet** set);

// Cuts the name to 80 characters and upper-cases it, creates the object,
// makes the current record that pool (empty description, no ranges) and
// adds the name to the set; the saved record is not touched. 201, 204 or
// the creation's status.
u16 PoolCreate(PoolContext* ctx, const char* name);
// Deletes the object of the upper-cased name (at most 255 characters);
// when it is the current pool both records become empty. The name leaves
// the set. A failed delete is returned with nothing changed.
u16 PoolDelete(PoolContext* ctx, const char* name);
// 206 with nothing changed when the upper-cased name is not in the set;
// else the current record becomes that pool, loaded from the server, and
// the saved record a copy of it. A failed load is returned; the saved
// record is then left as it was.
u16 PoolSelect(PoolContext* ctx, const char* name);

// Copy the current name or description into buffer (*length bytes in) and
// set *length to the text's whole length, also when the copy is cut. 200
// when the text does not fit (the copy is cut and terminated; with a
// length of 0 nothing is copied), 201 for a NULL argument.
u16 PoolGetName(PoolContext* ctx, char* buffer, u16* length);
u16 PoolGetDescription(PoolContext* ctx, char* buffer, u16* length);
// Keeps at most 255 characters; 200 when the text had 256 or more.
u16 PoolSetDescription(PoolContext* ctx, const char* text);

// The current record's range set, owned by the context; NULL with 205
// when there is none.
u16 PoolGetRangeSet(PoolContext* ctx, OrderedSet** set);
// Adds a copy of the range to the current pool: 201 (also for a range that
// wraps past 0xFFFFFFFF), 204 (no memory, or 4,096 ranges already), 205 (no
// current pool), 207 or 208 (see PoolInsertRange). A refused range leaves
// the set as it was.
u16 PoolAddRange(PoolContext* ctx, const PoolRange* range);
// Removes the range with range's first address (its count is not looked
// at); nothing when there is none. 0 or 201.
u16 PoolRemoveRange(PoolContext* ctx, const PoolRange* range);

// Save by rename of the current pool (a failed delete of a leftover scratch
// object ends it), then the saved record becomes a copy of the current one.
u16 PoolSave(PoolContext* ctx);
// The current record becomes a copy of the saved one.
u16 PoolReset(PoolContext* ctx);

// A new 32,768-byte global-heap block with the set's ranges in order;
// *count ranges. The caller frees it with GlobalBlockFree. 0, 201 or 204.
u16 PoolBuildRangeArray(PoolRange** array, u32* count, OrderedSet* rangeSet);

// Internal steps, exposed for the store's tests.
// Frees the record's range set, zeroes it, gives it a new empty set and
// the upper-cased name (NULL: none); 204 when no set can be had.
u16 PoolResetRecord(PoolRecord* record, const char* name);
// dst becomes a copy of src (name, description, every range).
u16 PoolCopyRecord(PoolRecord* dst, const PoolRecord* src);
// Reads the current record's description and ranges inside the edit lock.
u16 PoolLoadRecord(PoolContext* ctx);
