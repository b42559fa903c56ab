// Add New Attribute (dialog 112): the attributes the panel's list may take,
// the value entry for the chosen one, and Add, which applies the Add rules
// at once and leaves the dialog open for the next value.
#include <string>

#include "attributes/attr_dialogs.h"
#include "attributes/value_entry.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/help.h"
#include "ui/msgbox.h"

namespace {

// One Add dialog is open at a time.
struct AddState {
    // Set by Init from AttrDlgBegin and handed back to HelpSetContext at WM_DESTROY.
    u16 previousHelp;
    LRESULT chosenLine;  // the line of list 1000 the entry is set up for
};
AddState gAdd;

void EnableAdd(HWND dialog, bool enabled) { EnableWindow(GetDlgItem(dialog, IDOK), enabled ? TRUE : FALSE); }

// Echo counts for the return list alone; for the other kinds this is false whatever the box shows.
bool EchoChecked(HWND dialog, const AttrPanelRef& ref) {
    return ref.kind == kAttrListReturn && IsDlgButtonChecked(dialog, IDC_ATTR_DEFAULT_ECHO) == BST_CHECKED;
}

// The attribute chosen in list 1000, or NULL.
const DictAttr* Chosen(HWND dialog, i32* index = nullptr) {
    // The lookup goes by name because list lines and dictionary indexes differ: FillAvailable
    // leaves entries out. With no line chosen it returns before touching the dictionary or index,
    // so callers must preset index.
    char name[64];
    if (UiGetListText(dialog, IDC_ATTR_AVAILABLE, name, sizeof name) >= kUiNoText) return nullptr;
    const i32 at = DictFindAttr(name, gMasterDictAttrs);
    if (index) *index = at;
    return at < 0 ? nullptr : &gMasterDictAttrs->entries[at];
}

u16 NothingToOffer(u16 kind) {
    return kind == kAttrListCheck ? IDS_DICT_NO_CHECK_ATTRS : kind == kAttrListReturn ? IDS_DICT_NO_RETURN_ATTRS
                                                                                      : IDS_DICT_NO_TUNNEL_ATTRS;
}

// Every attribute of the kind's list but numbers 1-3. The number added.
int FillAvailable(HWND dialog, u16 kind) {
    int added = 0;
    for (u32 i = 0; i < gMasterDictAttrs->count; ++i) {
        const DictAttr& a = gMasterDictAttrs->entries[i];
        if (a.number >= 1 && a.number <= 3) continue;
        // The kind doubles as a bit mask over the entry's flags, so one attribute can be offered
        // in several lists.
        if (!(a.flags & kind)) continue;
        // A line the list box refuses is not counted, so zero means that nothing can be chosen.
        if (UiAddListText(dialog, IDC_ATTR_AVAILABLE, a.name) >= 0) ++added;
    }
    return added;
}

// The entry, the indicators and Echo for the chosen attribute.
void SetUpForChosen(HWND dialog, const AttrPanelRef& ref) {
    const DictAttr* attr = Chosen(dialog);
    // Recorded even when no attribute is found, since Command compares against it to ignore a
    // repeated selection of the same line.
    gAdd.chosenLine = SendDlgItemMessageA(dialog, IDC_ATTR_AVAILABLE, LB_GETCURSEL, 0, 0);
    if (attr == nullptr) return;
    if (ref.kind == kAttrListReturn) {
        EnableWindow(GetDlgItem(dialog, IDC_VALUE_EDIT), TRUE);
        // A multi-valued attribute cannot be echoed, so its box is greyed.
        EnableWindow(GetDlgItem(dialog, IDC_ATTR_DEFAULT_ECHO), AttrMultiValued(*attr, ref.kind) ? FALSE : TRUE);
    }
    AttrDlgSetIndicators(dialog, *attr, ref.kind);
    // Add becomes available only when the value entry could be set up for this attribute.
    EnableAdd(dialog, ValueEntrySetup(dialog, attr->name, ref.kind) != FALSE);
}

// param must point to the AttrPanelRef of the panel that opened the dialog; its kind picks the
// help topic, the attributes offered and the message when there are none.
BOOL Init(HWND dialog, LPARAM param) {
    gAdd.previousHelp = 0;
    const AttrPanelRef& ref = *reinterpret_cast<const AttrPanelRef*>(param);
    const u16 help = ref.kind == kAttrListCheck ? kAddAttributeCheckHelp
                     : ref.kind == kAttrListReturn ? kAddAttributeReturnHelp : kAddAttributeTunnelHelp;
    gAdd.previousHelp = AttrDlgBegin(dialog, param, help);
    gAdd.chosenLine = LB_ERR;
    // A dictionary that cannot be had leaves the list empty; Add does nothing.
    if (gMasterDictAttrs == nullptr && !DictLoad(dialog, nullptr, &gMasterDictAttrs, &gMasterDictValues)) return TRUE;
    if (gMasterDictAttrs->count == 0) {
        UiShowErrorBox(dialog, IDS_DICT_NO_ATTRIBUTES);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    // Stays off until SetUpForChosen has an entry ready.
    EnableAdd(dialog, false);
    if (FillAvailable(dialog, ref.kind) == 0) {
        UiShowErrorBox(dialog, NothingToOffer(ref.kind));
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    // The attribute of the panel's selected instance, when it is offered.
    u16 line = 0;
    AttributeList** list = AttrDlgList(ref);
    const LRESULT selected = SendDlgItemMessageA(ref.panel, IDC_ATTR_PANEL_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected, so the sign is tested before the cast, which
    // would turn -1 into 4294967295.
    if (list && selected >= 0 && u32(selected) < AttrListCount(*list)) {
        const u16 found = UiFindListText(dialog, IDC_ATTR_AVAILABLE, (*list)->items[selected].name);
        // Otherwise line stays 0 and the first attribute offered is chosen.
        if (found != kUiNone) line = found;
    }
    SendDlgItemMessageA(dialog, IDC_ATTR_AVAILABLE, LB_SETCURSEL, line, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the entry has to be set up directly here.
    SetUpForChosen(dialog, ref);
    return TRUE;
}

// Builds a new instance of the chosen attribute, fills it from the entry, lets AttrApplyAdd
// decide, then shows the result in the panel.
void Add(HWND dialog, const AttrPanelRef& ref) {
    i32 index = -1;
    const DictAttr* attr = Chosen(dialog, &index);
    if (attr == nullptr || gEditedObject == nullptr) return;
    AttributeItem item = AttrNewInstance(*attr);
    const bool echo = EchoChecked(dialog, ref);
    // With Echo on, the entry is not parsed and the item goes on as AttrNewInstance made it.
    if (!echo && !ValueEntryParse(dialog, index, &item)) return;
    const AttrEditOps ops = AttrDlgLineOps(ref);
    // target keeps a pointer to ops, so ops must live until AttrApplyAdd returns.
    const AttrEditTarget target = {gEditedObject, ref.kind, gMasterDictAttrs, &ops};
    // The raw state of the box, passed beside echo, which also depends on the kind.
    const bool box = IsDlgButtonChecked(dialog, IDC_ATTR_DEFAULT_ECHO) == BST_CHECKED;
    const AttrEditResult result = AttrApplyAdd(target, *attr, item, echo, box);
    if (result.outcome == kAttrEditRefused) {
        UiShowErrorBox(dialog, result.message);
        // Only the no-space refusal moves the focus back to the entry.
        if (result.message == kAttrRefuseNoSpace) AttrDlgFocusEntry(dialog);
        return;
    }
    // Any other outcome ends without a message and leaves the panel as it was.
    if (result.outcome != kAttrEditApplied) return;
    AttrDlgShowInstance(dialog, ref, result);
    AttrDlgFocusEntry(dialog);
}

// Gives Add the one-argument form that AttrDlgEntryCommand takes as its callback.
void AddCommand(HWND dialog) {
    if (const AttrPanelRef* ref = AttrDlgRef(dialog)) Add(dialog, *ref);
}

void Command(HWND dialog, int id, int code) {
    const AttrPanelRef* ref = AttrDlgRef(dialog);
    // The shared entry handler goes first; when it returns true the switch below is skipped.
    if (ref == nullptr || AttrDlgEntryCommand(dialog, id, code, false, AddCommand)) return;
    switch (id) {
        case IDC_ATTR_AVAILABLE:
            if (code == LBN_SELCHANGE &&
                SendDlgItemMessageA(dialog, IDC_ATTR_AVAILABLE, LB_GETCURSEL, 0, 0) != gAdd.chosenLine) {
                CheckDlgButton(dialog, IDC_ATTR_DEFAULT_ECHO, BST_UNCHECKED);
                ShowWindow(GetDlgItem(dialog, IDC_VALUE_PROMPT), SW_SHOW);
                SetUpForChosen(dialog, *ref);
            }
            break;
        case IDC_ATTR_DEFAULT_ECHO:
            if (ref->kind == kAttrListReturn) {
                const DictAttr* attr = Chosen(dialog);
                AttrDlgEchoClicked(dialog, attr ? attr->name : nullptr, true);
            }
            break;
        case IDOK:
            Add(dialog, *ref);
            break;
    }
}

}  // namespace

INT_PTR CALLBACK AddAttributeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return Init(dialog, lParam);
        // Also reached when Init ends the dialog early, so the help context is restored on those
        // paths too.
        case WM_DESTROY:
            HelpSetContext(gAdd.previousHelp);
            return FALSE;
        case WM_COMMAND:
            Command(dialog, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
    }
    return FALSE;
}
