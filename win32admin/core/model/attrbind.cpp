// The bound editor state and the program's list operations on the global
// heap, with their boxes (see attrbind.h).
#include "model/attrbind.h"

#include "base/globalblock.h"
#include "resource.h"
#include "ui/msgbox.h"

// The editor pages share one set of globals that names the object being edited, its saved copy and
// the modified flag; binding replaces them all at once. The list operations pass the current list
// heap to the allocator-taking versions and turn their failures into message boxes. The free
// operations compare the object with the bound pointers first, so an object that is not bound is
// left alone.
EditedObject* gEditedObject;
EditedObject* gEditedObjectSaved;
int* gEditedModified;
HWND gAttrCheckPanel;
HWND gAttrReturnPanel;
HWND gAttrTunnelPanel;

namespace {

// Lists must be freed through the allocator that made them, so change this only while no list is
// alive.
const BlockAllocator* gListHeap = &kGlobalBlockAllocator;

// The old pointer in dst is overwritten without being freed; the caller must have released it or
// still hold it elsewhere.
void CopyInto(AttributeList** dst, const AttributeList* src) {
    if (src) *dst = AttrCopyListOwned(nullptr, src);
}

}  // namespace

void AttrSetListHeap(const BlockAllocator* heap) { gListHeap = heap ? heap : &kGlobalBlockAllocator; }

const BlockAllocator* AttrListHeap() { return gListHeap; }

void AttrBindObject(HWND checkPanel, HWND returnPanel, HWND tunnelPanel, EditedObject* current, EditedObject* saved,
                    int* modified) {
    gAttrCheckPanel = checkPanel;
    gAttrReturnPanel = returnPanel;
    gAttrTunnelPanel = tunnelPanel;
    gEditedObject = current;
    gEditedObjectSaved = saved;
    gEditedModified = modified;
}

int AttrInsertItem(const AttributeItem* item, u16 index, AttributeList** list) {
    const int result = AttrInsertItemWith(gListHeap, item, index, list);
    // Only a missing block shows the box; a refused index returns 0 silently.
    if (result == kAttrListNoMemory) UiShowErrorBox(nullptr, IDS_MEMORY_ALLOCATION_FAILURE);
    return result == kAttrListDone ? 1 : 0;
}

int AttrRemoveItem(u16 index, AttributeList** list) {
    const int result = AttrRemoveItemWith(gListHeap, index, list);
    if (result == kAttrListNoMemory) UiShowErrorBox(nullptr, IDS_MEMORY_ALLOCATION_FAILURE);
    return result == kAttrListDone ? 1 : 0;
}

void AttrFreeList(AttributeList** list) { AttrFreeListWith(gListHeap, list); }

void AttrFreeLists(EditedObject* object) {
    // The test is on the object's address, not its contents: a copy of the bound object is not
    // freed.
    if (!object || object != gEditedObject) return;
    AttrFreeList(&object->checkList);
    AttrFreeList(&object->returnList);
    AttrFreeList(&object->tunnelList);
}

void AttrFreeSavedLists(EditedObject* object) {
    if (!object || object != gEditedObjectSaved) return;
    AttrFreeList(&object->checkList);
    AttrFreeList(&object->returnList);
}

AttributeList* AttrCopyListOwned(HWND owner, const AttributeList* list) {
    bool failed = false;
    AttributeList* copy = AttrCopyListWith(gListHeap, list, &failed);
    // The flag decides about the box, not the NULL result.
    if (failed) UiShowErrorBox(owner, IDS_STATUS_OUT_OF_MEMORY);
    return copy;
}

void AttrCopyLists(EditedObject* dst, const EditedObject* src) {
    CopyInto(&dst->checkList, src->checkList);
    CopyInto(&dst->returnList, src->returnList);
    CopyInto(&dst->tunnelList, src->tunnelList);
}

void AttrSetModified(HWND page, int modified, int* flag) {
    // Only zero against non-zero counts, so a flag of 2 stays 2 when modified is 1.
    if ((modified != 0) == (*flag != 0)) return;
    *flag = modified;
    HWND save = GetDlgItem(page, IDC_ATTR_EDITOR_SAVE);
    HWND reset = GetDlgItem(page, IDC_ATTR_EDITOR_RESET);
    if (!modified) {
        HWND focus = GetFocus();
        // The focus must move before the buttons are disabled, or it would stay on a disabled
        // window and the keyboard would go dead. The NULL test keeps a missing focus from matching
        // a button the page does not have.
        if (focus && (focus == save || focus == reset)) {
            HWND combo = GetDlgItem(page, IDC_ATTR_EDITOR_NAME);
            SetFocus(combo ? combo : GetDlgItem(page, IDC_ATTR_EDITOR_TUNNEL_NAME));
        }
    }
    EnableWindow(save, modified != 0);
    EnableWindow(reset, modified != 0);
}
