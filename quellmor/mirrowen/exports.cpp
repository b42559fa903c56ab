// Exports of the authentication plug-in mirrowen and the entry table it
// registers with the host: LibCreate, LibDestroy, LibAuthenticate and the
// two further entries the host calls.
#include "hostapi.h"
#include "module.h"

namespace {
int PLUGCALL LibCreate(HostHandle, const char*, const char*, void**) {
    return -1;
}

void PLUGCALL LibDestroy(void*) {}

int PLUGCALL LibAuthenticate(void*, HostHandle, void*, const char*, PasswordRecord*, void*) {
    return 1;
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
