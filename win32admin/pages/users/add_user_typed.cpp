// The tab pages of the Add New User dialog on which a name is typed: the
// native user (126), and the SecurID and TACACS+ users, prefixes, suffixes
// and catch-all entries (two instances of 8029) (see add_user.h).
#include <cstring>

#include "resource.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/subdlg.h"
#include "ui/typedname.h"
#include "users/add_user.h"

namespace {

// What a page reads of its edit: the longest text it takes, with its NUL.
constexpr int kNativeReadSize = kUserNameMax + 1;
constexpr int kTypedReadSize = kUserDisplayMax + 1;

void EnableOk(HWND page, int editId) { UiEnableWhenText(page, editId, IDOK); }

// ---- Native ----

void NativeOk(HWND page) {
    char oem[kNativeReadSize];
    char shown[kNativeReadSize];
    if (!UiGetTypedName(page, IDC_ADD_NATIVE_NAME, oem, shown, sizeof shown)) return;
    AddUserEntry entry;
    if (AddUserNativeEntry(oem, &entry) == AddUserRefusal::kReservedName) {
        UiShowErrorBox(page, IDS_ADD_USER_RESERVED_NAME);
        return;
    }
    AddUserAddEntry(AddUserPageKind::kNative, page, entry);
}

// ---- SecurID and TACACS+ ----

struct TypedPage {
    AddUserPageKind kind;
    bool tacacs;  // the name keeps its case
    u16 help;
    bool anyUser;  // "Any User" put "<ANY>" into the edit
};
TypedPage gSecurIdPage = {.kind = AddUserPageKind::kSecurId, .tacacs = false, .help = kAddSecurIdUserHelp, .anyUser = false};
TypedPage gTacacsPage = {.kind = AddUserPageKind::kTacacs, .tacacs = true, .help = kAddTacacsUserHelp, .anyUser = false};

AddUserTypedForm CheckedForm(HWND page) {
    if (IsDlgButtonChecked(page, IDC_ADD_TYPED_PREFIX) == BST_CHECKED) return AddUserTypedForm::kPrefix;
    if (IsDlgButtonChecked(page, IDC_ADD_TYPED_SUFFIX) == BST_CHECKED) return AddUserTypedForm::kSuffix;
    if (IsDlgButtonChecked(page, IDC_ADD_TYPED_ANY) == BST_CHECKED) return AddUserTypedForm::kAny;
    return AddUserTypedForm::kSpecific;
}

void TypedActivate(TypedPage* p, HWND page) {
    p->anyUser = false;
    SendDlgItemMessageA(page, IDC_ADD_TYPED_NAME, EM_LIMITTEXT, kUserNameMax, 0);
    EnableOk(page, IDC_ADD_TYPED_NAME);
    HelpSetContext(p->help);
}

void TypedOk(TypedPage* p, HWND page) {
    char text[kTypedReadSize] = "";
    GetDlgItemTextA(page, IDC_ADD_TYPED_NAME, text, sizeof text);
    if (!text[0]) return;
    AddUserToStoredForm(text, !p->tacacs);
    AddUserEntry entry;
    switch (AddUserTypedEntry(p->tacacs, CheckedForm(page), text, &entry)) {
        case AddUserRefusal::kMarkerInAffix: UiShowErrorBox(page, IDS_ADD_USER_MARKER_IN_AFFIX); return;
        case AddUserRefusal::kReservedName: UiShowErrorBox(page, IDS_ADD_USER_RESERVED_NAME); return;
        case AddUserRefusal::kEmpty: return;
        case AddUserRefusal::kNone: break;
    }
    AddUserAddEntry(p->kind, page, entry);
}

void TypedFormClicked(TypedPage* p, HWND page, int id) {
    HWND edit = GetDlgItem(page, IDC_ADD_TYPED_NAME);
    if (id == IDC_ADD_TYPED_ANY) {
        EnableWindow(edit, FALSE);
        SetWindowTextA(edit, kAddUserAnyName);
        p->anyUser = true;
        return;
    }
    if (p->anyUser) {
        SetWindowTextA(edit, "");
        p->anyUser = false;
    }
    EnableWindow(edit, TRUE);
}

INT_PTR TypedPageProc(TypedPage* p, HWND page, UINT message, WPARAM wParam) {
    switch (message) {
        case WM_INITDIALOG:
            CheckRadioButton(page, IDC_ADD_TYPED_SPECIFIC, IDC_ADD_TYPED_ANY, IDC_ADD_TYPED_SPECIFIC);
            return TRUE;
        case WM_COMMAND: {
            if (wParam == PageCmdActivate) {
                TypedActivate(p, page);
                return TRUE;
            }
            if (AddUserPageCommand(page, wParam, p->help)) return TRUE;
            const int id = LOWORD(wParam);
            const WORD code = HIWORD(wParam);
            if (id == IDOK) TypedOk(p, page);
            else if (id == IDC_ADD_TYPED_NAME && code == EN_CHANGE) EnableOk(page, IDC_ADD_TYPED_NAME);
            else if (id >= IDC_ADD_TYPED_SPECIFIC && id <= IDC_ADD_TYPED_ANY && code == BN_CLICKED)
                TypedFormClicked(p, page, id);
            else return FALSE;
            return TRUE;
        }
        default: return FALSE;
    }
}

}  // namespace

INT_PTR CALLBACK AddNativeUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    if (wParam == PageCmdActivate) {
        SendDlgItemMessageA(page, IDC_ADD_NATIVE_NAME, EM_LIMITTEXT, kUserNameMax, 0);
        EnableOk(page, IDC_ADD_NATIVE_NAME);
        HelpSetContext(kAddUserHelp);
        return TRUE;
    }
    if (AddUserPageCommand(page, wParam, kAddUserHelp)) return TRUE;
    if (LOWORD(wParam) == IDOK) NativeOk(page);
    else if (LOWORD(wParam) == IDC_ADD_NATIVE_NAME && HIWORD(wParam) == EN_CHANGE) EnableOk(page, IDC_ADD_NATIVE_NAME);
    else return FALSE;
    return TRUE;
}

INT_PTR CALLBACK AddSecurIdUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    return TypedPageProc(&gSecurIdPage, page, message, wParam);
}

INT_PTR CALLBACK AddTacacsUserPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    return TypedPageProc(&gTacacsPage, page, message, wParam);
}
