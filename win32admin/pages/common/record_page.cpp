// The steps an editor page of one record at a time shares: the modified
// flag, the name list, the address edit, the secrets, Save, the leave
// question, Remove and the page messages.
#include "common/record_page.h"

#include <cstdio>
#include <cstring>

#include "base/convert.h"
#include "common/field_text.h"
#include "common/page_names.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resolve.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/typedname.h"
#include "ui/waitcursor.h"

namespace {

// Room for any page's name; each read is bounded by the page's nameSize.
constexpr u16 kNameRoom = 256;

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

// The list's selected text into name, "" when none or it does not fit.
u16 ListedName(const RecordPage& p, HWND page, char* name) {
    const u16 index = UiGetComboText(page, p.list, name, p.nameSize);
    if (index >= kUiNoText) name[0] = '\0';
    return index;
}

void KeepSaved(const RecordPage& p) { std::memcpy(p.saved, p.record, p.recordSize); }

void Revert(const RecordPage& p, HWND page) {
    std::memcpy(p.record, p.saved, p.recordSize);
    p.show(page);
}

// The IP edit holds an address, an empty text or a host name; a host name
// is resolved, when it was edited since the last resolution.
void ResolveEditedAddress(const RecordPage& p, HWND page) {
    if (!p.state->addressEdited) return;
    p.state->addressEdited = false;
    UiResolveAddressEdit(page, p.address);
}

void ChangeOfName(const RecordPage& p, HWND page) {
    char name[kNameRoom];
    ListedName(p, page, name);
    if (std::strcmp(name, p.name) == 0) return;
    if (p.state->modified && !RecordCanLeave(p, page)) return;
    UiSelectComboText(page, p.list, name);
    RecordLoadSelected(p, page);
}

void AcctSecretClicked(const RecordPage& p, HWND page) {
    const bool checked = IsDlgButtonChecked(page, IDC_USE_ACCT_SECRET) == BST_CHECKED;
    Enable(page, IDC_EDIT_ACCT_SECRET, checked);
    // The next Save then writes no accounting secret, so the rename drops it.
    if (!checked) SecretWipe(p.acctSecret, sizeof *p.acctSecret);
    RecordSetModified(p, 1);
}

void OpenDialog(HWND page, u16 templateId, DLGPROC proc, LPARAM param) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiDialogBox(instance, templateId, page, proc, param);
}

void AddRecord(const RecordPage& p, HWND page) {
    if (!RecordCanLeave(p, page)) return;
    OpenDialog(page, p.addDialog, p.addProc, 0);
}

void SaveCommand(const RecordPage& p, HWND page) {
    if (GetFocus() == GetDlgItem(page, p.address)) ResolveEditedAddress(p, page);
    char name[kNameRoom];
    ListedName(p, page, name);
    std::memcpy(p.name, name, p.nameSize);
    RecordSave(p, page);
}

}  // namespace

void RecordSetModified(const RecordPage& p, int modified) {
    modified = modified ? 1 : 0;
    if (modified == p.state->modified) return;
    p.state->modified = modified;
    HWND window = *p.window;
    if (window == nullptr) return;
    HWND focus = GetFocus();
    const bool onButtons = focus == GetDlgItem(window, p.saveButton) || focus == GetDlgItem(window, p.resetButton);
    Enable(window, p.saveButton, modified);
    Enable(window, p.resetButton, modified);
    if (!modified && onButtons) SetFocus(GetDlgItem(window, p.list));
}

void RecordFirstLoad(const RecordPage& p, HWND page) {
    PageFillNameList(page, p.list, p.className);
    RecordLoadSelected(p, page);
    p.state->loaded = true;
    p.state->addressEdited = false;
}

void RecordLoadSelected(const RecordPage& p, HWND page) {
    ListedName(p, page, p.name);
    p.resetRecord();
    if (p.name[0]) {
        UiBeginWaitCursor();
        const u16 status = p.load();
        if (status) UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        p.enableEditing(page, true);
    } else {
        KeepSaved(p);
        p.enableEditing(page, false);
    }
    p.show(page);
}

void RecordUnlist(const RecordPage& p, HWND page, const char* name) {
    const u16 index = UiSelectComboText(page, p.list, name);
    if (index != kUiNone) SendDlgItemMessageA(page, p.list, CB_DELETESTRING, index, 0);
    SendDlgItemMessageA(page, p.list, CB_SETCURSEL, 0, 0);
}

bool RecordReadAddressAndSecret(const RecordPage& p, HWND page, u32* address) {
    char text[20];
    GetDlgItemTextA(page, p.address, text, sizeof text);
    if (text[0] == '\0') {
        *address = 0;
    } else {
        u32 parsed = 0;
        if (!ParseDottedQuad(text, &parsed)) {
            UiShowErrorBox(page, IDS_INVALID_IP_ADDRESS);
            return false;
        }
        *address = SwapStoredAddress(parsed);
    }
    if (IsDlgButtonChecked(page, IDC_USE_ACCT_SECRET) == BST_CHECKED && !SecretIsStored(p.acctSecret)) {
        UiShowErrorBox(page, IDS_ACCT_SECRET_REQUIRED);
        return false;
    }
    return true;
}

