// Stopping and deleting the product's NT service through the service
// control manager of this computer. Win32 only.
#pragma once

// Stops the service and waits for it: 1,000 ms, then up to 15 more waits
// of 1,000 ms while it reports STOP_PENDING. Returns 0 stopped (also when
// the stop request was refused, as for a service that is not running),
// 1 the service control manager could not be opened, 4 the service could
// not be opened, 6 the service did not reach the stopped state in time,
// 7 no such service.
int StopProductService(const char* serviceName);

// Stops and deletes the service. Returns 0 deleted or nothing to delete,
// 1 and 4 as above, 5 the service could not be deleted, 6 not stopped.
int RemoveProductService(const char* serviceName);
