// Exports of the accounting plug-in vantreck and the entry table it
// registers with the host: LibCreate, LibDestroy, ProcessRequest.
#include "acctlibrary.h"
#include "hostapi.h"
#include "module.h"

namespace {
// The name argument is not used by the accounting plug-in.
int PLUGCALL LibCreate(HostHandle instance, const char* file, const char* name, void** library) {
    return CreateLibrary<CAcctLibrary>(instance, file, name, library);
}

void PLUGCALL LibDestroy(void* library) {
    DestroyLibrary<CAcctLibrary>(library);
}

int PLUGCALL ProcessRequest(void* library, HostHandle request, int type) {
    return static_cast<CAcctLibrary*>(library)->Dispatch(request, type);
}

PluginEntryTable<3> gEntryTable = {
    3,
    {reinterpret_cast<PluginProc>(&LibCreate), reinterpret_cast<PluginProc>(&LibDestroy),
     reinterpret_cast<PluginProc>(&ProcessRequest)},
};
}  // namespace

extern "C" {

PLUGIN_EXPORT int PLUGCALL GetApiVersion(int* first, int* second) {
    *first = 3;
    *second = 3;
    return 0;
}

PLUGIN_EXPORT int PLUGCALL ModuleInit(void*, void* context, HostFunctionTable* table) {
    return ModuleRegister(context, table, kSlotRegisterAcctLibrary, &gEntryTable,
                          "Unable to register external accounting library");
}

PLUGIN_EXPORT void PLUGCALL ModuleTerminate() {}

}  // extern "C"
