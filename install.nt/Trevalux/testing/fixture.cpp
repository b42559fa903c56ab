// The fake installation of the uninstaller's run tests: files, service,
// sleepers and the uninstaller's own process.
#include "fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver.h"

namespace fs = std::filesystem;

namespace {

// Built programs and stand-ins, named by the build (Z: reaches the tree).
const char* const kBuiltUninstaller = TREVALUX_EXE;
const char* const kBuiltService = FAKESVC_EXE;
const char* const kBuiltSleeper = SLEEPER_EXE;
const char* const kBuiltFakeUninstaller = FAKEUNINST_EXE;
const char* const kBuiltNetapiStub = NETAPI32_STUB;
const char* const kBuiltLoadperfStub = LOADPERF_STUB;

constexpr DWORD kPollMs = 50;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps the "\r\n" in the test texts exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

fs::path PathOf(const char* utf8) {
    return fs::path(Wide(utf8));
}

void Copy(const char* from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

const char* SleeperPath(SleeperPlace place) {
    switch (place) {
    case SleeperPlace::Admin:
    // Both places share one long path; StartSleepers turns it into the short form for the second.
    case SleeperPlace::AdminByShortPath: return "C:\\fake\\Corvane Radius\\Admin\\sleeper.exe";
    case SleeperPlace::LookAlike: return "C:\\fake\\Corvane Radius2\\sleeper.exe";
    case SleeperPlace::Elsewhere: return "C:\\other\\sleeper.exe";
    }
    return "";
}

struct ScManager {
    // When the manager cannot be opened the handle stays null, and the destructor then has nothing
    // to close.
    SC_HANDLE handle = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ~ScManager() {
        if (handle) CloseServiceHandle(handle);
    }
};

void EndProcessById(DWORD pid) {
    if (!pid) return;
    // SYNCHRONIZE is needed for the wait below; PROCESS_TERMINATE alone would not allow it.
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) return;
    TerminateProcess(process, 1);
    // TerminateProcess returns before the process is fully gone, so wait up to 5 seconds for its
    // end.
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
}

// The environment of this process with the trace file named, as a block
// for CreateProcess. (The prefix makes the uninstaller prefer the stand-ins
// beside it.)
std::string UninstallerEnvironment() {
    std::string block;
    char* strings = GetEnvironmentStringsA();
    // The block is a run of NUL-terminated entries closed by an empty one, so each step skips the
    // text and its NUL.
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
        // Drops an inherited value so that the variable occurs once, with the value added below.
        // The 15 characters include the "=", so a longer name that begins the same way is kept.
        if (_strnicmp(entry, "TREVALUX_TRACE=", 15) == 0) continue;
        block.append(entry).push_back('\0');
    }
    FreeEnvironmentStringsA(strings);
    block.append(std::string("TREVALUX_TRACE=") + kCallTrace).push_back('\0');
    // A second NUL right after that of the last entry ends the whole block.
    block.push_back('\0');
    return block;
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
    std::wstring wide(utf8.size(), L'\0');
    int chars = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    wide.data(), static_cast<int>(wide.size()));
    wide.resize(chars > 0 ? chars : 0);
    return wide;
}

