// What the Add New Attribute and Change Attribute Value dialogs share (see
// attr_dialogs.h): the opening, the panel's lines kept in step with the
// list, the Echo look, the indicators and the showing of a change.
#include "attributes/attr_dialogs.h"
#include "attributes/value_entry.h"
#include "model/attrbind.h"
#include "resource.h"
#include "ui/appwindow.h"
#include "ui/help.h"
#include "ui/resstrings.h"
#include "ui/typedname.h"

namespace {

// The most characters edit 1033 takes from the keyboard.
constexpr WPARAM kValueEditLimit = 252;

// The context is the panel's list box, put there by AttrDlgLineOps.
HWND PanelListOf(void* context) { return static_cast<HWND>(context); }

// LB_INSERTSTRING places the line at the given index without sorting, which keeps line n showing
// item n.
void InsertLine(void* context, u16 index, const AttributeItem* item) {
    char line[kAttrPanelLineSize];
    AttrFormatItem(item, line, sizeof line);
    SendMessageA(PanelListOf(context), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(line));
}

void RemoveLine(void* context, u16 index) { SendMessageA(PanelListOf(context), LB_DELETESTRING, index, 0); }

// A list box has no message that replaces a line's text, so the line is deleted and inserted again
// at the same index. A selection on it is lost, and AttrDlgShowInstance sets it again afterwards.
void ChangeLine(void* context, u16 index, const AttributeItem* item) {
    RemoveLine(context, index);
    InsertLine(context, index, item);
}

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }
void Enable(HWND dialog, int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE); }

}  // namespace

