// The make/model list (see products.h).
#include "server/products.h"

#include "base/globalblock.h"
#include "resource.h"
#include "ui/msgbox.h"
#include "wire/apicall.h"
#include "wire/serviceids.h"

ProductTable* gProductTable;

// Clearing the pointer makes ProductFind return null instead of searching freed memory.
void ProductFreeTable() {
    GlobalBlockFree(gProductTable);
    gProductTable = nullptr;
}

u16 ProductLoad(HWND owner) {
    // The old table goes before the request is made, so entries got from ProductFind are dead
    // after this call, even when the load fails.
    ProductFreeTable();
    ApiCall call;
    ApiBegin(&call, SvcProducts, 2);
    u16 status = 0;
    u16 transport = ApiExchange(&call, &status);
    if (transport) return transport;
    if (status) return status;  // tag 1 is the count here, not a status
    ProductTable* table = nullptr;
    // The table is taken from kGlobalBlockAllocator because ProductFreeTable gives it back with
    // GlobalBlockFree.
    switch (ProductParseReply(&call.reply, &kGlobalBlockAllocator, &table)) {
        case kProductParsed:
            gProductTable = table;
            return 0;
        case kProductNoMemory:
            UiShowErrorBox(owner, IDS_NO_MEMORY_PRODUCTS);
            return kStatusOutOfMemory;
        case kProductNoCount:
        default:
            UiShowErrorBox(owner, IDS_NO_PRODUCT_LIST);
            return kStatusUnableToExecute;
    }
}

const ProductEntry* ProductFind(const char* name) { return ProductTableFind(gProductTable, name); }
