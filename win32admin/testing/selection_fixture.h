// Test helpers of the selection dialog 1150 that the export and the import
// share: a page's list read back, its selection counted, one text selected
// and a tab clicked as the administrator clicks it.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource.h"
#include "shared/transfersel.h"

inline std::vector<std::string> ListTexts(u16 pageIndex) {
    HWND list = GetDlgItem(TransferSelPage(pageIndex), TransferSelPages[pageIndex - 1].list);
    std::vector<std::string> out;
    const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        out.push_back(text);
    }
    return out;
}

inline LRESULT SelectedCount(u16 pageIndex) {
    return SendDlgItemMessageA(TransferSelPage(pageIndex), TransferSelPages[pageIndex - 1].list, LB_GETSELCOUNT, 0, 0);
}

inline void SelectText(u16 pageIndex, const char* text) {
    HWND list = GetDlgItem(TransferSelPage(pageIndex), TransferSelPages[pageIndex - 1].list);
    const LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_NE(at, LB_ERR) << text;
    SendMessageA(list, LB_SETSEL, TRUE, at);
}

// A click on tab i of the dialog's strip, as the administrator makes it.
inline void ClickTab(HWND dialog, int i) {
    HWND tabs = GetDlgItem(dialog, IDC_SEL_TABS);
    RECT r;
    GetClientRect(tabs, &r);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((2 * i + 1) * r.right / 14, 4));
    SendMessageA(tabs, WM_LBUTTONUP, 0, MAKELPARAM((2 * i + 1) * r.right / 14, 4));
}
