// The server's edit lock (service 10), shared by every administration
// program connected to it: the plain lock around enumerations, editor reads
// and saves, and the named lock on a host's name.
#pragma once
#include "server/lockresult.h"

// Every lock request asks the server to wait this long for the lock.
constexpr u32 kEditLockWaitMs = 10000;

// One lock request: op 1 acquire / 2 release, named 0 plain / 1 named (with
// name). Returns the transport or header status. On header status 0,
// *result points at the u16 lock result in the reply buffer (valid until
// the next request) when the first reply field is tag 3, else it is NULL;
// on any failure *result is left alone.
u16 SrvLockRequest(u16 op, u16 named, const char* name, const u8** result, u32 waitMs);

// The plain lock. Acquire: 0, 0x6B (timeout) or 0x68; release: 0, 0x68 or
// the server's own result (see LockResultStatus).
u16 SrvAcquireEditLock();
u16 SrvReleaseEditLock();
// The named lock on a host's name, same results.
u16 SrvAcquireHostLock(const char* hostName);
u16 SrvReleaseHostLock(const char* hostName);
