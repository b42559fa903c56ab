// Host-name resolution for places where an IPv4 address is typed. Network
// order: the four bytes in memory are the four numbers in text order.
#pragma once
#include <windows.h>

#include "base/types.h"

// 1 and the host's first address (network order), or 0. The socket library
// is loaded for this one call from the system directory; when it is missing
// or unsuitable the answer is 0 without a box. An unknown host shows
// "Unable to resolve host name %s" under "ERROR", owned by owner.
int ResolveHostName(HWND owner, const char* hostName, u32* address);

// 1 when edit editId of dialog holds an address (or nothing) afterwards: a
// host name in it is replaced by its address. 0, with the whole text
// selected, when the name could not be resolved.
int UiResolveAddressEdit(HWND dialog, int editId);
