// The tunnel store: the in-memory model of the tunnels' fixed properties
// (description, usage limit, called-station ids) for the Tunnels page and the
// report. It holds the sorted tunnel names, the tunnel being edited and its
// saved copy, and does the tunnels' server requests. A tunnel's attribute
// lists are saved first by AttrSaveLists(0, 0), which leaves the scratch
// object and the edit lock to TunnelSave. Every operation returns a u16
// status: 0, a StoreStatus (storestatus.h) or a configuration-database status.
#pragma once
#include "model/orderedset.h"
#include "model/tunneldnis.h"

constexpr const char kTunnelDescriptionProperty[] = "--Tunnel-Description";
constexpr const char kTunnelUsageLimitProperty[] = "--Tunnel-Usage-Limit";
constexpr const char kTunnelDnisProperty[] = "--Tunnel-DNIS-List";

constexpr u32 kTunnelTextSize = 256;       // name and description fields
constexpr u32 kTunnelNewNameLength = 238;  // a created tunnel's name is cut to this
constexpr i32 kTunnelNoLimit = -1;

// One tunnel.
struct TunnelRecord {
    char name[kTunnelTextSize];         // upper case
    char description[kTunnelTextSize];  // at most 255 characters and a NUL
    i32 usageLimit;                     // most tunnels open at once; -1 none
    char dnisList[kTunnelDnisSize];     // see tunneldnis.h
    u16 dnisLength;                     // bytes used with the closing NUL; 1 when empty
};

// A new context is all zero.
struct TunnelContext {
    OrderedSet* names;  // upper-case names in byte order (TunnelCompareNames)
    TunnelRecord current;
    TunnelRecord saved;
};

// A new context with the tunnel names loaded inside the edit lock, or NULL
// when memory, the lock or the load fails (nothing is kept then).
TunnelContext* TunnelCreateContext();
// Frees the name set and the context; NULL is ignored.
void TunnelDestroyContext(TunnelContext* ctx);

// The context's name set, still owned by it: 201 for a NULL argument, 205
// when there is none.
u16 TunnelGetNameSet(TunnelContext* ctx, OrderedSet** set);

// Cuts the name to 238 characters and upper-cases it, creates the object,
// makes the current record that tunnel (empty description, no limit, empty
// list) and adds the name to the set (204 when no node can be had).
u16 TunnelCreate(TunnelContext* ctx, const char* name);
// Deletes the object of the upper-cased name (at most 255 characters);
// when it is the current tunnel both records become empty. The name leaves
// the set. A failed delete is returned with nothing changed.
u16 TunnelDelete(TunnelContext* ctx, const char* name);
// 206 with nothing changed when the upper-cased name is not in the set;
// else the current record becomes that tunnel, loaded from the server, and
// the saved record a copy of it. A failed load is returned (the current
// record then holds what was read), the saved record left as it was.
u16 TunnelSelect(TunnelContext* ctx, const char* name);

// Copy the current name or description into buffer (*length bytes in) and
// set *length to the text's length. 200 when the text does not fit (the copy
// is cut and terminated), 201 for a NULL argument.
u16 TunnelGetName(TunnelContext* ctx, char* buffer, u16* length);
u16 TunnelGetDescription(TunnelContext* ctx, char* buffer, u16* length);
// Keeps at most 255 characters; 200 when the text had 256 or more.
u16 TunnelSetDescription(TunnelContext* ctx, const char* text);

u16 TunnelGetUsageLimit(TunnelContext* ctx, i32* limit);
u16 TunnelSetUsageLimit(TunnelContext* ctx, i32 limit);

// The index-th called-station id (from 0) of the current list. A buffer
// needs its length: *length bytes in; when they are fewer than the id's
// size, that many bytes are copied with the last one a NUL (none for 0).
// *length (when given) becomes the id's size with its NUL; past the end it
// becomes 0 and a buffer an empty text. 0, or 201 for a buffer without a
// length or a NULL context.
u16 TunnelGetDnis(TunnelContext* ctx, u32 index, char* buffer, u16* length);
// 0, 208 (an equal id is there), 204 (no room left), 201 (empty id), 205
// (no current tunnel: the record of a new context).
u16 TunnelAddDnis(TunnelContext* ctx, const char* id);
// 0, or 209 when no id equals it; 205 without a current tunnel.
u16 TunnelRemoveDnis(TunnelContext* ctx, const char* id);

// After AttrSaveLists(0, 0): writes the description, the usage limit and
// (when not empty) the called-station ids into the scratch object of
// "++p-Tunnel", renames it onto the current name, makes the saved record a
// copy of the current one, and releases the edit lock in every case.
u16 TunnelSave(TunnelContext* ctx);
// The current record becomes a copy of the saved one.
u16 TunnelReset(TunnelContext* ctx);

// Internal steps, exposed for the store's tests.
// Reads the record's fixed properties inside the edit lock: the
// description terminated inside its field, an absent usage limit as -1, the
// called-station ids made a well-formed list (see TunnelDnisNormalize).
u16 TunnelLoadRecord(TunnelRecord* record);
// dst becomes a copy of src (name, description, limit, the used list).
void TunnelCopyRecord(TunnelRecord* dst, const TunnelRecord* src);
// Empties the record (no limit, empty list) and sets the upper-cased name
// (NULL: none; at most 255 characters).
void TunnelResetRecord(TunnelRecord* record, const char* name);
// Names by their bytes, as the pool store compares them.
int TunnelCompareNames(const void* key, const void* node, u32 length);
