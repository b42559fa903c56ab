// Exports of the accounting plug-in vantreck and the entry table it
// registers with the host: LibCreate, LibDestroy, ProcessRequest.
#include "hostapi.h"
#include "module.h"

namespace {
int PLUGCALL LibCreate(HostHandle, const char*, const char*, void**) {
    return -1;
}

void PLUGCALL LibDestroy(void*) {}

int PLUGCALL ProcessRequest(void*, HostHandle, int) {
    return -1;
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
