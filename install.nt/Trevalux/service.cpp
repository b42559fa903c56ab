// Stopping and deleting the product's NT service.
#include "service.h"

#include <windows.h>

namespace {

// These values are what callers get back, with 0 for success; the tests compare against the plain
// number 7.
constexpr int kNoManager = 1;
constexpr int kNoService = 4;
constexpr int kNotDeleted = 5;
constexpr int kNotStopped = 6;
constexpr int kNotInstalled = 7;

constexpr DWORD kStopWaitMs = 1000;
// Together with the first wait this allows 1 + 15 = 16 seconds for stopping.
constexpr int kFurtherStopWaits = 15;

// Closes a service control manager handle when it goes out of scope.
struct ScHandle {
    SC_HANDLE handle;
    explicit ScHandle(SC_HANDLE h) : handle(h) {}
    ~ScHandle() {
        if (handle) CloseServiceHandle(handle);
    }
    ScHandle(const ScHandle&) = delete;
    ScHandle& operator=(const ScHandle&) = delete;
};

}  // namespace

int StopProductService(const char* serviceName) {
    // Declared before the service handle, so it is closed after it.
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager.handle) return kNoManager;
    ScHandle service(OpenServiceA(manager.handle, serviceName, SERVICE_ALL_ACCESS));
    if (!service.handle) {
        // The error code is read before the destructors run, as closing a handle could change it.
        return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST ? kNotInstalled : kNoService;
    }
    SERVICE_STATUS status{};
    // Any refusal counts as success, whether the service is already stopped or does not accept the
    // request, so that removal can go on.
    if (!ControlService(service.handle, SERVICE_CONTROL_STOP, &status)) return 0;

    Sleep(kStopWaitMs);
    SERVICE_STATUS queried{};
    // Queried into a separate variable, so a failed query keeps the last known state. If that is
    // STOP_PENDING, the result is 6.
    bool ok = QueryServiceStatus(service.handle, &queried);
    if (ok) status = queried;
    int furtherWaits = 0;
    while (ok && status.dwCurrentState == SERVICE_STOP_PENDING && furtherWaits < kFurtherStopWaits) {
        Sleep(kStopWaitMs);
        ++furtherWaits;
        ok = QueryServiceStatus(service.handle, &queried);
        if (ok) status = queried;
    }
    // A service that reached STOPPED on the last query is stopped, however
    // many waits it took.
    return status.dwCurrentState == SERVICE_STOPPED ? 0 : kNotStopped;
}

int RemoveProductService(const char* serviceName) {
    int stopped = StopProductService(serviceName);
    if (stopped == kNotInstalled) return 0;
    if (stopped != 0) return stopped;
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager.handle) return kNoManager;
    ScHandle service(OpenServiceA(manager.handle, serviceName, SERVICE_ALL_ACCESS));
    if (!service.handle) {
        return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST ? 0 : kNoService;
    }
    // DeleteService only marks the entry; Windows drops it once the service has stopped and all
    // handles are closed.
    return DeleteService(service.handle) ? 0 : kNotDeleted;
}
