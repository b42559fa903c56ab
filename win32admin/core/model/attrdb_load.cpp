// AttrLoadLists (see attrdb.h): the property names of the object, each
// attribute property read and turned into items, and for editing the name
// measures and the saved copy.
#include <cstring>

#include "base/globalblock.h"
#include "base/status.h"
#include "model/attrbind.h"
#include "model/attrdb.h"
#include "model/attrlistio.h"
#include "model/attrmetrics.h"
#include "model/attrproperty.h"
#include "model/dictload.h"
#include "server/dbrequests.h"
#include "server/editlock.h"

namespace {

// The device context that names are measured on, in gAttrListFont.
struct Measure {
    HWND window;
    HDC dc;
    HGDIOBJ oldFont;
};

u32 TextWidth(HDC dc, const char* text) {
    SIZE size = {0, 0};
    if (!GetTextExtentPoint32A(dc, text, static_cast<int>(strnlen(text, 31)), &size) || size.cx < 0) return 0;
    return static_cast<u32>(size.cx);
}

void MeasureName(void* context, const AttributeItem* item) {
    const u32 width = TextWidth(static_cast<Measure*>(context)->dc, item->name);
    if (width > gAttrNameWidth) gAttrNameWidth = width;
}

void BeginMeasure(Measure* m, HWND window) {
    m->window = window;
    m->dc = GetDC(window);
    m->oldFont = gAttrListFont ? SelectObject(m->dc, gAttrListFont) : nullptr;
}

void EndMeasure(Measure* m) {
    gStarColumnWidth = TextWidth(m->dc, "*") + 3;
    if (m->oldFont) SelectObject(m->dc, m->oldFont);
    ReleaseDC(m->window, m->dc);
}

// The saved copy: the whole object, its own check and return lists, the
// current object's tunnel list.
void MakeSavedCopy(HWND window, const EditedObject* object) {
    if (!gEditedObjectSaved) return;
    *gEditedObjectSaved = *object;
    gEditedObjectSaved->checkList = AttrCopyListOwned(window, object->checkList);
    gEditedObjectSaved->returnList = AttrCopyListOwned(window, object->returnList);
}

// Reads every attribute property named in names; the first failure.
u16 LoadProperties(EditedObject* object, const char* names, u8* buffer, Measure* measure) {
    const AttrLoadHooks hooks = {AttrInsertItem, measure ? MeasureName : nullptr, measure};
    u16 result = 0;
    for (const char* name = names; *name; name += std::strlen(name) + 1) {
        if (name[0] == '-' && name[1] == '-') continue;
        u16 length = static_cast<u16>(kAttrPropertyMax);
        u16 status = DbGetProperty(object->className, object->objectName, name, buffer, &length);
        if (status == 0)
            status = AttrLoadProperty(object, name, buffer, length, gMasterDictAttrs, gMasterDictValues, &hooks);
        if (status && !result) result = status;
    }
    return result;
}

}  // namespace

u16 AttrLoadLists(HWND window, EditedObject* object, int forEditing) {
    u16 result = SrvAcquireEditLock();
    if (result) return result;
    Measure measure = {};
    if (forEditing) BeginMeasure(&measure, window);
    char* names = nullptr;
    u8* buffer = nullptr;
    result = DbLoadNameList(&names, object->className, object->objectName, nullptr);
    if (result == 0) {
        buffer = static_cast<u8*>(AttrListHeap()->alloc(kAttrPropertyMax));
        if (!buffer) result = kStatusOutOfMemory;
    }
    if (buffer) {
        result = LoadProperties(object, names, buffer, forEditing ? &measure : nullptr);
        if (forEditing) MakeSavedCopy(window, object);
    }
    if (forEditing) EndMeasure(&measure);
    SrvReleaseEditLock();
    GlobalBlockFree(names);
    if (buffer) AttrListHeap()->free(buffer);
    return result;
}
