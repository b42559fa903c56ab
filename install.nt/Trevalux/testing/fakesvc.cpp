// A fake "Corvane Radius" service for the uninstaller's tests. Its first
// argument chooses how it meets a stop request: "stop" stops, "pending"
// stays in STOP_PENDING, "refuse" accepts no stop at all. On a stop
// request it appends to the trace file (second argument) whether
// "killbtrv.cfg" was present beside it. It ends by itself after two
// minutes so that it never outlives a test run.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kLifetimeMs = 120000;

char gServiceName[] = "Corvane Radius";
std::string gMode = "stop";
std::string gTrace;
SERVICE_STATUS_HANDLE gStatusHandle;
SERVICE_STATUS gStatus;
HANDLE gStopped;

void Trace(const std::string& line) {
    if (gTrace.empty()) return;
    if (FILE* file = std::fopen(gTrace.c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

bool MarkerPresent() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\') --n;
    path[n] = '\0';
    std::string marker = std::string(path) + "killbtrv.cfg";
    return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Report(DWORD state) {
    gStatus.dwCurrentState = state;
    gStatus.dwWaitHint = state == SERVICE_STOP_PENDING ? 60000 : 0;
    if (state == SERVICE_STOP_PENDING) ++gStatus.dwCheckPoint;
    SetServiceStatus(gStatusHandle, &gStatus);
}

DWORD WINAPI Handler(DWORD control, DWORD, void*, void*) {
    if (control == SERVICE_CONTROL_STOP && gMode == "refuse") {
        Trace("stop refused");
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
    if (control == SERVICE_CONTROL_STOP) {
        Trace(std::string("stop marker=") + (MarkerPresent() ? "1" : "0"));
        Report(SERVICE_STOP_PENDING);
        if (gMode != "pending") SetEvent(gStopped);
        return NO_ERROR;
    }
    if (control == SERVICE_CONTROL_INTERROGATE) return NO_ERROR;
    return ERROR_CALL_NOT_IMPLEMENTED;
}

void WINAPI ServiceMain(DWORD, char**) {
    gStatusHandle = RegisterServiceCtrlHandlerExA(gServiceName, Handler, nullptr);
    gStatus.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    gStatus.dwControlsAccepted = gMode == "refuse" ? 0 : SERVICE_ACCEPT_STOP;
    Report(SERVICE_RUNNING);
    Trace("running " + gMode);
    WaitForSingleObject(gStopped, kLifetimeMs);
    Report(SERVICE_STOPPED);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) gMode = argv[1];
    if (argc > 2) gTrace = argv[2];
    gStopped = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SERVICE_TABLE_ENTRYA table[] = {{gServiceName, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherA(table) ? 0 : 1;
}
