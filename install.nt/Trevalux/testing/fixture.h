// The fake installation the uninstaller's run tests work on, inside a
// throwaway Wine prefix: the folders and files of "C:\fake\Corvane Radius"
// (a long name, so that its short form differs), bait files in C:\other
// and in C:\fake above it, a fake "Corvane Radius" service, sleepers
// inside and beside the directory, the installer's fake uninstaller, and
// the uninstaller started as a separate process with recording stand-ins
// for netapi32 and loadperf beside it.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

constexpr const char* kCaption = "Corvane Radius Uninstall";
constexpr const char* kServiceName = "Corvane Radius";
constexpr const char* kInstallDir = "C:\\fake\\Corvane Radius\\";
constexpr const char* kFakeUninstaller = "C:\\fake\\uninst.exe";
constexpr const char* kUninstallerCopy = "C:\\fake\\Corvane Radius\\Trevalux.exe";
constexpr const char* kServiceFolder = "C:\\fake\\Corvane Radius\\Service\\";
constexpr const char* kMarker = "C:\\fake\\Corvane Radius\\Service\\killbtrv.cfg";
// The fake service's program: in Service\ (a leftover process of the
// installation) or beside the installation.
constexpr const char* kServiceInside = "C:\\fake\\Corvane Radius\\Service\\fakesvc.exe";
constexpr const char* kServiceOutside = "C:\\fake\\fakesvc.exe";
// The folder of the sleeper that runs outside the installation, and the
// working folder of the runs that give a relative directory.
constexpr const char* kOtherDir = "C:\\other";
// What the stand-in DLLs and the fake service record.
constexpr const char* kCallTrace = "C:\\fake\\calls.txt";
constexpr const char* kServiceTrace = "C:\\fake\\service.txt";
// What the fake uninstaller records: its command line.
constexpr const char* kLaunchRecord = "C:\\fake\\uninst.txt";

// Where a sleeper runs from: Admin\ (started by its long path, and again
// by its short one), a folder whose name begins like the installation's,
// and C:\other.
enum class SleeperPlace { Admin, AdminByShortPath, LookAlike, Elsewhere };

// Paths and texts here are UTF-8, so that a test can name a file outside
// the ANSI code page; they reach the system in their wide form.
std::wstring Wide(std::string_view utf8);

bool FileExists(const char* path);
// The whole file, or "" when it cannot be read.
std::string ReadText(const char* path);
// Waits up to timeoutMs for the file to appear; its text, or "".
std::string WaitForText(const char* path, DWORD timeoutMs);
// Writes text as the whole file, making its folders.
void WriteText(const char* path, const std::string& text);
// Removes a folder with everything in it; true when it is gone.
bool RemoveFolder(const char* path);

// Lays the fake installation out anew (everything under C:\fake and
// C:\other is replaced).
void LayOutInstallation();

// Removes the "Corvane Radius" service if it is there, ending its process
// first. True when it is gone.
bool RemoveServiceByForce();
// Registers and starts the fake service in the given mode ("stop",
// "pending", "refuse") from program; true once it runs.
bool InstallFakeService(const char* mode, const char* program = kServiceInside);
// Deletes the service without stopping it first; true when it is marked.
bool MarkServiceForDeletion();
// True while the service control manager knows the service.
bool ServiceExists();
// The service's current state, 0 when it cannot be queried.
DWORD ServiceState();
// The process id of the running service, 0 when none.
DWORD ServiceProcessId();

// A sleeper process started from one of the three places.
struct Sleeper {
    SleeperPlace place;
    HANDLE process;
};
// One sleeper from each place.
std::vector<Sleeper> StartSleepers();
// True while the sleeper runs; *exitCode gets its exit code otherwise.
bool StillRunning(const Sleeper& sleeper, DWORD* exitCode = nullptr);
void EndSleepers(std::vector<Sleeper>* sleepers);

// Copies the sleeper program to path, making its folders; true when done.
bool PlaceSleeper(const char* path);
// Starts the program at path (its working folder C:\); null when it cannot.
HANDLE StartProgram(const char* path);

// The uninstaller's copy in the installation directory, started with the
// given command line (in its wide form) and the recording stand-ins
// preferred.
struct UninstallerProcess {
    HANDLE process = nullptr;
    DWORD pid = 0;
};
// The working folder is workingDir.
bool StartUninstaller(const std::string& arguments, UninstallerProcess* run,
                      const char* workingDir = "C:\\fake");
// Ends the process if it still runs, closing its windows first.
void EndUninstaller(UninstallerProcess* run);
