// Loads a plug-in library (dlopen / LoadLibrary) and drives it the way the
// server does: GetApiVersion, ModuleInit with the host's table, the entry
// table the plug-in registered, LibCreate, requests, LibDestroy, and
// ModuleTerminate. The library stays loaded until the process ends.
#pragma once
#include <cstdint>
#include <string>

#include "host.h"

namespace pluginhost {

class Plugin {
public:
    explicit Plugin(Host& host) : m_host(host) {}

    // False with a reason when the library or one of its exports is missing.
    bool Load(const std::string& path, std::string* error);

    int ApiVersion(int* first, int* second);
    // ModuleInit; on 0 the registered entry table is taken over.
    int Init();
    void Terminate();

    bool IsAccounting() const { return m_slot == 23; }
    uint32_t EntryCount() const { return m_count; }
    Proc Entry(uint32_t i) const { return i < m_count ? m_entries[i] : nullptr; }

    // LibCreate with a new instance handle named after the method.
    int Create(const std::string& configFile, const std::string& name, void** library);
    void Destroy(void* library);
    int ProcessRequest(void* library, HostRequest& request, int type);
    int Authenticate(void* library, HostRequest& request, const char* user, int passwordType,
                     const char* password);
    int Entry4(void* library);
    void Entry5(void* library);

private:
    Host& m_host;
    void* m_module = nullptr;
    Proc m_getApiVersion = nullptr, m_moduleInit = nullptr, m_moduleTerminate = nullptr;
    int m_slot = 0;
    uint32_t m_count = 0;
    Proc m_entries[8] = {};
};

}  // namespace pluginhost
