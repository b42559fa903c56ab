// A blank page (dialog IDD_BLANK_PAGE of blankpage_test.rc) that tests put
// in a page table or container in the place of the pages they leave out. A
// test using it links the object library mrx_test_blank_page.
#pragma once
#include <windows.h>

#include "testing/blankpage_test_ids.h"
#include "ui/subdlg.h"

// Answers the page commands 900-903 and nothing else: never refuses to be
// left, keeps no data.
inline INT_PTR CALLBACK BlankPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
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
