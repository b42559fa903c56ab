// Ids of the tab-strip fixture: a host dialog with a strip and a container
// in its body, and two pages.
#pragma once
#define IDD_TABHOST   9300
#define IDD_TABPAGE1  9301
#define IDD_TABPAGE2  9302
#define IDC_TABS      1028
#define IDC_TABBOX    1029
#define IDC_PAGE1_ONE 1301
#define IDC_PAGE2_TXT 1302
