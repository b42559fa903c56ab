// Ids of the harness's example page and its modal dialog.
#pragma once
#define IDD_EXAMPLE_PAGE   9400
#define IDD_EXAMPLE_MODAL  9401
#define IDC_EX_NAME        101
#define IDC_EX_SAVE        102
#define IDC_EX_MORE        103
#define IDC_EX_RESULT      104
#define IDC_EX_TYPED       201
