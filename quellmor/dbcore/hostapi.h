// What crosses between the RADIUS server (the host) and a plug-in: the
// exported entry points, the entry table a plug-in registers, the host
// function table it receives, and the records the host builds.
// One calling convention (cdecl) on both sides; HostLog is variadic.
#pragma once
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define PLUGCALL __cdecl
#define PLUGIN_EXPORT
#else
#define PLUGCALL
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// Opaque handles of the host: instance, request, filter.
using HostHandle = void*;

// A slot of the host function table. Callers cast it to the slot's type.
using HostProc = void(PLUGCALL*)();

// Slot numbers of the host function table that the plug-ins call. On i686
// slot n lies at byte offset 4n; on a 64-bit build the table is indexed by
// slot, so every build reads the same entry.
enum HostSlot : int {
    kSlotGetProfileString = 1,
    kSlotGetProfileInt = 2,
    kSlotLog = 5,
    kSlotSetStatus = 7,
    kSlotRegisterAuthLibrary = 8,
    kSlotRegisterAuthMethod = 9,
    kSlotSetUserProfile = 15,
    kSlotSetUserFullName = 17,
    kSlotCheckPassword = 18,
    kSlotRegisterAcctLibrary = 23,
    kSlotCreateFilter = 24,
    kSlotAddFilterAttribute = 25,
    kSlotReleaseFilter = 26,
    kSlotEnumerateAttributes = 27,
    kSlotGetNasAddress = 28,
    kSlotGetNasName = 29,
    kSlotGetNasModel = 30,
    kSlotGetFullName = 31,
    kSlotGetAuthType = 32,
    kSlotGetTransactionTime = 33,
};

// The plug-ins read slots 0 to 33; the host's table may be longer.
constexpr int kHostSlotsRead = 34;

struct HostFunctionTable {
    HostProc slot[kHostSlotsRead];
};

// Kinds of attribute values, as the host reports them.
enum ValueKind : int {
    kValueInteger = 1,
    kValueAddress = 2,  // IPv4, 4 bytes, first octet first
    kValueTime = 3,     // 32-bit seconds since 1970
    kValueString = 4,
    kValueBinary = 5,
};

// Built by the host: type 1 is a clear-text password.
struct PasswordRecord {
    int type;
    char* password;
};
constexpr int kPasswordClearText = 1;

// Built by the host for each attribute passed to an enumeration callback.
struct FilterValueRecord {
    uint32_t unused;
    const unsigned char* data;
    int length;
};

// A plug-in's entry table: a 32-bit count, then that many entries.
using PluginProc = void(PLUGCALL*)();
template <size_t N>
struct PluginEntryTable {
    uint32_t count;
    PluginProc entry[N];
};

// Types of the host slots (context/instance/request/filter first).
using HostGetProfileStringFn = int(PLUGCALL*)(void* context, const char* file, const char* section,
                                              const char* key, const char* dflt, char* buffer,
                                              int size, int* length);
using HostGetProfileIntFn = int(PLUGCALL*)(void* context, const char* file, const char* section,
                                           const char* key, int dflt, int* value);
using HostLogFn = void(PLUGCALL*)(void* context, int level, const char* format, ...);
using HostSetStatusFn = void(PLUGCALL*)(void* context, const char* text);
using HostRegisterLibraryFn = int(PLUGCALL*)(void* context, void* entryTable);
using HostRegisterAuthMethodFn = int(PLUGCALL*)(HostHandle instance, int zero, int caseFlag,
                                                const char* name);
using HostSetUserTextFn = void(PLUGCALL*)(HostHandle request, const char* text);
using HostCheckPasswordFn = int(PLUGCALL*)(HostHandle request, PasswordRecord* record, int format,
                                           const char* stored, int minusOne);
using HostCreateFilterFn = int(PLUGCALL*)(HostHandle instance, HostHandle* filter);
using HostAddFilterAttributeFn = int(PLUGCALL*)(HostHandle filter, const char* name, void* cookie,
                                                int* kind);
using HostReleaseFilterFn = void(PLUGCALL*)(HostHandle filter);
using FilterCallbackFn = int(PLUGCALL*)(void* requestObject, void* cookie,
                                        FilterValueRecord* value);
using HostEnumerateAttributesFn = int(PLUGCALL*)(HostHandle request, HostHandle filter,
                                                 void* requestObject, FilterCallbackFn callback);
using HostGetU32Fn = int(PLUGCALL*)(HostHandle request, uint32_t* value);
using HostGetTextFn = int(PLUGCALL*)(HostHandle request, char** text);

// The three exports and the entries of the two tables.
using GetApiVersionFn = int(PLUGCALL*)(int* first, int* second);
using ModuleInitFn = int(PLUGCALL*)(void* ignored, void* context, HostFunctionTable* table);
using ModuleTerminateFn = void(PLUGCALL*)();
using LibCreateFn = int(PLUGCALL*)(HostHandle instance, const char* file, const char* name,
                                   void** library);
using LibDestroyFn = void(PLUGCALL*)(void* library);
using ProcessRequestFn = int(PLUGCALL*)(void* library, HostHandle request, int type);
using LibAuthenticateFn = int(PLUGCALL*)(void* library, HostHandle request, void* ignored,
                                         const char* user, PasswordRecord* record, void* ignored2);
using LibEntry4Fn = int(PLUGCALL*)(void* library, void* a, void* b, void* c, void* d, void* e);
using LibEntry5Fn = void(PLUGCALL*)(void* library, void* a);