void RecordShowAddress(const RecordPage& p, HWND page, const char* fixedName, u32 stored) {
    SetDlgItemTextA(page, p.address, "");
    if (std::strcmp(p.name, fixedName) == 0) {
        Enable(page, p.address, false);
    } else if (p.name[0]) {
        Enable(page, p.address, true);
        if (stored) {
            char text[20];
            FormatStoredAddress(stored, text, sizeof text);
            SetDlgItemTextA(page, p.address, text);
        }
    }
}

void RecordShowAcctSecret(const RecordPage& p, HWND page) {
    const bool acct = SecretIsStored(p.acctSecret);
    CheckDlgButton(page, IDC_USE_ACCT_SECRET, acct ? BST_CHECKED : BST_UNCHECKED);
    Enable(page, IDC_EDIT_ACCT_SECRET, acct);
}

int RecordSave(const RecordPage& p, HWND page) {
    if (p.name[0] == '\0') return 0;
    UiBeginWaitCursor();
    if (!p.readControls(page)) return -1;
    const u16 status = p.write();
    if (status) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        return -1;
    }
    // Reset now returns to what was saved, not to what was loaded before.
    KeepSaved(p);
    RecordSetModified(p, 0);
    return 0;
}

int RecordCanLeave(const RecordPage& p, HWND page) {
    if (!p.state->modified) return 1;
    UiSelectComboText(page, p.list, p.name);
    char shown[kNameRoom];
    UiNameForDisplay(p.name, shown, p.nameSize);
    switch (UiAskSaveSettings(page, ResLoadString(p.saveQuestion), shown)) {
    case IDYES:
        return RecordSave(p, page) == 0 ? 1 : 0;
    case IDNO:
        Revert(p, page);
        return 1;
    default:
        return 0;
    }
}

void RecordRemove(const RecordPage& p, HWND page, u16 question) {
    char name[kNameRoom];
    const u16 index = ListedName(p, page, name);
    char shown[kNameRoom];
    UiNameForDisplay(name, shown, p.nameSize);
    std::snprintf(gText, sizeof gText, ResLoadString(question), shown);
    if (!UiConfirmWarning(page, gText)) return;
    if (p.remove() == 0 && index < kUiNoText) {
        SendDlgItemMessageA(page, p.list, CB_DELETESTRING, index, 0);
        const LRESULT count = SendDlgItemMessageA(page, p.list, CB_GETCOUNT, 0, 0);
        SendDlgItemMessageA(page, p.list, CB_SETCURSEL, index < count ? index : 0, 0);
    }
    RecordLoadSelected(p, page);
}

BOOL RecordOnCommand(const RecordPage& p, HWND page, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    const int id = LOWORD(wParam);
    switch (id) {
    case PageCmdActivate:
        if (!p.state->loaded) p.firstActivation(page);
        HelpSetContext(p.help);
        return TRUE;
    case PageCmdQueryLeave:
        SetWindowLongPtrA(page, DWLP_MSGRESULT, RecordCanLeave(p, page) ? 0 : 1);
        return TRUE;
    case PageCmdReset:
        p.state->loaded = false;
        return TRUE;
    case CmdHelp:
        HelpShowContext(p.help);
        return TRUE;
    case IDC_USE_ACCT_SECRET:
        if (code == BN_CLICKED) AcctSecretClicked(p, page);
        return TRUE;
    case IDC_EDIT_SECRET:
        if (code == BN_CLICKED) OpenDialog(page, IDD_SHARED_SECRET, p.secretProc, 1);
        return TRUE;
    case IDC_EDIT_ACCT_SECRET:
        if (code == BN_CLICKED) OpenDialog(page, IDD_SHARED_SECRET, p.secretProc, 2);
        return TRUE;
    }
    if (id == p.list) {
        if (code == CBN_SELCHANGE) ChangeOfName(p, page);
    } else if (id == p.address) {
        if (code == EN_CHANGE) {
            p.state->addressEdited = true;
            RecordSetModified(p, 1);
        } else if (code == EN_KILLFOCUS) {
            ResolveEditedAddress(p, page);
        }
    } else if (id == p.addButton) {
        if (code == BN_CLICKED) AddRecord(p, page);
    } else if (id == p.saveButton) {
        if (code == BN_CLICKED) SaveCommand(p, page);
    } else if (id == p.resetButton) {
        if (code == BN_CLICKED) Revert(p, page);
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR RecordPageMessage(const RecordPage& p, HWND page, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_INITDIALOG:
        // A new page: nothing loaded, no record, Save and Reset disabled.
        *p.window = page;
        p.state->loaded = false;
        p.state->addressEdited = false;
        SecretWipe(p.record, p.recordSize);
        SecretWipe(p.saved, p.recordSize);
        p.state->modified = 1;
        RecordSetModified(p, 0);
        SendDlgItemMessageA(page, p.address, EM_LIMITTEXT, 127, 0);
        return TRUE;
    case WM_KEYDOWN:
        // Answered 0 like every key, so Enter also reaches the filter.
        if (wParam == VK_RETURN && GetFocus() == GetDlgItem(page, p.address)) {
            p.state->addressEdited = false;
            UiResolveAddressEdit(page, p.address);
        }
        return FALSE;
    case WM_DESTROY:
        if (*p.window == page) *p.window = nullptr;
        return FALSE;
    }
    return FALSE;
}
