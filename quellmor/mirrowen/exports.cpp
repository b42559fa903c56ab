// Exports of the authentication plug-in mirrowen and the entry table it
// registers with the host: LibCreate, LibDestroy, LibAuthenticate and the
// two further entries the host calls.
#include "authenticator.h"
#include "hostapi.h"
#include "module.h"

namespace {
// The name is the name of the authentication method the library registers.
int PLUGCALL LibCreate(HostHandle instance, const char* file, const char* name, void** library) {
    return CreateLibrary<CAuthenticator>(instance, file, name, library);
}

void PLUGCALL LibDestroy(void* library) {
    DestroyLibrary<CAuthenticator>(library);
}

int PLUGCALL LibAuthenticate(void* library, HostHandle request, void*, const char* user,
                             PasswordRecord* record, void*) {
    return static_cast<CAuthenticator*>(library)->Authenticate(request, user, record);
}

int PLUGCALL LibEntry4(void*, void*, void*, void*, void*, void*) {
    return 1;
}

void PLUGCALL LibEntry5(void*, void*) {}

PluginEntryTable<5> gEntryTable = {
    5,
    {reinterpret_cast<PluginProc>(&LibCreate), reinterpret_cast<PluginProc>(&LibDestroy),
     reinterpret_cast<PluginProc>(&LibAuthenticate), reinterpret_cast<PluginProc>(&LibEntry4),
     reinterpret_cast<PluginProc>(&LibEntry5)},
};
}  // namespace

extern "C" {

PLUGIN_EXPORT int PLUGCALL GetApiVersion(int* first, int* second) {
    *first = 3;
    *second = 2;
    return 0;
}

PLUGIN_EXPORT int PLUGCALL ModuleInit(void*, void* context, HostFunctionTable* table) {
    return ModuleRegister(context, table, kSlotRegisterAuthLibrary, &gEntryTable,
                          "Unable to register external SQL database authentication library");
}

PLUGIN_EXPORT void PLUGCALL ModuleTerminate() {}

}  // extern "C"
