// The make/model list (see products.h).
#include "products.h"

#include "apicall.h"
#include "globalblock.h"
#include "serviceids.h"
#include "srvboxes.h"

// Keeps one product table for the program, loaded from the server and searched by name.
// ProductLoad replaces it, ProductFind searches it and ProductFreeTable releases it; the pointer
// is null until a load succeeds.
ProductTable* gProductTable;

namespace {

const u16 kNoMemoryTextId = 1181;
const char kNoMemoryText[] = "Not enough memory to read the product list";
const u16 kNoListTextId = 1164;
const char kNoListText[] = "Failed to obtain product list from server";

}  // namespace

void ProductFreeTable() {
    GlobalBlockFree(gProductTable);
    gProductTable = nullptr;
}

u16 ProductLoad(HWND owner) {
    // The old table goes before the request, so a failed load leaves no list instead of an
    // outdated one.
    ProductFreeTable();
    ApiCall call;
    ApiBegin(&call, SvcProducts, 2);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    if (status) return status;  // tag 1 is the count here, not a status
    ProductTable* table = nullptr;
    // Only a reply that cannot be turned into a table shows a box here; transport and server
    // failures have already returned their status silently.
    switch (ProductParseReply(&call.reply, &kGlobalBlockAllocator, &table)) {
        case kProductParsed:
            gProductTable = table;
            return 0;
        case kProductNoMemory:
            SrvShowErrorBox(owner, kNoMemoryTextId, kNoMemoryText);
            return kStatusOutOfMemory;
        case kProductNoCount:
        default:
            SrvShowErrorBox(owner, kNoListTextId, kNoListText);
            return kStatusUnableToExecute;
    }
}

const ProductEntry* ProductFind(const char* name) { return ProductTableFind(gProductTable, name); }
