// Attribute value entry on the dialogs' controls (see value_entry.h).
#include "attributes/value_entry.h"

#include <string>

#include "attributes/attr_kinds.h"
#include "attributes/value_entry_rules.h"
#include "model/dictload.h"
#include "model/namesetui.h"
#include "model/poolstore.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/resolve.h"
#include "ui/resstrings.h"

namespace {

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }
void Enable(HWND dialog, int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE); }

// Lookup results are passed straight in, so a negative index, one at or past count, and a missing
// dictionary give NULL. The sign is tested before the cast, since -1 as u32 would be a huge index.
const DictAttr* EntryAt(i32 index) {
    if (gMasterDictAttrs == nullptr || index < 0 || u32(index) >= gMasterDictAttrs->count) return nullptr;
    return &gMasterDictAttrs->entries[index];
}

void SetPrompt(HWND dialog, const ValueEntryForm& form) {
    // A form with keepPrompt leaves whatever prompt text the dialog already shows, while a prompt
    // of 0 without it blanks the text.
    if (form.keepPrompt) return;
    SetDlgItemTextA(dialog, IDC_VALUE_PROMPT, form.prompt ? ResLoadString(form.prompt) : "");
}

// The whole text of edit 1033, however long (the edit's limit holds only
// what is typed).
std::string EditText(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_VALUE_EDIT);
    // One character more than the reported length, for the NUL that GetWindowTextA writes. The
    // reported length may exceed the real one, so the text is cut below to the count actually
    // copied. An empty edit gives an empty string.
    std::string text(size_t(GetWindowTextLengthA(edit)) + 1, '\0');
    const int got = GetWindowTextA(edit, text.data(), int(text.size()));
    text.resize(got > 0 ? size_t(got) : 0);
    return text;
}

// The selected text of a list or combo box, sized from its length.
bool SelectedText(HWND dialog, int id, bool combo, std::string* text) {
    HWND box = GetDlgItem(dialog, id);
    const LRESULT index = SendMessageA(box, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    // LB_ERR and CB_ERR are both negative, so this one test covers "nothing selected" in either
    // kind of box. text is then left as the caller had it.
    if (index < 0) return false;
    const LRESULT length = SendMessageA(box, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    if (length < 0) return false;
    text->assign(size_t(length) + 1, '\0');
    const LRESULT got = SendMessageA(box, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(text->data()));
    text->resize(got > 0 ? size_t(got) : 0);
    return true;
}

// Adapter for the parse, which knows no windows: ParseEntry passes its dialog as the untyped
// context and it comes back here as the HWND.
int Resolve(void* dialog, const char* host, u32* address) {
    return ResolveHostName(static_cast<HWND>(dialog), host, address);
}

// The entry for the form: which controls show, the prompt, the combo.
void ApplyForm(HWND dialog, const DictAttr& attr, const ValueEntryForm& form, u16 kind) {
    // Every control is set both ways, never only shown or only enabled, because a dialog may go
    // from one attribute to another. A pool value set up before, for instance, has left the edit
    // disabled and the pool box checked.
    Show(dialog, IDC_VALUE_PROMPT, true);
    SetPrompt(dialog, form);
    const bool pooled = form.control == kValueEditOrPool;
    Show(dialog, IDC_VALUE_LIST, form.control == kValueNamedList);
    Show(dialog, IDC_VALUE_EDIT, form.control == kValueEdit || pooled);
    Enable(dialog, IDC_VALUE_EDIT, true);
    SetDlgItemTextA(dialog, IDC_VALUE_EDIT, "");
    CheckDlgButton(dialog, IDC_VALUE_FROM_POOL, BST_UNCHECKED);
    // In the check list the pool box and combo stay hidden, but the combo is still filled below,
    // so that a stored pool value can be selected in it.
    Show(dialog, IDC_VALUE_FROM_POOL, pooled && kind != kAttrListCheck);
    Enable(dialog, IDC_VALUE_FROM_POOL, true);
    Show(dialog, IDC_VALUE_POOL, pooled && kind != kAttrListCheck);
    // The combo starts disabled to match the unchecked box. CheckDlgButton sends no click notice,
    // so the enabling has to be done by hand here.
    Enable(dialog, IDC_VALUE_POOL, false);
    if (pooled) ValueEntryFillPools(dialog, attr.type);
    if (form.control == kValueNamedList) ValueListFill(dialog, IDC_VALUE_LIST, attr.name, 0, FALSE);
}

}  // namespace

void ValueEntryFillPools(HWND dialog, u32 type) {
    SendDlgItemMessageA(dialog, IDC_VALUE_POOL, CB_RESETCONTENT, 0, 0);
    // store points at the global itself, so that a context created below is kept there for later
    // calls. IPX is the default, and only the address type switches both the store and its
    // creator.
    PoolContext** store = &gIpxPoolContext;
    PoolContext* (*create)() = PoolCreateIpxContext;
    if (type == kAttrAddressOrPool) {
        UiAddComboText(dialog, IDC_VALUE_POOL, kValueRasClientPool);
        store = &gIpPoolContext;
        create = PoolCreateIpContext;
    }
    // If creation fails the global stays NULL and the next call tries again. The combo then holds
    // just the RAS-client choice, or nothing for IPX.
    if (*store == nullptr) *store = create();
    OrderedSet* names = nullptr;
    if (*store && PoolGetNameSet(*store, &names) == 0) UiAddSetToCombo(dialog, IDC_VALUE_POOL, names);
}

void ValueListFill(HWND dialog, int listId, const char* attrName, u32 number, BOOL select) {
    SendDlgItemMessageA(dialog, listId, LB_RESETCONTENT, 0, 0);
    const i32 first = DictFindFirstValue(attrName, gMasterDictValues);
    if (first < 0) return;
    for (u32 i = u32(first); i < gMasterDictValues->count; ++i) {
        const DictValue& v = gMasterDictValues->entries[i];
        // The values of one attribute are expected side by side in the dictionary, so the first
        // entry of another name ends the run.
        if (std::string(v.attrName) != attrName) break;
        const LRESULT at = SendDlgItemMessageA(dialog, listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v.valueName));
        // The index LB_ADDSTRING returned is used, not a counter, since a sorted list box may
        // insert anywhere. If two names share the number the later one ends up selected; if none
        // has it, nothing is.
        if (select && v.number == number) SendDlgItemMessageA(dialog, listId, LB_SETCURSEL, at, 0);
    }
}

