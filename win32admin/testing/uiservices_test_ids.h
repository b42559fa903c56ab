// Ids of the fixture dialogs of uiservices_test.
#pragma once
#define IDD_T_MODAL       9100
#define IDD_T_CONTROLS    9101
#define IDC_T_EDIT        101
#define IDC_T_SUNKEN      102
#define IDC_T_PLAIN       103
#define IDC_T_LIST        104
#define IDC_T_ADDRESS     105
