// Loading and driving a plug-in library through its exports and entry table.
#include "plugin.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace pluginhost {
namespace {
using GetApiVersionFn = int(HOSTCALL*)(int*, int*);
using ModuleInitFn = int(HOSTCALL*)(void*, void*, Proc*);
using ModuleTerminateFn = void(HOSTCALL*)();
using LibCreateFn = int(HOSTCALL*)(void*, const char*, const char*, void**);
using LibDestroyFn = void(HOSTCALL*)(void*);
using ProcessRequestFn = int(HOSTCALL*)(void*, void*, int);
using LibAuthenticateFn = int(HOSTCALL*)(void*, void*, void*, const char*, void*, void*);
using LibEntry4Fn = int(HOSTCALL*)(void*, void*, void*, void*, void*, void*);
using LibEntry5Fn = void(HOSTCALL*)(void*, void*);

// The entry table as the plug-in lays it out: a 32-bit count, then pointers.
struct EntryTableView {
    // With 64-bit pointers the compiler pads after the count, so the entries start at offset 8.
    // Eight is only the most this view can name; entries from count onward must not be read.
    uint32_t count;
    Proc entry[8];
};

// The host's password record.
struct PasswordEntry {
    int type;
    char* text;
};

// Two names share index 2: the third entry handles either requests or authentication, depending on
// the kind of plug-in.
enum Entry : uint32_t { kLibCreate = 0, kLibDestroy = 1, kProcessRequest = 2, kAuthenticate = 2,
                        kEntry4 = 3, kEntry5 = 4 };

void* LoadModule(const std::string& path, std::string* error) {
#if defined(_WIN32)
    HMODULE m = LoadLibraryA(path.c_str());
    if (!m && error)
        *error = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(m);
#else
    // RTLD_NOW resolves the symbols here, so a missing function fails the load and not some later
    // call. RTLD_LOCAL keeps the plug-in's symbols from serving libraries loaded afterwards.
    void* m = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m && error)
        *error = dlerror();
    return m;
#endif
}

Proc FindExport(void* module, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<Proc>(GetProcAddress(static_cast<HMODULE>(module), name));
#else
    return reinterpret_cast<Proc>(dlsym(module, name));
#endif
}

template <class Fn>
Fn As(Proc p) {
    // Nothing checks the signature; Fn must match what the plug-in really exports.
    return reinterpret_cast<Fn>(p);
}
}  // namespace

bool Plugin::Load(const std::string& path, std::string* error) {
    m_module = LoadModule(path, error);
    if (!m_module)
        return false;
    m_getApiVersion = FindExport(m_module, "GetApiVersion");
    m_moduleInit = FindExport(m_module, "ModuleInit");
    m_moduleTerminate = FindExport(m_module, "ModuleTerminate");
    // All three are required. The library stays loaded even when one is missing.
    if (!m_getApiVersion || !m_moduleInit || !m_moduleTerminate) {
        if (error)
            *error = "the library lacks GetApiVersion, ModuleInit or ModuleTerminate";
        return false;
    }
    return true;
}

int Plugin::ApiVersion(int* first, int* second) {
    return As<GetApiVersionFn>(m_getApiVersion)(first, second);
}

int Plugin::Init() {
    // On a non-zero result the slot, count and entries keep their earlier values.
    int rc = As<ModuleInitFn>(m_moduleInit)(nullptr, m_host.Context(), m_host.Table());
    if (rc != 0)
        return rc;
    const EntryTableView* table = static_cast<const EntryTableView*>(m_host.RegisteredTable());
    m_slot = m_host.RegisteredSlot();
    // With no table registered the count is 0 and Entry gives null for every index.
    m_count = table ? table->count : 0;
    // Capped before the copy because m_entries holds eight: a count of 10 copies entries 0 to 7.
    if (m_count > 8)
        m_count = 8;
    for (uint32_t i = 0; i < m_count; ++i)
        m_entries[i] = table->entry[i];
    return 0;
}

void Plugin::Terminate() {
    As<ModuleTerminateFn>(m_moduleTerminate)();
}

int Plugin::Create(const std::string& configFile, const std::string& name, void** library) {
    Instance* instance = m_host.NewInstance(name);
    // Entry gives null from the registered count onward, so this and the calls below need an Init
    // that returned 0 and a table long enough for their index.
    return As<LibCreateFn>(Entry(kLibCreate))(instance, configFile.c_str(), name.c_str(), library);
}

void Plugin::Destroy(void* library) {
    As<LibDestroyFn>(Entry(kLibDestroy))(library);
}

int Plugin::ProcessRequest(void* library, HostRequest& request, int type) {
    // The handle lives in this stack frame, so the plug-in may use it only until the call returns.
    RequestHandle handle{&m_host, &request};
    return As<ProcessRequestFn>(Entry(kProcessRequest))(library, &handle, type);
}

int Plugin::Authenticate(void* library, HostRequest& request, const char* user, int passwordType,
                         const char* password) {
    RequestHandle handle{&m_host, &request};
    // The record wants a writable char*, so the password is copied into a local string that lasts
    // for the call. A null password stays null in the record, while "" becomes a pointer to an
    // empty text.
    std::string text = password ? password : "";
    PasswordEntry record{passwordType, password ? &text[0] : nullptr};
    return As<LibAuthenticateFn>(Entry(kAuthenticate))(library, &handle, nullptr, user, &record,
                                                      nullptr);
}

int Plugin::Entry4(void* library) {
    return As<LibEntry4Fn>(Entry(kEntry4))(library, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void Plugin::Entry5(void* library) {
    As<LibEntry5Fn>(Entry(kEntry5))(library, nullptr);
}

}  // namespace pluginhost
