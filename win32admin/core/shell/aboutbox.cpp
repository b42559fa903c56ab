// The about box (see aboutbox.h).
#include "shell/aboutbox.h"

#include <cstdio>

#include "shell/mainwnd.h"
#include "ui/dialogbox.h"
#include "ui/resstrings.h"

// Runs the about dialog modally over its owner. The procedure fills in caption, product and
// version before the dialog appears and ends it with the id of the command that closed it.
void ShowAboutBox(HWND owner, HINSTANCE instance) { UiDialogBox(instance, IDD_ABOUT, owner, AboutDlgProc, 0); }

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        char caption[160];
        std::snprintf(caption, sizeof caption, ResLoadString(IDS_ABOUT_CAPTION), ProgramTitle);
        SetWindowTextA(dialog, caption);
        SetDlgItemTextA(dialog, IDC_ABOUT_PRODUCT, ProgramTitle);
        SetDlgItemTextA(dialog, IDC_ABOUT_VERSION, "Version 2.10.05");
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Escape and the close box arrive as IDCANCEL even without a button of that id.
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}
