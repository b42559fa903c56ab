// Change Attribute Value (dialog 129): the value of the panel's selected
// instance in the value entry, and OK, which applies the Change rules and
// ends the dialog unless the entry or a duplicate is refused.
#include <cstdio>

#include "attributes/attr_dialogs.h"
#include "attributes/value_entry.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {

// One Change dialog is open at a time.
struct ChangeState {
    // What AttrDlgBegin returned at opening; WM_DESTROY hands it back to HelpSetContext.
    u16 previousHelp;
    u16 current;      // the instance being changed
    i32 dictIndex;    // its attribute's entry
    bool starting;    // WM_INITDIALOG is filling the entry
};
ChangeState gChange;


bool BoxChecked(HWND dialog) { return IsDlgButtonChecked(dialog, IDC_ATTR_DEFAULT_ECHO) == BST_CHECKED; }

// Needs a dictIndex that is not negative. Init ends the dialog on a failed lookup before it makes
// its own call here.
const DictAttr& Attr() { return gMasterDictAttrs->entries[gChange.dictIndex]; }

// Echo is wanted only for a single-valued return-list attribute.
bool EchoWanted(HWND dialog, const AttrPanelRef& ref) {
    // In the check list the same box means Default, which reaches the rules as boxChecked instead.
    return ref.kind == kAttrListReturn && !AttrMultiValued(Attr(), ref.kind) && BoxChecked(dialog);
}

BOOL Init(HWND dialog, LPARAM param) {
    const AttrPanelRef& ref = *reinterpret_cast<const AttrPanelRef*>(param);
    gChange.previousHelp = AttrDlgBegin(dialog, param, kChangeAttributeHelp);
    AttributeList** list = AttrDlgList(ref);
    const LRESULT selected = SendDlgItemMessageA(ref.panel, IDC_ATTR_PANEL_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 without a selection. The line number serves directly as the item
    // index, because the line operations keep panel and list in step.
    if (list == nullptr || selected < 0 || u32(selected) >= AttrListCount(*list)) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    const AttributeItem& cur = (*list)->items[selected];
    gChange.current = u16(selected);
    gChange.dictIndex = DictFindAttr(cur.name, gMasterDictAttrs);
    if (gChange.dictIndex < 0) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    // Room for the whole name plus 64 characters of resource text; snprintf cuts what is longer.
    char caption[sizeof cur.name + 64];
    std::snprintf(caption, sizeof caption, ResLoadString(IDS_CHANGE_CAPTION), cur.name);
    SetWindowTextA(dialog, caption);

    // The entry's own texts must not count as typing.
    gChange.starting = true;
    ValueEntrySetupCurrent(dialog, gChange.dictIndex, gChange.current, *list, ref.kind);
    const DictAttr& attr = Attr();
    if (ref.kind == kAttrListCheck) {
        // CheckDlgButton sends no click notification, so setting the box here does not run
        // Command.
        CheckDlgButton(dialog, IDC_ATTR_DEFAULT_ECHO, (cur.header.flags & kAttrFlagDefault) ? BST_CHECKED : BST_UNCHECKED);
    } else if (ref.kind == kAttrListReturn) {
        if (AttrMultiValued(attr, ref.kind)) {
            EnableWindow(GetDlgItem(dialog, IDC_ATTR_DEFAULT_ECHO), FALSE);
        } else if (cur.header.flags & kAttrFlagEcho) {
            CheckDlgButton(dialog, IDC_ATTR_DEFAULT_ECHO, BST_CHECKED);
            // Runs after ValueEntrySetupCurrent, whose text and visible controls it replaces with
            // the Echo look. It has to be called directly, as checking the box by code raises no
            // click.
            AttrDlgShowEcho(dialog);
        }
    }
    AttrDlgSetIndicators(dialog, attr, ref.kind);
    gChange.starting = false;
    return FALSE;  // the entry has the focus
}

void Change(HWND dialog, const AttrPanelRef& ref) {
    AttributeList** list = AttrDlgList(ref);
    if (list == nullptr || gChange.current >= AttrListCount(*list)) return;
    // A copy, so a value that fails to parse, or that the rules refuse, leaves the list's instance
    // as it was.
    AttributeItem changed = (*list)->items[gChange.current];
    const bool echo = EchoWanted(dialog, ref);
    // An Echo instance takes no typed value, so the entry is not read then. When parsing fails the
    // dialog stays open for another try.
    if (!echo && !ValueEntryParseCurrent(dialog, gChange.dictIndex, &changed)) return;
    const AttrEditOps ops = AttrDlgLineOps(ref);
    const AttrEditTarget target = {gEditedObject, ref.kind, gMasterDictAttrs, &ops};
    const AttrEditResult result = AttrApplyChange(target, Attr(), gChange.current, changed, echo, BoxChecked(dialog));
    switch (result.outcome) {
        case kAttrEditApplied:
            AttrDlgShowInstance(dialog, ref, result);
            EndDialog(dialog, IDOK);
            break;
        case kAttrEditUnchanged:
            // Ends like Cancel: AttrDlgShowInstance is skipped, so an OK that changed nothing does
            // not mark the page modified.
            EndDialog(dialog, IDCANCEL);
            break;
        case kAttrEditRefused:
            UiShowErrorBox(dialog, result.message);
            // A duplicate can be cured by typing another value, so that refusal leaves the dialog
            // open.
            if (result.message == kAttrRefuseNoSpace) EndDialog(dialog, IDCANCEL);
            break;
        case kAttrEditFailed:
            break;
    }
}

// Gives Change the signature AttrDlgEntryCommand expects, so a double click in the value list does
// the same as OK.
void ChangeCommand(HWND dialog) {
    if (const AttrPanelRef* ref = AttrDlgRef(dialog)) Change(dialog, *ref);
}

void Command(HWND dialog, int id, int code) {
    const AttrPanelRef* ref = AttrDlgRef(dialog);
    // The ref is null until Init has stored the creation value; commands arriving before that are
    // dropped.
    if (ref == nullptr || AttrDlgEntryCommand(dialog, id, code, gChange.starting, ChangeCommand)) return;
    // With setupEnables false, unchecking Echo leaves OK disabled until a value is typed or
    // chosen. In the check list a click needs no action here, as Change reads the box at OK.
    if (id == IDC_ATTR_DEFAULT_ECHO && ref->kind == kAttrListReturn) AttrDlgEchoClicked(dialog, Attr().name, false);
    else if (id == IDOK) Change(dialog, *ref);
}

}  // namespace

INT_PTR CALLBACK ChangeAttributeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return Init(dialog, lParam);
        case WM_DESTROY:
            // Also reached when Init ends the dialog early. That works because AttrDlgBegin runs
            // first there and previousHelp is set before any EndDialog.
            HelpSetContext(gChange.previousHelp);
            return FALSE;
        case WM_COMMAND:
            Command(dialog, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
    }
    return FALSE;
}