bool FileExists(const char* path) {
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const char* path) {
    std::ifstream file(PathOf(path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteText(const char* path, const std::string& text) {
    Write(PathOf(path), text);
}

bool RemoveFolder(const char* path) {
    std::error_code ignored;
    fs::remove_all(PathOf(path), ignored);
    return !FileExists(path);
}

// Existence alone ends the wait, so the writer must make the file appear complete. The fake
// uninstaller does so by renaming its finished ".part" file.
std::string WaitForText(const char* path, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!FileExists(path) && GetTickCount() - start < timeoutMs) Sleep(kPollMs);
    return ReadText(path);
}

void LayOutInstallation() {
    std::error_code ignored;
    fs::remove_all("C:\\fake", ignored);
    fs::remove_all("C:\\other", ignored);
    fs::remove("C:\\root.usr", ignored);
    const fs::path install = kInstallDir;
    Write(install / "radius.usr", "radsvc\r\n");
    Write(install / "import.log", "import\r\n");
    Write(install / "export.log", "export\r\n");
    Write(install / "other.log", "stays\r\n");
    for (const char* name : {"a.dat", "b.hst", "c.log", "d.act", "keep.txt"}) {
        Write(install / "Service" / name, name);
    }
    Write(install / "Admin" / "h.gid", "help index");
    Write(install / "Admin" / "keep.hlp", "help");
    // Long names that only begin like a mask: their short names match it.
    Write(install / "names.usrx", "stays");
    Write(install / "Admin" / "h.gidx", "stays");
    for (const char* name : {"notes.data", "hist.hsts", "old.logs", "acct.actual"}) {
        Write(install / "Service" / name, name);
    }
    Write("C:\\fake\\Corvane Radius2\\x.gid", "look-alike");
    // Bait beside the installation, in the folder above it.
    Write("C:\\fake\\top.usr", "not ours");
    Write("C:\\root.usr", "not ours");
    // Bait for a directory taken against the working folder.
    const fs::path other = kOtherDir;
    Write(other / "my.usr", "not ours");
    Write(other / "Admin" / "h.gid", "not ours");
    Copy(kBuiltUninstaller, kUninstallerCopy);
    Copy(kBuiltNetapiStub, install / "netapi32.dll");
    Copy(kBuiltLoadperfStub, install / "loadperf.dll");
    Copy(kBuiltService, kServiceInside);
    Copy(kBuiltService, kServiceOutside);
    Copy(kBuiltFakeUninstaller, kFakeUninstaller);
    for (SleeperPlace place : {SleeperPlace::Admin, SleeperPlace::LookAlike, SleeperPlace::Elsewhere}) {
        Copy(kBuiltSleeper, SleeperPath(place));
    }
}

bool ServiceExists() {
    ScManager manager;
    SC_HANDLE service = OpenServiceA(manager.handle, kServiceName, SERVICE_QUERY_STATUS);
    // Only the definite answer "does not exist" counts as gone. Any other failure, such as denied
    // access, is reported as existing, so RemoveServiceByForce does not claim success on it.
    if (!service) return GetLastError() != ERROR_SERVICE_DOES_NOT_EXIST;
    CloseServiceHandle(service);
    return true;
}

namespace {

// The service's status with its process id; false when it cannot be
// queried (as when it is not installed).
bool QueryService(SERVICE_STATUS_PROCESS* status) {
    ScManager manager;
    SC_HANDLE service = OpenServiceA(manager.handle, kServiceName, SERVICE_QUERY_STATUS);
    if (!service) return false;
    DWORD needed = 0;
    bool ok = QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(status),
                                   sizeof *status, &needed);
    CloseServiceHandle(service);
    return ok;
}

}  // namespace

DWORD ServiceState() {
    SERVICE_STATUS_PROCESS status{};
    // 0 cannot be mistaken for a real state, since the lowest one, SERVICE_STOPPED, is 1.
    return QueryService(&status) ? status.dwCurrentState : 0;
}

DWORD ServiceProcessId() {
    SERVICE_STATUS_PROCESS status{};
    if (!QueryService(&status) || status.dwCurrentState == SERVICE_STOPPED) return 0;
    return status.dwProcessId;
}

bool MarkServiceForDeletion() {
    ScManager manager;
    SC_HANDLE service = OpenServiceA(manager.handle, kServiceName, SERVICE_ALL_ACCESS);
    if (!service) return false;
    // DeleteService only marks the service. The control manager drops it once it has stopped and
    // its last open handle is closed, so a running service still exists after this.
    bool marked = DeleteService(service);
    CloseServiceHandle(service);
    return marked;
}

bool RemoveServiceByForce() {
    // Ending the process comes first because in "pending" and "refuse" mode the fake service would
    // not stop on request, and a running service outlives its deletion mark.
    EndProcessById(ServiceProcessId());
    {
        ScManager manager;
        SC_HANDLE service = OpenServiceA(manager.handle, kServiceName, SERVICE_ALL_ACCESS);
        if (service) {
            DeleteService(service);
            // Must happen before the wait below, since an open handle would keep the marked
            // service in existence.
            CloseServiceHandle(service);
        }
    }
    DWORD start = GetTickCount();
    while (ServiceExists() && GetTickCount() - start < 5000) Sleep(kPollMs);
    return !ServiceExists();
}

bool InstallFakeService(const char* mode, const char* program) {
    // The program path is quoted for its blank; the trace path has none. In mode "stop" this gives
    // "C:\fake\Corvane Radius\Service\fakesvc.exe" stop C:\fake\service.txt, so the service gets
    // the mode as its first argument and the trace file as its second.
    std::string command = std::string("\"") + program + "\" " + mode + " " + kServiceTrace;
    ScManager manager;
    SC_HANDLE service = CreateServiceA(manager.handle, kServiceName, kServiceName, SERVICE_ALL_ACCESS,
                                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START,
                                       SERVICE_ERROR_NORMAL, command.c_str(), nullptr, nullptr,
                                       nullptr, nullptr, nullptr);
    if (!service) return false;
    bool started = StartServiceA(service, 0, nullptr);
    CloseServiceHandle(service);
    DWORD start = GetTickCount();
    // A successful StartServiceA does not mean that the service is running yet, so poll its state
    // for up to 10 seconds. A failed start skips the wait.
    while (started && ServiceState() != SERVICE_RUNNING && GetTickCount() - start < 10000) {
        Sleep(kPollMs);
    }
    return started && ServiceState() == SERVICE_RUNNING;
}

std::vector<Sleeper> StartSleepers() {
    std::vector<Sleeper> sleepers;
    for (SleeperPlace place : {SleeperPlace::Admin, SleeperPlace::AdminByShortPath,
                               SleeperPlace::LookAlike, SleeperPlace::Elsewhere}) {
        char program[MAX_PATH];
        lstrcpynA(program, SleeperPath(place), MAX_PATH);
        if (place == SleeperPlace::AdminByShortPath &&
            GetShortPathNameA(SleeperPath(place), program, MAX_PATH) == 0) {
            continue;
        }
        if (HANDLE process = StartProgram(program)) sleepers.push_back({place, process});
    }
    return sleepers;
}

bool StillRunning(const Sleeper& sleeper, DWORD* exitCode) {
    // A wait of 0 ms only asks: WAIT_TIMEOUT means that the process has not ended.
    if (WaitForSingleObject(sleeper.process, 0) == WAIT_TIMEOUT) return true;
    // The code tells how it ended: a sleeper that ran out its two minutes returns 7.
    if (exitCode) GetExitCodeProcess(sleeper.process, exitCode);
    return false;
}

void EndSleepers(std::vector<Sleeper>* sleepers) {
    for (Sleeper& sleeper : *sleepers) {
        // Has no effect on a sleeper that has already ended; its handle must still be closed
        // below.
        TerminateProcess(sleeper.process, 1);
        WaitForSingleObject(sleeper.process, 5000);
        CloseHandle(sleeper.process);
    }
    sleepers->clear();
}

bool PlaceSleeper(const char* path) {
    std::error_code failed;
    fs::create_directories(PathOf(path).parent_path(), failed);
    return fs::copy_file(kBuiltSleeper, PathOf(path), fs::copy_options::overwrite_existing, failed);
}

HANDLE StartProgram(const char* path) {
    std::wstring program = Wide(path);
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, L"C:\\",
                        &startup, &info)) {
        return nullptr;
    }
    CloseHandle(info.hThread);
    return info.hProcess;
}

bool StartUninstaller(const std::string& arguments, UninstallerProcess* run,
                      const char* workingDir) {
    std::wstring command = L"\"" + Wide(kUninstallerCopy) + L"\" " + Wide(arguments);
    std::string environment = UninstallerEnvironment();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(Wide(kUninstallerCopy).c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                        environment.data(), Wide(workingDir).c_str(), &startup, &info)) {
        return false;
    }
    CloseHandle(info.hThread);
    run->process = info.hProcess;
    run->pid = info.dwProcessId;
    return true;
}

void EndUninstaller(UninstallerProcess* run) {
    // Nothing was started, or an earlier call already reset *run, so calling this twice does no
    // harm.
    if (!run->process) return;
    if (WaitForSingleObject(run->process, 0) == WAIT_TIMEOUT) {
        std::vector<std::string> ignored;
        // Gives the process 2 seconds to end by itself as its boxes are cancelled; the termination
        // below is for one that does not.
        WaitForExitClosingWindows(run->process, run->pid, kCaption, 2000, &ignored);
        TerminateProcess(run->process, 1);
        WaitForSingleObject(run->process, 5000);
    }
    CloseHandle(run->process);
    *run = UninstallerProcess{};
}
