// The authentication methods of the Configuration page in their order
// (AuthMethodList): active methods first, then the inactive ones, built
// from the server's method service or from the stored "Auth-Order" codes
// and the user classes offered; the moves of the page's buttons; the forms
// written back. A list and its saved copy share one block of names; only
// their entries move. Portable: blocks come from the caller's allocator.
#pragma once
#include "base/blockalloc.h"
#include "base/types.h"

// The code of an entry that came from the server's method service.
constexpr u16 kAuthMethodNoCode = 0xFFFF;
// The stored "Auth-Order" is read with at most this many bytes: u16 count,
// then at most 18 u16 class codes.
constexpr u16 kAuthOrderReadSize = 38;

struct AuthMethodEntry {
    u32 active;        // 1 or 0
    const char* text;  // in the names block
    u16 code;          // the user-class code it stands for, or kAuthMethodNoCode
};

struct AuthMethodList {
    u16 count;
    u16 activeCount;           // entries 0 .. activeCount-1 are the active ones
    AuthMethodEntry* entries;  // a block of count entries; NULL when count is 0
};

// Builds *list and the names block *names (both replaced, not freed) from
// the server's active and inactive name blocks: NUL-ended names, each
// block ending at an empty name or at its bytes. 0, or 0x65 when a block
// cannot be had (nothing is handed out then).
u16 AuthMethodsFromNames(const BlockAllocator* heap, const char* active, u32 activeLength, const char* inactive,
                         u32 inactiveLength, AuthMethodList* list, char** names);

// The display text of a user class, by its string id.
typedef const char* (*AuthMethodTextFn)(u16 textId);

// Builds *list and *names from a stored Auth-Order value of received bytes
// (0: none): its codes in order, at most min(count, (received - 2) / 2) of
// them, each naming a user class with a display text becoming an active
// entry with that code (other codes are skipped); then every class offered
// on the server (UserClassOffered) whose code is not among them, inactive,
// in table order. Nothing stored (no count, or count 0): every offered
// class active, in table order. 0 or 0x65.
u16 AuthMethodsFromOrder(const BlockAllocator* heap, const u8* order, u32 received, u16 platformMask, u32 serverCaps,
                         AuthMethodTextFn textOf, AuthMethodList* list, char** names);

// *dst becomes a copy of src's entries (the texts still point into src's
// names); its earlier block is not freed. 0 or 0x65 (dst then empty).
u16 AuthMethodsCopy(const BlockAllocator* heap, const AuthMethodList& src, AuthMethodList* dst);
// Frees the entries and empties the list (the names are the caller's).
void AuthMethodsFree(const BlockAllocator* heap, AuthMethodList* list);

// The page's method buttons for the entry at selected (-1 or past the end:
// none, all off).
struct AuthMethodButtons {
    bool up;          // the entry and the one above it are active
    bool down;        // the entry and the one below it are active
    bool activate;    // the entry is inactive
    bool deactivate;  // the entry is active
};
AuthMethodButtons AuthMethodButtonStates(const AuthMethodList& list, i32 selected);

// Swaps the entry at index with its neighbour (step -1 or +1) when both
// have the same state: the entry's new index, or -1 with nothing changed.
i32 AuthMethodMove(AuthMethodList* list, u32 index, int step);
// An inactive entry moves to the top as active: 0, or -1 (not inactive).
i32 AuthMethodActivate(AuthMethodList* list, u32 index);
// An active entry moves to the very end as inactive: its new index, or -1.
i32 AuthMethodDeactivate(AuthMethodList* list, u32 index);

// The active names in order for the method service's operation 5: each
// name with its NUL, then an empty name. Its length, or 0 when it does not
// fit into size bytes.
u32 AuthMethodsActiveNames(const AuthMethodList& list, char* buffer, u32 size);
// The Auth-Order value: u16 count, then the code of each active entry that
// has one, little-endian. Its length (2 × count + 2), or 0 when it does
// not fit into size bytes.
u32 AuthMethodsOrderValue(const AuthMethodList& list, u8* buffer, u32 size);
