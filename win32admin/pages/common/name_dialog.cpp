// The procedure of the dialogs that ask for one new name, and the OK that
// adds the new name to a page's list.
#include "common/name_dialog.h"

#include <cstdio>
#include <cstring>

#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dialoghelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/typedname.h"

namespace {

// Room for any page's name; each read is bounded by the page's nameSize.
constexpr u16 kNameRoom = 256;

void FixedClicked(HWND dialog, const NameDialog& d) {
    const bool fixed = IsDlgButtonChecked(dialog, d.fixedBox) == BST_CHECKED;
    SetDlgItemTextA(dialog, d.nameEdit, fixed ? d.fixedName : "");
    EnableWindow(GetDlgItem(dialog, d.nameEdit), fixed ? FALSE : TRUE);
    EnableWindow(GetDlgItem(dialog, IDOK), fixed ? TRUE : FALSE);
}

}  // namespace

INT_PTR NameDialogHandle(HWND dialog, UINT message, WPARAM wParam, const NameDialog& d) {
    INT_PTR answer = FALSE;
    const auto init = [&d](HWND opened) {
        if (d.onInit) d.onInit(opened);
        SendDlgItemMessageA(opened, d.nameEdit, EM_LIMITTEXT, d.maxLength, 0);
        EnableWindow(GetDlgItem(opened, IDOK), FALSE);
    };
    if (DialogHelpMessage(dialog, message, d.help, d.previousHelp, init, &answer)) return answer;
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        d.onOk(dialog);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    case CmdHelp:
        HelpShowContext(d.help);
        return TRUE;
    }
    if (d.fixedBox && LOWORD(wParam) == d.fixedBox) {
        if (HIWORD(wParam) == BN_CLICKED) FixedClicked(dialog, d);
        return TRUE;
    }
    if (LOWORD(wParam) == d.nameEdit) {
        if (HIWORD(wParam) == EN_CHANGE) UiEnableWhenText(dialog, d.nameEdit, IDOK);
        return TRUE;
    }
    return FALSE;
}

void NameDialogListAndSelect(HWND page, int list, const char* name) {
    const int index = UiAddComboText(page, list, name);
    SendDlgItemMessageA(page, list, CB_SETCURSEL, index, 0);
}

void NameDialogAddListed(HWND dialog, const NewListedName& n) {
    char name[kNameRoom];
    char shown[kNameRoom];
    if (!UiGetTypedName(dialog, n.nameEdit, name, shown, n.nameSize)) return;
    HWND page = *n.page;
    if (UiSelectComboText(page, n.list, name) != kUiNone) {
        std::snprintf(gText, sizeof gText, ResLoadString(n.existsFormat), shown);
        UiShowErrorText(dialog, gText);
    } else {
        std::memcpy(n.recordName, name, n.nameSize);
        n.resetRecord();
        NameDialogListAndSelect(page, n.list, name);
        n.create(page);
    }
    n.loadSelected(page);
    EndDialog(dialog, IDOK);
}
