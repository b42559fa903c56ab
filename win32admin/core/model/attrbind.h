// The attribute editors' bound state and the list operations the program
// calls: the Users, Profiles and Tunnels pages bind their current object, its
// saved copy, their modified flag and their attribute panels here; the panels
// and the list load and save then work on the bound object. Lists live on the
// global heap; a failed allocation shows its box. Win32 only.
#pragma once
#include <windows.h>

#include "model/attrlist.h"

// The bound editor state, set by AttrBindObject.
extern EditedObject* gEditedObject;       // the current object
extern EditedObject* gEditedObjectSaved;  // its saved copy, for Reset
extern int* gEditedModified;              // the editor's modified flag
extern HWND gAttrCheckPanel;              // the panels; NULL where a page has none
extern HWND gAttrReturnPanel;
extern HWND gAttrTunnelPanel;

void AttrBindObject(HWND checkPanel, HWND returnPanel, HWND tunnelPanel, EditedObject* current, EditedObject* saved,
                    int* modified);

// 1 when item was inserted at index. An index above the count (above 0 for
// a NULL list) gives 0 without a box; a block that cannot be had shows
// "Memory allocation failure" (1113, "ERROR", no owner) and gives 0. The
// list is unchanged on failure.
int AttrInsertItem(const AttributeItem* item, u16 index, AttributeList** list);
// Removes the item at index; removing the only item frees the block and
// leaves NULL. 1 when removed; 0 for an index at or past the count, or
// after box 1113 when no block can be had (the list is unchanged then).
int AttrRemoveItem(u16 index, AttributeList** list);

// Frees one list and sets it to NULL.
void AttrFreeList(AttributeList** list);
// When object is the bound current object: frees its three lists.
void AttrFreeLists(EditedObject* object);
// When object is the bound saved copy: frees its check and return lists.
// Its tunnel list is left alone: after a load it is the current object's own
// list (AttrLoadLists shares it). An editor that gives the saved copy its own
// tunnel list (AttrCopyLists) frees that copy itself with AttrFreeList, so
// every list is freed exactly once.
void AttrFreeSavedLists(EditedObject* object);
// dst gets a fresh copy of each list of src that is not NULL (dst's earlier
// pointer is replaced, not freed); a NULL list of src leaves dst's pointer
// as it is. A copy that cannot be had leaves that pointer NULL and shows
// "out of memory" (1156, "ERROR", no owner).
void AttrCopyLists(EditedObject* dst, const EditedObject* src);
// The same for one list, the box owned by owner; the copy or NULL.
AttributeList* AttrCopyListOwned(HWND owner, const AttributeList* list);

// Stores modified in *flag and enables or disables the page's Save (509)
// and Reset (510) when the two disagree (zero or non-zero); nothing when
// they agree. Clearing while Save or Reset has the focus first moves the
// focus to the page's name combo box (500, or 1176 on a page without 500).
void AttrSetModified(HWND page, int modified, int* flag);

// The allocator of the lists and of the list load's and save's work buffers
// (the global heap unless a test replaced it; NULL restores it).
void AttrSetListHeap(const BlockAllocator* heap);
const BlockAllocator* AttrListHeap();
