// Name sets and list and combo boxes (see namesetui.h).
#include "model/namesetui.h"

#include "base/globalblock.h"
#include "base/status.h"
#include "model/nameset.h"

// Carries names between ordered sets and the boxes of a dialog by window messages. UiAddSetToCombo
// walks a set and sends its names one by one. UiGetListSelectionSet asks for the number of
// selected items, then their indexes, then each text, which is read straight into a new node and
// sorted in by NameSetLink. The set it hands out belongs to the caller, who frees it with SetFree.
u16 UiAddSetToCombo(HWND dialog, int controlId, OrderedSet* set, bool listBox) {
    if (set == nullptr) return 0;
    const UINT add = listBox ? LB_ADDSTRING : CB_ADDSTRING;
    for (void* name = SetGetNext(set, nullptr); name; name = SetGetNext(set, name)) {
        // The error and out-of-space answers of both kinds of box are negative, so one test covers
        // them.
        if (SendDlgItemMessageA(dialog, controlId, add, 0, reinterpret_cast<LPARAM>(name)) < 0)
            return kStatusOutOfMemory;
    }
    return 0;
}

u16 UiGetListSelectionSet(HWND dialog, int listId, OrderedSet** set) {
    *set = nullptr;
    const LRESULT selected = SendDlgItemMessageA(dialog, listId, LB_GETSELCOUNT, 0, 0);
    // A single-selection list box answers LB_ERR to this message.
    if (selected == LB_ERR) return 0xFFFF;
    // Room for one index at least, so that an empty selection is a block too.
    const u32 slots = selected > 0 ? static_cast<u32>(selected) : 1;
    int* indexes = static_cast<int*>(GlobalBlockAlloc(slots * sizeof(int)));
    if (indexes == nullptr) return 0xFFFF;
    const LRESULT got = SendDlgItemMessageA(dialog, listId, LB_GETSELITEMS, static_cast<WPARAM>(selected),
                                            reinterpret_cast<LPARAM>(indexes));
    OrderedSet* texts = got == LB_ERR ? nullptr : SetCreateGlobal();
    if (texts == nullptr) {
        GlobalBlockFree(indexes);
        return 0xFFFF;
    }
    // Only indexes that were both asked for and filled in are read; with nothing selected the loop
    // does not run.
    for (LRESULT i = 0; i < got && i < selected; ++i) {
        const LRESULT length = SendDlgItemMessageA(dialog, listId, LB_GETTEXTLEN, indexes[i], 0);
        if (length == LB_ERR) break;
        char* node = static_cast<char*>(SetAllocNode(texts, static_cast<u32>(length) + 1));
        if (node == nullptr) break;
        if (SendDlgItemMessageA(dialog, listId, LB_GETTEXT, indexes[i], reinterpret_cast<LPARAM>(node)) == LB_ERR) {
            // The node is not linked yet, so freeing the set later would not reach it.
            SetFreeNode(texts, node);
            break;
        }
        node[length] = '\0';
        NameSetLink(texts, node, static_cast<u32>(length));
    }
    GlobalBlockFree(indexes);
    *set = texts;
    return 0;
}
