// Status codes that the administration program makes itself. Every server
// request and store operation returns a u16 status, 0 for success.
#pragma once
#include "base/types.h"

// TransportStatus: the client side of the server API.
constexpr u16 kStatusUnableToExecute = 0x68;  // pipe, transaction or reply failed
constexpr u16 kStatusLogonNeeded = 0x71;      // the pipe refused the current user
constexpr u16 kStatusNotConnected = 0x8003;   // no connection

// The configuration database, the edit lock and the session list.
constexpr u16 kStatusOutOfMemory = 0x65;         // a block could not be had
constexpr u16 kStatusLockTimeout = 0x6B;         // the edit lock was not had within the wait
constexpr u16 kStatusSessionListFailed = 0xFFFF; // a session batch could not be stored
