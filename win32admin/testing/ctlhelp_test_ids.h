// Ids of the control helpers' fixture dialog.
#pragma once
#define IDD_CTL_FIXTURE   9500
#define IDC_CTL_COMBO     101
#define IDC_CTL_LIST      102
#define IDC_CTL_MULTI     103
#define IDC_CTL_OEMCOMBO  104
#define IDC_CTL_UP        105
#define IDC_CTL_DOWN      106
#define IDC_CTL_NOBITMAP  107