BOOL ValueEntrySetup(HWND dialog, const char* attrName, u16 kind) {
    const DictAttr* attr = EntryAt(DictFindAttr(attrName, gMasterDictAttrs));
    // An unknown name returns before any control is touched, so the dialog keeps its previous
    // entry.
    if (attr == nullptr) return FALSE;
    const ValueEntryForm form = ValueEntryFormFor(*attr, kind, false);
    ApplyForm(dialog, *attr, form, kind);
    return form.control == kValueNoControl ? TRUE : FALSE;
}

void ValueEntrySetupCurrent(HWND dialog, i32 dictIndex, u16 position, const AttributeList* list, u16 kind) {
    const DictAttr* attr = EntryAt(dictIndex);
    // position is checked against the count before items is indexed, and a refused position leaves
    // the dialog as it was.
    if (attr == nullptr || position >= AttrListCount(list)) return;
    const AttributeItem& item = list->items[position];
    const ValueEntryForm form = ValueEntryFormFor(*attr, kind, true);
    ApplyForm(dialog, *attr, form, kind);
    const AttrValue value = AttrItemValue(&item);
    if (form.control == kValueNamedList) {
        u32 number = 0;
        // The number is stored low byte first and may be shorter than four bytes: 01 02 gives 1 +
        // 2 * 256 = 513, and an empty value gives 0.
        for (u32 i = 0; i < 4 && i < value.length; ++i) number |= u32(value.data[i]) << (8 * i);
        // ApplyForm has already filled this list without a selection. ValueListFill empties it
        // first, so filling it again adds no duplicates.
        ValueListFill(dialog, IDC_VALUE_LIST, attr->name, number, TRUE);
        SetFocus(GetDlgItem(dialog, IDC_VALUE_LIST));
        return;
    }
    if (form.control == kValueNoControl) return;
    char text[kAttrValueTextSize];
    ValueEntryCurrentText(attr->type, value, text, sizeof text);
    if (form.control == kValueEditOrPool && ValueEntryIsPool(attr->type, value)) {
        CheckDlgButton(dialog, IDC_VALUE_FROM_POOL, BST_CHECKED);
        Enable(dialog, IDC_VALUE_EDIT, false);
        Enable(dialog, IDC_VALUE_POOL, true);
        // This works only after ApplyForm, which filled the combo; the name must be among its
        // entries to be selected.
        UiSelectComboText(dialog, IDC_VALUE_POOL, text);
    } else {
        SetDlgItemTextA(dialog, IDC_VALUE_EDIT, text);
    }
    SetFocus(GetDlgItem(dialog, IDC_VALUE_EDIT));
}

namespace {

// The entry read into item; current, when not NULL, is the value the entry
// was set up with.
BOOL ParseEntry(HWND dialog, i32 dictIndex, const AttrValue* current, AttributeItem* item) {
    const DictAttr* attr = EntryAt(dictIndex);
    if (attr == nullptr) return FALSE;
    // The pool box is read wherever the type has one; in the check list it
    // is hidden, and checked only for a stored pool value.
    ValueEntryForm form = ValueEntryFormFor(*attr, kAttrListReturn, false);
    // input below holds bare pointers into these strings and text, so they must stay alive and
    // unchanged until the parse returns.
    std::string chosenValue, chosenPool;
    const bool valueChosen = SelectedText(dialog, IDC_VALUE_LIST, false, &chosenValue);
    const bool poolChosen = SelectedText(dialog, IDC_VALUE_POOL, true, &chosenPool);
    const std::string text = EditText(dialog);
    const ValueEntryInput input = {attr,
                                   form,
                                   valueChosen ? chosenValue.c_str() : nullptr,
                                   IsDlgButtonChecked(dialog, IDC_VALUE_FROM_POOL) == BST_CHECKED,
                                   poolChosen ? chosenPool.c_str() : nullptr,
                                   text.c_str(),
                                   current};
    const ValueEntryResult result = ValueEntryParseInput(input, gMasterDictValues, Resolve, dialog, item);
    if (result.ok) return TRUE;
    // A message of 0 is a silent refusal. The box comes before SetFocus, so that the focus lands
    // in the edit once the box has closed.
    if (result.message) UiShowErrorBox(dialog, result.message);
    if (result.focusEdit) SetFocus(GetDlgItem(dialog, IDC_VALUE_EDIT));
    return FALSE;
}

}  // namespace

BOOL ValueEntryParse(HWND dialog, i32 dictIndex, AttributeItem* item) {
    return ParseEntry(dialog, dictIndex, nullptr, item);
}

BOOL ValueEntryParseCurrent(HWND dialog, i32 dictIndex, AttributeItem* item) {
    // A copy: the parse may write item.
    const AttributeItem stored = *item;
    const AttrValue current = AttrItemValue(&stored);
    return ParseEntry(dialog, dictIndex, &current, item);
}
