// "Attach to Host" (dialog 146): the user name and password for the logon
// to the server's computer when its pipe refuses the current user.
#include "resource.h"
#include "shell/serverspage.h"
#include "ui/help.h"
#include "ui/typedname.h"
#include "wire/connection.h"

INT_PTR CALLBACK AttachToHostDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessageA(dialog, IDC_ATTACH_USER_NAME, EM_LIMITTEXT, AttachTextMax, 0);
        SendDlgItemMessageA(dialog, IDC_ATTACH_PASSWORD, EM_LIMITTEXT, AttachTextMax, 0);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        // The previous context is not set back when the dialog ends.
        HelpSetContext(ServersHelpContext);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ATTACH_USER_NAME:
            if (HIWORD(wParam) == EN_CHANGE)
                UiEnableWhenText(dialog, IDC_ATTACH_USER_NAME, IDOK);
            return TRUE;
        case IDOK:
            // Enter reaches here even while OK is disabled.
            if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) return TRUE;
            GetDlgItemTextA(dialog, IDC_ATTACH_USER_NAME, gAttachUserName, sizeof gAttachUserName);
            GetDlgItemTextA(dialog, IDC_ATTACH_PASSWORD, gAttachPassword, sizeof gAttachPassword);
            SetDlgItemTextA(dialog, IDC_ATTACH_PASSWORD, "");
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            SetDlgItemTextA(dialog, IDC_ATTACH_PASSWORD, "");
            EndDialog(dialog, 0);
            return TRUE;
        case CmdHelp:
            HelpShowContext(ServersHelpContext);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
