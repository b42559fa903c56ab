// The stand-in for the RADIUS server's plug-in host: the host function
// table a plug-in receives in ModuleInit, written from the host's side.
// Profile reads from INI files, a timestamped log, the status callback,
// registration of libraries and methods, attribute filters and enumeration
// over request objects, the password check and the profile and full-name
// setters. Every slot no plug-in uses traps (the process aborts naming the
// slot), so a call through a wrong slot number cannot pass unnoticed.
// Fault switches make registration, filters, enumeration, profile reads
// and the password check fail with a chosen code.
#pragma once
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hostini.h"
#include "hostlog.h"
#include "hostrequest.h"

#if defined(_WIN32)
#define HOSTCALL __cdecl
#else
#define HOSTCALL
#endif

namespace pluginhost {

using Proc = void(HOSTCALL*)();
constexpr int kTableSlots = 48;

// Codes the host answers with.
constexpr int kUnknownAttribute = 1;
constexpr int kPasswordRejected = 1;
constexpr int kPasswordFormUnsupported = 3;  // only clear text is checked here

class Host;

// The instance handle given to LibCreate.
struct Instance {
    Host* host;
    std::string name;
};

// The request handle given to ProcessRequest and LibAuthenticate.
struct RequestHandle {
    Host* host;
    HostRequest* request;
};

struct MethodRegistration {
    Instance* instance;
    int zero;
    int caseFlag;
    std::string name;
};

struct PasswordCheck {
    int recordType;
    std::string given;
    int format;
    std::string stored;
    int last;  // the fifth argument
    int result;
};

// 0: normal; any other value is what the call returns instead.
struct Faults {
    std::atomic<int> registerLibrary{0};
    std::atomic<int> registerMethod{0};
    std::atomic<int> createFilter{0};
    std::atomic<int> enumerate{0};
    std::atomic<int> profile{0};
    std::atomic<int> checkPassword{0};
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The table and context passed to ModuleInit.
    Proc* Table() { return m_table; }
    void* Context() { return this; }

    IniStore& Config() { return m_config; }
    HostLog& Log() { return m_log; }
    Dictionary& Dict() { return m_dictionary; }
    Faults faults;

    Instance* NewInstance(const std::string& name);

    std::vector<std::string> Statuses() const;
    bool WaitForStatuses(size_t count, int timeoutMs) const;

    // The last entry table registered, and through which slot (8 or 23).
    void* RegisteredTable() const;
    int RegisteredSlot() const;
    int Registrations() const;
    std::vector<MethodRegistration> Methods() const;
    std::vector<PasswordCheck> PasswordChecks() const;
    // How often AddFilterAttribute was asked about a name (any case).
    int FilterAsks(const std::string& name) const;
    int LiveFilters() const { return m_liveFilters.load(); }

    // Called by the table's functions.
    void AddStatus(const char* text);
    int Register(int slot, void* table);
    int RegisterMethod(Instance* instance, int zero, int caseFlag, const char* name);
    void CountFilterAsk(const std::string& name);
    void FilterMade(int delta) { m_liveFilters += delta; }
    int CheckPassword(int recordType, const char* given, int format, const char* stored, int last);

private:
    Proc m_table[kTableSlots];
    IniStore m_config;
    HostLog m_log;
    Dictionary m_dictionary;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_statusAdded;
    std::vector<std::string> m_statuses;
    void* m_registeredTable = nullptr;
    int m_registeredSlot = 0;
    int m_registrations = 0;
    std::vector<MethodRegistration> m_methods;
    std::vector<PasswordCheck> m_checks;
    std::map<std::string, int> m_filterAsks;
    std::vector<std::unique_ptr<Instance>> m_instances;
    std::atomic<int> m_liveFilters{0};
};

}  // namespace pluginhost
