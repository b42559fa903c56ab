// What an edit-lock request returns, from the outcome of the request and
// the lock result the server put in the reply's first field.
#pragma once
#include "base/status.h"

constexpr u16 kLockOpAcquire = 1;
constexpr u16 kLockOpRelease = 2;

// requestOk: the transaction worked and the header status was 0. result:
// the u16 of the first reply field when its tag is 3, else NULL.
// Acquire: 0 when granted (result 1, or no result at all), 0x6B for 2,
// else 0x68. Release: 0 for 3; 0x68 without a result or for 4 and 6; any
// other result as it stands.
u16 LockResultStatus(u16 op, bool requestOk, const u8* result);