u16 AttrDlgBegin(HWND dialog, LPARAM param, u16 helpContext) {
    // Only the pointer is kept, so the caller's AttrPanelRef must outlive the dialog. It is stored
    // first because AttrDlgRef returns null until then.
    SetWindowLongPtrA(dialog, DWLP_USER, param);
    RECT main;
    // Without a main window the dialog stays where it was created. A main window at (300, 200)
    // puts it at (309, 209).
    if (gMainWindow && GetWindowRect(gMainWindow, &main))
        SetWindowPos(dialog, nullptr, main.left + 9, main.top + 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The limit holds for typing only; text set by the program may be longer and is still shown
    // whole.
    SendDlgItemMessageA(dialog, IDC_VALUE_EDIT, EM_LIMITTEXT, kValueEditLimit, 0);
    const AttrPanelRef* ref = reinterpret_cast<const AttrPanelRef*>(param);
    if (ref->kind == kAttrListCheck) SetDlgItemTextA(dialog, IDC_ATTR_DEFAULT_ECHO, ResLoadString(IDS_ATTR_DEFAULT));
    else if (ref->kind == kAttrListReturn) SetDlgItemTextA(dialog, IDC_ATTR_DEFAULT_ECHO, ResLoadString(IDS_ATTR_ECHO_BOX));
    else Show(dialog, IDC_ATTR_DEFAULT_ECHO, false);
    return HelpSetContext(helpContext);
}

const AttrPanelRef* AttrDlgRef(HWND dialog) {
    return reinterpret_cast<const AttrPanelRef*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

AttributeList** AttrDlgList(const AttrPanelRef& ref) { return AttrKindList(gEditedObject, ref.kind); }

// insert and remove work on the list, and the three line callbacks repeat the step in the list
// box. Both sides must use the same indices, since Init and AttrDlgShowInstance take a line number
// for an item index.
AttrEditOps AttrDlgLineOps(const AttrPanelRef& ref) {
    AttrEditOps ops;
    ops.insert = AttrInsertItem;
    ops.remove = AttrRemoveItem;
    ops.lineInserted = InsertLine;
    ops.lineRemoved = RemoveLine;
    ops.lineChanged = ChangeLine;
    ops.context = GetDlgItem(ref.panel, IDC_ATTR_PANEL_LIST);
    return ops;
}

// An indicator tells its fact by its state: enabled when attr has the property, greyed when it has
// not.
void AttrDlgSetIndicators(HWND dialog, const DictAttr& attr, u16 kind) {
    Enable(dialog, IDC_ATTR_MULTI_VALUED, AttrMultiValued(attr, kind));
    Enable(dialog, IDC_ATTR_ORDERABLE, AttrOrderable(attr));
}

void AttrDlgShowEcho(HWND dialog) {
    // Setting the text raises EN_CHANGE, so a caller that fills its entry must be in its quiet
    // phase here.
    SetDlgItemTextA(dialog, IDC_VALUE_EDIT, ResLoadString(IDS_ATTR_ECHO));
    // For an attribute with named values the edit is hidden and the list shown, so the Echo text
    // needs the edit brought up.
    Show(dialog, IDC_VALUE_EDIT, true);
    Enable(dialog, IDC_VALUE_EDIT, false);
    Show(dialog, IDC_VALUE_PROMPT, false);
    Show(dialog, IDC_VALUE_LIST, false);
    Enable(dialog, IDC_VALUE_FROM_POOL, false);
    Enable(dialog, IDC_VALUE_POOL, false);
}

// Undoes only part of AttrDlgShowEcho: the value list, the pool combo and the edit's text are left
// to the ValueEntrySetup that AttrDlgEchoClicked runs next.
void AttrDlgHideEcho(HWND dialog) {
    Enable(dialog, IDC_VALUE_EDIT, true);
    Show(dialog, IDC_VALUE_PROMPT, true);
    Enable(dialog, IDC_VALUE_FROM_POOL, true);
}

bool AttrDlgEntryCommand(HWND dialog, int id, int code, bool quiet, void (*apply)(HWND dialog)) {
    switch (id) {
        case IDC_VALUE_EDIT:
            // EN_CHANGE also comes when the program sets the text, hence the quiet test.
            if (code == EN_CHANGE && !quiet) UiEnableWhenText(dialog, IDC_VALUE_EDIT, IDOK);
            return true;
        case IDC_VALUE_FROM_POOL:
            AttrDlgPoolClicked(dialog);
            return true;
        case IDC_VALUE_POOL:
            if (!quiet) Enable(dialog, IDOK, true);
            return true;
        case IDC_VALUE_LIST:
            // A list box reports LBN_SELCHANGE for the user's choices but not for LB_SETCURSEL, so
            // this case needs no quiet test.
            if (code == LBN_SELCHANGE) Enable(dialog, IDOK, true);
            else if (code == LBN_DBLCLK) apply(dialog);
            return true;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return true;
        case CmdHelp:
            HelpShowContext(kAttributeDialogHelpTopic);
            return true;
    }
    return false;
}

void AttrDlgEchoClicked(HWND dialog, const char* attrName, bool setupEnables) {
    if (IsDlgButtonChecked(dialog, IDC_ATTR_DEFAULT_ECHO) == BST_CHECKED) {
        AttrDlgShowEcho(dialog);
        Enable(dialog, IDOK, true);
        return;
    }
    AttrDlgHideEcho(dialog);
    // Without a name no setup runs, and noValue stays FALSE, which leaves Add or OK disabled
    // below.
    const BOOL noValue = attrName ? ValueEntrySetup(dialog, attrName, AttrDlgRef(dialog)->kind) : FALSE;
    Enable(dialog, IDOK, setupEnables && noValue);
    Enable(dialog, IDC_VALUE_FROM_POOL, true);
}

void AttrDlgPoolClicked(HWND dialog) {
    const bool checked = IsDlgButtonChecked(dialog, IDC_VALUE_FROM_POOL) == BST_CHECKED;
    // Emptying the edit raises EN_CHANGE, which may disable Add or OK. The button is therefore
    // enabled last, at the end of this function.
    if (checked) SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "");
    else SendDlgItemMessageA(dialog, IDC_VALUE_POOL, CB_SETCURSEL, WPARAM(-1), 0);
    Enable(dialog, IDC_VALUE_EDIT, !checked);
    Enable(dialog, IDC_VALUE_POOL, checked);
    Enable(dialog, IDOK, true);
}

void AttrDlgShowInstance(HWND dialog, const AttrPanelRef& ref, const AttrEditResult& result) {
    HWND list = GetDlgItem(ref.panel, IDC_ATTR_PANEL_LIST);
    AttributeList** items = AttrDlgList(ref);
    // The position is checked against the list as it stands now, because the rules may have
    // removed instances since the dialog opened.
    if (items && result.position < AttrListCount(*items)) ChangeLine(list, result.position, &(*items)->items[result.position]);
    SendMessageA(list, LB_SETCURSEL, result.position, 0);
    if (result.marksChanged) InvalidateRect(list, nullptr, TRUE);
    PanelUpdateButtons(ref.panel, ref.kind);
    // The window told of the change is the panel's grandparent, so this depends on how deep the
    // panel is nested.
    if (gEditedModified) AttrSetModified(GetParent(GetParent(ref.panel)), 1, gEditedModified);
    // Add stays open after a change, and its next instance must not take Default over from this
    // one.
    if (ref.kind == kAttrListCheck) CheckDlgButton(dialog, IDC_ATTR_DEFAULT_ECHO, BST_UNCHECKED);
}

void AttrDlgFocusEntry(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_VALUE_EDIT);
    // An attribute with named values has its edit hidden, and a hidden control is no use as the
    // focus.
    SetFocus(IsWindowVisible(edit) ? edit : GetDlgItem(dialog, IDC_VALUE_LIST));
}
