// The nested-pages fixture shared by the container and filter tests: T with
// container 102 (P1 shown, P2 hidden), P1's container 202 (P3) and container
// 106 (P4, marker first); every dialog logs the WM_COMMANDs it receives.
#pragma once
#include <vector>

#include "testing/guiharness/guiharness.h"
#include "testing/subdlg_test_ids.h"
#include "ui/subdlg.h"

struct CommandRecord {
    HWND dialog;
    WPARAM wParam;
    bool visible;  // was the dialog visible when the command came
};

inline std::vector<CommandRecord> gCommands;

// Logs commands and clicks; control notifications (EN_SETFOCUS, ...) are
// not what these tests look at.
inline INT_PTR CALLBACK LoggingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        gCommands.push_back(CommandRecord{dialog, wParam, IsWindowVisible(dialog) != 0});
        return TRUE;
    }
    return FALSE;
}

struct Nested {
    HWND T, P1, P2, P3, P4;
};

inline HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

inline Nested BuildNested() {
    gui::RegisterControlClasses();
    Nested n{};
    n.T = CreateDialogParamA(Instance(), MAKEINTRESOURCEA(IDD_T), nullptr, LoggingDialogProc, 0);
    EXPECT_NE(n.T, nullptr);
    HWND box = GetDlgItem(n.T, IDC_T_BOX);
    EXPECT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(IDD_P1), LoggingDialogProc), 1u);
    EXPECT_EQ(SubdlgAddPage(box, Instance(), MAKEINTRESOURCEA(IDD_P2), LoggingDialogProc), 2u);
    n.P1 = SubdlgGetPage(box, 1);
    n.P2 = SubdlgGetPage(box, 2);
    SubdlgShowPage(box, 1);
    HWND inner = GetDlgItem(n.P1, IDC_P1_BOX);
    EXPECT_EQ(SubdlgAddPage(inner, Instance(), MAKEINTRESOURCEA(IDD_P3), LoggingDialogProc), 1u);
    n.P3 = SubdlgGetPage(inner, 1);
    SubdlgShowPage(inner, 1);
    HWND box4 = GetDlgItem(n.T, IDC_T_BOX4);
    EXPECT_EQ(SubdlgAddPage(box4, Instance(), MAKEINTRESOURCEA(IDD_P4), LoggingDialogProc), 1u);
    n.P4 = SubdlgGetPage(box4, 1);
    SubdlgShowPage(box4, 1);
    gCommands.clear();
    gui::Pump();
    return n;
}
