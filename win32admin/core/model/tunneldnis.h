// A tunnel's list of called-station ids (DNIS) as the tunnel store holds and
// stores it: each id with its NUL, one after another, closed by an empty id
// (one more NUL), in a buffer of 32,768 bytes; the length counts the bytes
// used with the closing NUL (1 for an empty list). Portable.
#pragma once
#include "base/types.h"

constexpr u32 kTunnelDnisSize = 32768;

// An empty list: one NUL, length 1 (the rest of the buffer zeroed).
void TunnelDnisClear(char* list, u16* length);

// Makes received bytes read into list (kTunnelDnisSize bytes) a list and
// returns its length: the ids whose NUL came within the bytes received, up
// to the first empty id, then the closing NUL; an id cut off without its
// NUL, or one that leaves no room for the closing NUL, ends the list, and
// what follows is zeroed. Nothing received gives the empty list.
u16 TunnelDnisNormalize(char* list, u32 received);

// Appends id (exact comparison for duplicates). 0; 208 when an equal id is
// in the list; 204 when the id with its NUL does not fit into the room left;
// 201 for an empty id, which would end the list, or a length that is no
// list's (0 or above the buffer).
u16 TunnelDnisAdd(char* list, u16* length, const char* id);

// Removes the first id equal to id; the rest moves down. 0, or 209 when the
// list is empty or has no such id; 201 for a length that is no list's.
u16 TunnelDnisRemove(char* list, u16* length, const char* id);

// The index-th id (from 0): its size with the NUL, or 0 past the end, with
// *id pointing at it (at the closing NUL past the end).
u32 TunnelDnisAt(const char* list, u16 length, u32 index, const char** id);
