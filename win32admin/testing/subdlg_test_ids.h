// Ids of the page-container fixture: a top dialog T without marker, pages
// P1-P4 nested inside it, T2 with its own marker and a tab strip, T3 whose
// only tab stops are empty containers, and a one-control page for counts.
#pragma once
#define IDD_T       9200
#define IDD_P1      9201
#define IDD_P2      9202
#define IDD_P3      9203
#define IDD_P4      9204
#define IDD_TINY    9205
#define IDD_T2      9210
#define IDD_P5      9211
#define IDD_P6      9212
#define IDD_T3      9220

// T
#define IDC_T_EDIT      101
#define IDC_T_BOX       102
#define IDC_T_NEXT      103
#define IDC_T_GO        104
#define IDC_T_EMPTY     105
#define IDC_T_BOX4      106
#define IDC_T_EXTRA     107
// P1
#define IDC_P1_NAME     200
#define IDC_P1_EDIT     201
#define IDC_P1_BOX      202
#define IDC_P1_APPLY    203
// P2
#define IDC_P2_HIDDEN   301
// P3
#define IDC_P3_EDIT     401
#define IDC_P3_SAVE     402
// P4
#define IDC_P4_EDIT     501
#define IDC_P4_FOUR     502
// T2
#define IDC_T2_TABS     600
#define IDC_T2_BOX      601
// P5, P6
#define IDC_P5_EDIT     701
#define IDC_P5_SEVEN    702
#define IDC_P6_EIGHT    801
// T3
#define IDC_T3_EMPTY1   901
#define IDC_T3_EMPTY2   902
