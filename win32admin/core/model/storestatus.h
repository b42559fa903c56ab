// StoreStatus: the statuses of the in-memory stores (address pools,
// tunnels) beside 0 and the configuration-database statuses. Their texts
// come from StatusTextTable like every other status.
#pragma once
#include "base/types.h"

constexpr u16 kStoreTextCut = 200;          // a text was cut to fit
constexpr u16 kStoreMissingArgument = 201;  // a required argument is missing (or unusable)
constexpr u16 kStoreOutOfMemory = 204;      // a block could not be had, or the store is full
constexpr u16 kStoreNoSet = 205;            // no set exists (no current record)
constexpr u16 kStoreNameUnknown = 206;      // the name is not in the name set
constexpr u16 kStoreRangeExists = 207;      // a range with the same first address exists
constexpr u16 kStoreRangeOverlaps = 208;    // the range overlaps an existing range
// The tunnel store's called-station ids.
constexpr u16 kStoreDnisExists = 208;       // an equal id is already in the list
constexpr u16 kStoreDnisMissing = 209;      // no such id in the list
