// Module-wide state of a plug-in and the registration done by ModuleInit.
#include "module.h"

HostFunctionTable* gHostTable = nullptr;
void* gHostContext = nullptr;
int gLogVerbosity = 0;

int ModuleRegister(void* context, HostFunctionTable* table, int registerSlot, void* entryTable,
                   const char* refusedMessage) {
    gHostTable = table;
    gHostContext = context;
    int rc = HostSlotFn<HostRegisterLibraryFn>(registerSlot)(context, entryTable);
    if (rc != 0) {
        PlugLog(0, "%s", refusedMessage);
        return rc;
    }
    return 0;
}
