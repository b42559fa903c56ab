// The blank stand-in page (see placeholder.h).
#include "pages/placeholder.h"

#include "ui/subdlg.h"

// Activation, tick and reset are accepted without action; the leave query is answered through
// DWLP_MSGRESULT, as the return value only says "handled".
INT_PTR CALLBACK PlaceholderPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
    case PageCmdActivate:
    case PageCmdTick:
    case PageCmdReset:
        return TRUE;
    case PageCmdQueryLeave:
        SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    return FALSE;
}
