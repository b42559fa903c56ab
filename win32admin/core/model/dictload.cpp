// The program's dictionaries (see dictload.h).
#include "model/dictload.h"

#include <cstring>

#include "base/globalblock.h"
#include "model/attrmetrics.h"
#include "model/dictfetch.h"
#include "model/pipeexchange.h"
#include "resource.h"
#include "ui/msgbox.h"

// Each pair belongs together: DictLoad and DictFreeTables replace or drop attributes and values as
// one. The blocks come from kGlobalBlockAllocator and must go back through it.
DictAttrTable* gMasterDictAttrs;
DictValueTable* gMasterDictValues;
DictAttrTable* gImportDictAttrs;
DictValueTable* gImportDictValues;
DictAttrTable* gProductDictAttrs;
DictValueTable* gProductDictValues;

namespace {

// The widest attribute name in gAttrListFont on window's device context.
u32 WidestName(HWND window, const DictAttrTable* attrs) {
    u32 widest = 0;
    HDC dc = GetDC(window);
    if (dc == nullptr) return 0;
    // Without a list font the context's current font is measured.
    HGDIOBJ previous = gAttrListFont ? SelectObject(dc, gAttrListFont) : nullptr;
    for (u32 i = 0; i < attrs->count; ++i) {
        const char* name = attrs->entries[i].name;
        SIZE size = {};
        // A name that cannot be measured is passed over and does not affect the result.
        if (GetTextExtentPoint32A(dc, name, static_cast<int>(std::strlen(name)), &size) && u32(size.cx) > widest)
            widest = static_cast<u32>(size.cx);
    }
    // The list font must not stay selected in a context that is handed back.
    if (previous) SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return widest;
}

}  // namespace

void DictFreeTables(DictAttrTable** attrs, DictValueTable** values) {
    DictFreeTablesWith(&kGlobalBlockAllocator, attrs, values);
}

int DictLoad(HWND window, const char* fileName, DictAttrTable** attrs, DictValueTable** values) {
    // The old tables go before the request is made, so a failed load does not bring them back.
    DictFreeTables(attrs, values);
    DictAttrTable* a = nullptr;
    DictValueTable* v = nullptr;
    switch (DictFetch(fileName, &kPipeExchange, &kGlobalBlockAllocator, &a, &v)) {
        case kDictFetched:
            break;
        case kDictNoDefinition:
            UiShowErrorBox(window, IDS_DICT_NO_DEFINITION);
            return 0;
        case kDictNoMemory:
            UiShowErrorBox(window, IDS_DICT_NO_MEMORY);
            return 0;
        // Reached for kDictNotSent, which is silent.
        default:
            return 0;
    }
    // One global for all dictionaries: it holds the width of the one loaded last, and a failed
    // load leaves it alone.
    gAttrNameWidth = WidestName(window, a);
    *attrs = a;
    *values = v;
    return 1;
}

int DictListFiles(char** list, u32* count) {
    return DictFetchFileList(&kPipeExchange, &kGlobalBlockAllocator, list, count);
}
