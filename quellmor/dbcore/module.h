// Module-wide state of a plug-in (the host's table and context, the log
// verbosity) and typed calls into the host function table. Written once by
// ModuleInit, before any other entry is called; read by every thread.
#pragma once
#include <new>

#include "hostapi.h"

extern HostFunctionTable* gHostTable;
extern void* gHostContext;
extern int gLogVerbosity;

template <class Fn>
inline Fn HostSlotFn(int slot) {
    return reinterpret_cast<Fn>(gHostTable->slot[slot]);
}

// Keeps the table and context, then registers the entry table through the
// given registration slot. A refusal is logged at level 0 with the message
// and the host's code is returned.
int ModuleRegister(void* context, HostFunctionTable* table, int registerSlot, void* entryTable,
                   const char* refusedMessage);

// Passes a message to the host's log when its level is at most the
// verbosity (so, with the verbosity at 0, only level-0 messages).
template <class... Args>
inline void PlugLog(int level, const char* format, Args... args) {
    if (level <= gLogVerbosity && gHostTable)
        HostSlotFn<HostLogFn>(kSlotLog)(gHostContext, level, format, args...);
}

inline int HostGetProfileString(const char* file, const char* section, const char* key,
                                const char* dflt, char* buffer, int size, int* length) {
    return HostSlotFn<HostGetProfileStringFn>(kSlotGetProfileString)(gHostContext, file, section,
                                                                     key, dflt, buffer, size,
                                                                     length);
}
inline int HostGetProfileInt(const char* file, const char* section, const char* key, int dflt,
                             int* value) {
    return HostSlotFn<HostGetProfileIntFn>(kSlotGetProfileInt)(gHostContext, file, section, key,
                                                               dflt, value);
}
inline void HostSetStatus(const char* text) {
    HostSlotFn<HostSetStatusFn>(kSlotSetStatus)(gHostContext, text);
}
inline int HostRegisterAuthMethod(HostHandle instance, int caseFlag, const char* name) {
    return HostSlotFn<HostRegisterAuthMethodFn>(kSlotRegisterAuthMethod)(instance, 0, caseFlag,
                                                                         name);
}
inline void HostSetUserProfile(HostHandle request, const char* text) {
    HostSlotFn<HostSetUserTextFn>(kSlotSetUserProfile)(request, text);
}
inline void HostSetUserFullName(HostHandle request, const char* text) {
    HostSlotFn<HostSetUserTextFn>(kSlotSetUserFullName)(request, text);
}
inline int HostCheckPassword(HostHandle request, PasswordRecord* record, int format,
                             const char* stored) {
    return HostSlotFn<HostCheckPasswordFn>(kSlotCheckPassword)(request, record, format, stored, -1);
}
inline int HostCreateFilter(HostHandle instance, HostHandle* filter) {
    return HostSlotFn<HostCreateFilterFn>(kSlotCreateFilter)(instance, filter);
}
inline int HostAddFilterAttribute(HostHandle filter, const char* name, void* cookie, int* kind) {
    return HostSlotFn<HostAddFilterAttributeFn>(kSlotAddFilterAttribute)(filter, name, cookie,
                                                                         kind);
}
inline void HostReleaseFilter(HostHandle filter) {
    HostSlotFn<HostReleaseFilterFn>(kSlotReleaseFilter)(filter);
}
inline int HostEnumerateAttributes(HostHandle request, HostHandle filter, void* requestObject,
                                   FilterCallbackFn callback) {
    return HostSlotFn<HostEnumerateAttributesFn>(kSlotEnumerateAttributes)(request, filter,
                                                                           requestObject, callback);
}
inline int HostGetNasAddress(HostHandle request, uint32_t* address) {
    return HostSlotFn<HostGetU32Fn>(kSlotGetNasAddress)(request, address);
}
inline int HostGetTransactionTime(HostHandle request, uint32_t* seconds) {
    return HostSlotFn<HostGetU32Fn>(kSlotGetTransactionTime)(request, seconds);
}
// One of the text getters (NAS name, NAS model, full name, auth type).
inline int HostGetText(int slot, HostHandle request, char** text) {
    return HostSlotFn<HostGetTextFn>(slot)(request, text);
}

// LibCreate and LibDestroy for a module's library class: Lib must have a
// Load(instance, file, name) -> int and a virtual destructor.
template <class Lib>
int CreateLibrary(HostHandle instance, const char* file, const char* name, void** out) {
    Lib* lib = new (std::nothrow) Lib();
    if (!lib)
        return -1;
    int rc = lib->Load(instance, file, name);
    if (rc != 0) {
        delete lib;
        return rc;
    }
    *out = lib;
    return 0;
}
template <class Lib>
void DestroyLibrary(void* library) {
    delete static_cast<Lib*>(library);
}
