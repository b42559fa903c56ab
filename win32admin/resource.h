// Resource ids of the administration program, each named once: string-table
// entries, dialog templates and control ids. Included by MRXCON32.rc and code.
#pragma once

// ---- Strings: titles, status texts and shared boxes ----
#define IDS_MERIXCON_ERROR          1001
#define IDS_SAVE_USER               1004
#define IDS_SAVE_CLIENT             1006
#define IDS_SAVE_PROXY              1011
#define IDS_SAVE_POOL               1015
#define IDS_UNABLE_TO_RESOLVE       1017
#define IDS_ERROR_TITLE             1018
#define IDS_SAVE_TUNNEL             1024
#define IDS_ERR_LOADING_SETTINGS    1103
#define IDS_ERR_SAVING_SETTINGS     1104
#define IDS_STATUS_UNANTICIPATED    1151
#define IDS_STATUS_ACCESS_DENIED    1152
#define IDS_STATUS_FILE_NOT_FOUND   1153
#define IDS_STATUS_IO_ERROR         1154
#define IDS_STATUS_RECORD_NOT_FOUND 1155
#define IDS_STATUS_OUT_OF_MEMORY    1156
#define IDS_STATUS_UNABLE_TO_EXEC   1157
#define IDS_STATUS_TIMEOUT          1158
#define IDS_STATUS_NETWORK_FAILURE  1159
#define IDS_STATUS_UNKNOWN          1160
#define IDS_STATUS_STRING_TOO_LONG  2035
#define IDS_STATUS_RANGE_EXISTS     2036
#define IDS_ERR_PROCESSING_POOL     2037
#define IDS_STATUS_RANGE_OVERLAPS   2038
#define IDS_ERR_PROCESSING_TUNNEL   2048
#define IDS_SAVE_PROFILE            7006
#define IDS_NO_PRODUCT_LIST         1164
#define IDS_NO_MEMORY_PRODUCTS      1181

// ---- Strings: dictionary and attribute values ----
#define IDS_NOT_APPLICABLE          1070
#define IDS_ATTR_ECHO               1125
#define IDS_ATTR_NOT_NAMED_VALUE    1128
#define IDS_DICT_NO_DEFINITION      1162
#define IDS_DICT_NO_MEMORY          1163

// ---- Controls shared by every page template ----
// The tab-order marker: a SubdlgControl in every page template.
#define IDC_SUBDLG_MARKER           32768

// ---- Connection, Servers page, main window, menu and about box ----
// Strings.
#define IDS_VENDOR_HELP_FILE        1021
#define IDS_ABOUT_CAPTION           1023
#define IDS_CONNECT_FAILED          1182
#define IDS_NOT_CONNECTED           1183
#define IDS_INSUFFICIENT_RIGHTS     1185
#define IDS_CONNECT_FAILED_REMOTE   1186
#define IDS_SERVICE_OUT_OF_DATE     1192
#define IDS_ADMIN_OUT_OF_DATE       1193
// Ids of this program's own (9000 and up): a refused server name, the
// blank page standing in for pages not built yet.
#define IDS_BAD_SERVER_NAME         9001

// Dialogs.
#define IDD_MAIN                    110
#define IDD_ABOUT                   111
#define IDD_ATTACH_TO_HOST          146
#define IDD_SERVERS                 8015

// Main dialog 110: page n has the button 200 + n.
#define IDC_PAGE_BUTTON_BASE        200
#define IDC_PAGE_SERVERS            201
#define IDC_PAGE_RAS_CLIENTS        202
#define IDC_PAGE_USERS              203
#define IDC_PAGE_PROFILES           204
#define IDC_PAGE_PROXY              205
#define IDC_PAGE_TUNNELS            206
#define IDC_PAGE_IP_POOLS           207
#define IDC_PAGE_IPX_POOLS          208
#define IDC_PAGE_ACCESS             209
#define IDC_PAGE_CONFIGURATION      210
#define IDC_PAGE_STATISTICS         211
#define IDC_PAGE_CONTAINER          250
#define IDC_MENU_LINE               1083

// Servers page 8015.
#define IDC_SERVER_LOCAL            1095
#define IDC_SERVER_REMOTE           1096
#define IDC_REMOTE_NAME             1097
#define IDC_CONNECT                 1098
#define IDC_DISCONNECT              1099
#define IDC_STATUS_BOX              1100

// Attach to Host 146.
#define IDC_ATTACH_USER_NAME        7024
#define IDC_ATTACH_PASSWORD         600

// About box 111.
#define IDC_ABOUT_PRODUCT           1171
#define IDC_ABOUT_RIGHTS            1172
#define IDC_ABOUT_VERSION           2109

// Menu "MERXCON".
#define IDM_EXPORT                  101
#define IDM_IMPORT                  102
#define IDM_SETTINGS                103
#define IDM_REPORT                  104
#define IDM_VENDOR_INFO             105
#define IDM_HELP_CONTENTS           3003
#define IDM_ABOUT                   3004
#define IDM_EXIT                    3005
#define IDM_HELP_TOPIC              3006

// ---- Boxes shared by the pages: the "WARNING" title, a refused IP address ----
#define IDS_WARNING_TITLE           1013
#define IDS_INVALID_IP_ADDRESS      1110
// ---- end of shared boxes ----

// ---- Masked secrets: validation results ----
#define IDS_VALIDATION_RESULT       7629
#define IDS_CORRECT_PASSWORD        7630
#define IDS_INCORRECT_PASSWORD      1111
#define IDS_CORRECT_SECRET          7631
#define IDS_INCORRECT_SECRET        1109

// ---- RAS Clients page 109, shared-secret dialog 117, Add New RAS Client 8018 ----
// Strings.
#define IDS_NO_MAKE_MODEL           1073
#define IDS_ACCT_SECRET_REQUIRED    1080
#define IDS_NO_IP_POOL              1092
#define IDS_INVALID_PRODUCT         1112
#define IDS_INVALID_IP_POOL         1138
#define IDS_INVALID_TIMEOUT         1139
#define IDS_DEFAULT_PRODUCT         1171
#define IDS_DELETE_CLIENT           7008
#define IDS_CLIENT_EXISTS           7009

// Dialogs.
#define IDD_RAS_CLIENTS             109
#define IDD_SHARED_SECRET           117
#define IDD_ADD_CLIENT              8018

// Page 109.
#define IDC_RESET_CLIENT            1010
#define IDC_CLIENT_LIST             1011
#define IDC_CLIENT_ADDRESS          1012
#define IDC_EDIT_SECRET             1014
#define IDC_EDIT_ACCT_SECRET        1018
#define IDC_USE_ACCT_SECRET         1137
#define IDC_KEEPALIVE               1188
#define IDC_KEEPALIVE_SECONDS       1189
#define IDC_KEEPALIVE_LABEL         1191
#define IDC_ADD_CLIENT              7008
#define IDC_SAVE_CLIENT             7009
#define IDC_MAKE_MODEL              7013
#define IDC_CLIENT_POOL             7014
#define IDC_REMOVE_CLIENT           7500
#define IDC_VENDOR_INFO             7501

// Shared-secret dialog 117 (buttons IDOK Set, IDCANCEL Cancel).
#define IDC_SECRET_MASKED           1016
#define IDC_SECRET_PLAIN            1017
#define IDC_SECRET_UNMASK           1136
#define IDC_SECRET_VALIDATE         3

// Add New RAS Client 8018.
#define IDC_ADD_CLIENT_ANY          1106
#define IDC_ADD_CLIENT_NAME         1107
// ---- end of RAS Clients ----

// ---- IP Pools page 8022, IPX Pools page 8030 and their dialogs ----
// Strings.
#define IDS_INVALID_ADDRESS_COUNT   1144
#define IDS_INVALID_IPX_ADDRESS     1208
#define IDS_DELETE_POOL             7015
#define IDS_POOL_EXISTS             7017

// Dialogs.
#define IDD_ADD_IP_POOL             153
#define IDD_IP_POOLS                8022
#define IDD_ADD_IP_RANGE            8023
#define IDD_IPX_POOLS               8030
#define IDD_ADD_IPX_POOL            8031
#define IDD_ADD_IPX_RANGE           8032

// Pages 8022 and 8030 (the pool and range lists differ, the rest is shared).
#define IDC_IP_POOL_LIST            1137
#define IDC_ADD_POOL                1138
#define IDC_REMOVE_POOL             1139
#define IDC_SAVE_POOL               1140
#define IDC_RESET_POOL              1141
#define IDC_IP_RANGE_LIST           1142
#define IDC_RANGE_INSERT            1143
#define IDC_RANGE_DELETE            1144
#define IDC_POOL_DESCRIPTION        1145
#define IDC_IPX_POOL_LIST           1174
#define IDC_IPX_RANGE_LIST          1175

// Add pool 153 / 8031 (buttons IDOK, IDCANCEL).
#define IDC_NEW_POOL_NAME           1148

// Add range 8023 / 8032 (buttons IDOK Add, IDCANCEL Close).
#define IDC_IP_RANGE_START          1149
#define IDC_IP_RANGE_COUNT          1150
#define IDC_IPX_RANGE_START         1176
#define IDC_IPX_RANGE_COUNT         1177
// ---- end of the pool pages ----

// ---- Settings 148, Report Selections 149, the INI file and the RTF report ----
// Strings: the INI file, its sections, keys and values; the report's
// section headings (the same texts as the "Report Settings" keys), RTF
// fragments, templates and messages.
#define IDS_INI_FILE                7535
#define IDS_INI_REPORT_SETTINGS     7536
#define IDS_INI_REPORT_ALL          7537
#define IDS_REPORT_RAS_CLIENTS      7538
#define IDS_REPORT_USERS            7539
#define IDS_REPORT_PROFILES         7540
#define IDS_REPORT_ACCESS           7541
#define IDS_REPORT_CONFIGURATION    7542
#define IDS_REPORT_STATISTICS       7543
#define IDS_REPORT_CURRENT_USERS    7544
#define IDS_INI_REPORT_VIEWER       7545
#define IDS_INI_YES                 7546
#define IDS_INI_NO                  7547
#define IDS_SELECT_REPORT_VIEWER    7550
#define IDS_DEFAULT_REPORT_FILE     7551
#define IDS_INI_REPORT_FILENAME     7552
#define IDS_DEFAULT_REPORT_VIEWER   7553
#define IDS_REPORT_CREATE_FAILED    7554
#define IDS_REPORT_WRITE_FAILED     7556
#define IDS_RTF_HEADER              7557
#define IDS_RTF_BOLD                7558
#define IDS_RTF_PAR                 7560
#define IDS_RPT_CHECK_LIST          7561
#define IDS_RPT_RETURN_LIST         7562
#define IDS_RTF_FONT_SIZE           7563
#define IDS_RTF_ITALIC              7564
#define IDS_RTF_UNDERLINE           7565
#define IDS_RTF_PLAIN               7566
#define IDS_RPT_PROFILE             7567
#define IDS_RPT_CLIENT_PRODUCT      7568
#define IDS_RPT_CLIENT_IP           7569
#define IDS_RPT_MARK_SUBTRACTED     7570
#define IDS_RPT_MARK_ECHO           7571
#define IDS_RPT_MARK_DEFAULT        7572
#define IDS_RPT_MARK_ERROR          7573
#define IDS_RPT_TITLE_SERVER        7574
#define IDS_RTF_PARD_CENTRED        7575
#define IDS_RPT_TITLE_CREATED       7576
#define IDS_RTF_PARD                7577
#define IDS_RPT_MSG_DEFAULT         7578
#define IDS_RPT_MSG_UNKNOWN_USER    7579
#define IDS_RPT_MSG_MISMATCH        7581
#define IDS_RPT_MSG_INVALID_LIST    7582
#define IDS_RPT_AUTH_METHODS        7583
#define IDS_RPT_STAT_ACCEPTED       7584
#define IDS_RPT_STAT_REJECTED       7585
#define IDS_RPT_STAT_TOTAL          7586
#define IDS_RPT_STAT_INVALID_REQUESTS 7587
#define IDS_RPT_STAT_INVALID_CLIENTS 7588
#define IDS_RPT_STAT_FAILED_AUTH    7589
#define IDS_RPT_STAT_FAILED_CHECK   7590
#define IDS_RPT_STAT_INSUFFICIENT   7591
#define IDS_RPT_STAT_RETRIED        7592
#define IDS_RPT_STAT_RETRY_PACKETS  7593
#define IDS_RPT_STAT_STARTED        7594
#define IDS_RPT_STAT_STOPPED        7595
#define IDS_RPT_STAT_BAD_SECRETS    7596
#define IDS_RPT_STAT_AUTHENTICATION 7597
#define IDS_RPT_STAT_ACCOUNTING     7598
#define IDS_RPT_STAT_UP_TIME        7599
#define IDS_RPT_STAT_UP_TIME_VALUE  7600
#define IDS_RPT_ACCESS_USERS        7601
#define IDS_RPT_ACCESS_GROUPS       7602
#define IDS_REPORT_PROXIES          7605
#define IDS_RTF_END                 7606
#define IDS_RPT_LOG_DAYS            7607
#define IDS_RPT_PROXY_ACCOUNTING    7608
#define IDS_RPT_PROXY_RETRIES       7609
#define IDS_RPT_PROXY_RETRY_MS      7610
#define IDS_RPT_PROXY_IP            7611
#define IDS_RPT_CLIENT              7612
#define IDS_RPT_USER                7613
#define IDS_RPT_PROFILE_NAME        7614
#define IDS_RPT_PROXY               7615
#define IDS_RPT_SESSION_USER        7616
#define IDS_RPT_SESSION_CLIENT      7617
#define IDS_RPT_SESSION_PORT        7618
#define IDS_RPT_SESSION_TIME        7619
#define IDS_RPT_SESSION_ID          7620
#define IDS_RPT_STAT_PROXY_FAILURE  7621
#define IDS_RPT_STAT_PROXY_REJECTED 7622
#define IDS_RPT_STAT_PROXY          7623
#define IDS_RPT_STAT_PROXY_AUTH     7624
#define IDS_RPT_STAT_PROXY_ACCT     7625
#define IDS_RPT_STAT_PROXY_TOTAL    7626
#define IDS_RPT_STAT_INVALID_RESPONSE 7627
#define IDS_RPT_STAT_TIMED_OUT      7628
#define IDS_REPORT_ADDRESS_POOLS    7638
#define IDS_RTF_PAGE                7639
#define IDS_RPT_IP_POOL             7640
#define IDS_RPT_POOL_DESC           7642
#define IDS_RPT_POOL_RANGE          7643
#define IDS_INI_ADMIN_SETTINGS      7646
#define IDS_RPT_IPX_POOL            7648
#define IDS_REPORT_TUNNELS          7650
#define IDS_RPT_TUNNEL              7651
#define IDS_RPT_TUNNEL_LIST         7652
#define IDS_RPT_TUNNEL_DESC         7653
#define IDS_RPT_TUNNEL_LIMIT        7654
#define IDS_RPT_TUNNEL_DNIS         7655
#define IDS_RPT_TUNNEL_NONE         7658
#define IDS_RPT_TUNNEL_PREFIX       7659
#define IDS_RPT_TUNNEL_SUFFIX       7660
#define IDS_RPT_TUNNEL_DELIMITER    7661
#define IDS_RPT_FORWARD_AND_RECORD  1036
#define IDS_RPT_RECORD_LOCALLY      1037
#define IDS_RPT_FORWARD             1038
#define IDS_LIMIT_NONE              1056
#define IDS_REPORT_VIEWER_FAILED    2043

// The help context of both dialogs.
#define HELP_REPORT_SETTINGS        1040

// Dialogs.
#define IDD_SETTINGS                148
#define IDD_REPORT_SELECTIONS       149

// Settings 148 (buttons IDOK, IDCANCEL).
#define IDC_SETTINGS_VIEWER         1108
#define IDC_SETTINGS_BROWSE         1109
#define IDC_SETTINGS_REPORT_FILE    1118

// Report Selections 149 (buttons IDOK, IDCANCEL). 1118 is also the report
// file edit of dialog 148.
#define IDC_REPORT_ALL              1106
#define IDC_REPORT_SELECTED         1107
#define IDC_REPORT_CHECK_RAS        1110
#define IDC_REPORT_CHECK_PROXIES    1116
#define IDC_REPORT_CHECK_TUNNELS    1094
#define IDC_REPORT_CHECK_USERS      1093
#define IDC_REPORT_CHECK_PROFILES   1117
#define IDC_REPORT_CHECK_POOLS      1118
#define IDC_REPORT_CHECK_ACCESS     1113
#define IDC_REPORT_CHECK_CONFIG     1114
#define IDC_REPORT_CHECK_STATISTICS 1115
#define IDC_REPORT_CHECK_SESSIONS   1068
// ---- end of settings and report ----
// ---- Attribute lists, user classes and typed-name lists ----
// Strings.
#define IDS_MEMORY_ALLOCATION_FAILURE 1113
#define IDS_ATTR_NOT_IN_DICTIONARY  1114
#define IDS_ATTR_TYPE_DIFFERS       1115
#define IDS_ATTR_WRONG_LIST         1116
#define IDS_ATTR_REPEATED           1117
#define IDS_ATTR_NOT_NAMED_VALUE_STATE 1118
#define IDS_ATTR_LOST_SUBTRACTION   1119
#define IDS_ATTR_UNKNOWN_VENDOR     7532
#define IDS_TYPED_USER              1057
#define IDS_TYPED_GROUP             1058
#define IDS_CLASS_NATIVE_USER       1059
#define IDS_CLASS_NDS_USER          1060
#define IDS_CLASS_NDS_GROUP         1061
#define IDS_CLASS_NDS_CONTEXT       1062
#define IDS_CLASS_BINDERY_USER      1063
#define IDS_CLASS_BINDERY_GROUP     1064
#define IDS_CLASS_DOMAIN_USER       1065
#define IDS_CLASS_DOMAIN_GROUP      1066
#define IDS_CLASS_HOST_USER         1067
#define IDS_CLASS_HOST_GROUP        1068
#define IDS_CLASS_SECURID_USER      1082
#define IDS_CLASS_SECURID_PREFIX    1083
#define IDS_CLASS_SECURID_SUFFIX    1084
#define IDS_CLASS_UNIX_USER         1085
#define IDS_CLASS_UNIX_GROUP        1086
#define IDS_TYPED_NATIVE            2010
#define IDS_TYPED_DOMAIN_USER       2016
#define IDS_TYPED_DOMAIN_GROUP      2017
#define IDS_TYPED_HOST_USER         2018
#define IDS_TYPED_HOST_GROUP        2019
#define IDS_TYPED_SECURID           2040
#define IDS_TYPED_SECURID_PREFIX    2041
#define IDS_TYPED_SECURID_SUFFIX    2042
#define IDS_TYPED_IP                2046
#define IDS_TYPED_IPX               2047
#define IDS_TYPED_UNIX_USER         2050
#define IDS_TYPED_UNIX_GROUP        2051
#define IDS_TYPED_TACACS            2052
#define IDS_TYPED_TACACS_PREFIX     2053
#define IDS_TYPED_TACACS_SUFFIX     2054

// Controls of the attribute editors' pages that AttrSetModified handles:
// the name combo box (Users, Profiles; Tunnels has 1176), Save and Reset.
#define IDC_ATTR_EDITOR_NAME        500
#define IDC_ATTR_EDITOR_SAVE        509
#define IDC_ATTR_EDITOR_RESET       510
#define IDC_ATTR_EDITOR_TUNNEL_NAME 1176
// ---- end of attribute lists ----

// ---- Statistics page 302 and its tab pages 140, 303, 8021 ----
// Strings.
#define IDS_UPTIME_FORMAT           7014
#define IDS_STATS_NOT_AVAILABLE     7526
#define IDS_TAB_AUTHENTICATION      1075
#define IDS_TAB_ACCOUNTING          1076
#define IDS_TAB_PROXY               1079

// Dialogs.
#define IDD_STATISTICS              302
#define IDD_STATS_AUTHENTICATION    140
#define IDD_STATS_ACCOUNTING        303
#define IDD_STATS_PROXY             8021

// Page 302.
#define IDC_CURRENT_USERS           1068
#define IDC_STATS_TABS              1070
#define IDC_STATS_PAGES             1071
#define IDC_STATS_UPTIME            2017

// Tab page 140: authentication counters.
#define IDC_AUTH_TOTAL              2000
#define IDC_AUTH_ACCEPTS            2001
#define IDC_AUTH_REJECTS            2002
#define IDC_AUTH_INVALID_REQUEST    2004
#define IDC_AUTH_RETRIED            2005
#define IDC_AUTH_RETRY_PACKETS      2006
#define IDC_AUTH_SILENT_DISCARDS    2012
#define IDC_AUTH_FAILED_AUTHENTICATION 2013
#define IDC_AUTH_FAILED_CHECK_LIST  2014
#define IDC_AUTH_NO_RESOURCES       2015
#define IDC_AUTH_PROXY_FAILURE      2016
#define IDC_AUTH_REJECTED_BY_PROXY  2017

// Tab page 303: accounting counters (2016 and 2017 as on page 140, other counters).
#define IDC_ACCT_STARTS             2003
#define IDC_ACCT_INVALID_REQUEST    2007
#define IDC_ACCT_STOPS              2008
#define IDC_ACCT_RETRIED            2010
#define IDC_ACCT_RETRY_PACKETS      2011
#define IDC_ACCT_INVALID_CLIENT     2016
#define IDC_ACCT_PROXY_FAILURE      2017
#define IDC_ACCT_INVALID_SECRET     2018
#define IDC_ACCT_NO_RESOURCES       2020
#define IDC_ACCT_TOTAL              2021

// Tab page 8021: proxy counters.
#define IDC_PROXY_RETRIED           1117
#define IDC_PROXY_RETRY_PACKETS     1118
#define IDC_PROXY_TIMED_OUT         1119
#define IDC_PROXY_INVALID_RESPONSE  1120
#define IDC_PROXY_INVALID_SECRET    1121
#define IDC_PROXY_AUTHENTICATION    1122
#define IDC_PROXY_ACCOUNTING        1123
#define IDC_PROXY_TOTAL             1124
#define IDC_PROXY_NO_RESOURCES      1125
// ---- end of the Statistics page ----

// ---- Current Users window 8006 and Delete Current User Record 150 ----
// Dialogs and the drag cursor.
#define IDD_CURRENT_USERS           8006
#define IDD_DELETE_SESSION          150
#define IDC_CURSOR_DRAG_COLUMN      142

// Window 8006.
#define IDC_SESSION_GRID            8000
#define IDC_SESSION_HEADER          8002
#define IDC_SESSION_CLOSE           8003
#define IDC_SESSION_REFRESH         8004
#define IDC_SESSION_DELETE          8005

// Dialog 150 (buttons IDOK Delete All, IDCANCEL Cancel and the two below).
#define IDC_DELETE_ONE_SESSION      1127
#define IDC_KEEP_SESSION            1128
#define IDC_SESSION_USER            1130
#define IDC_SESSION_CLIENT          1131
#define IDC_SESSION_PORT            1132
#define IDC_SESSION_TIME            1133
#define IDC_SESSION_ID              1134
#define IDC_SESSION_PORT_TYPE       1135
#define IDC_SESSION_IP              1136
// ---- end of the Current Users window ----

// ---- Attribute panels 127, 128, 8038; Add New Attribute 112, Change Attribute Value 129 ----
// Strings: the refusals of Edit (1114-1119 and 7532 are with the attribute lists).
#define IDS_ATTR_SUBTRACTED_NO_CHANGE 1005
#define IDS_ATTR_CONSTANT_NO_CHANGE 1016
// Strings of the Add and Change dialogs.
#define IDS_ATTR_SINGLE_INSTANCE    1108
#define IDS_DICT_NO_ATTRIBUTES      1120
#define IDS_DICT_NO_CHECK_ATTRS     1121
#define IDS_DICT_NO_RETURN_ATTRS    1122
#define IDS_DICT_NO_TUNNEL_ATTRS    1142
#define IDS_ATTR_DUPLICATE          1126
#define IDS_ATTR_NO_SPACE           1127
#define IDS_CHANGE_CAPTION          7013
#define IDS_ATTR_DEFAULT            7527
#define IDS_ATTR_ECHO_BOX           7528
// Strings of the value entry: prompts and refusals (1208 is the pools').
#define IDS_VALUE_BAD_DATE          1123
#define IDS_VALUE_NOT_NUMERIC       1124
#define IDS_VALUE_OVER_65535        1132
#define IDS_VALUE_OVER_255          1133
#define IDS_VALUE_BAD_HEX_STRING    1134
#define IDS_VALUE_BAD_HEX_NUMBER    1135
#define IDS_VALUE_OVER_FFFF         1136
#define IDS_VALUE_OVER_FF           1137
#define IDS_VALUE_NO_POOL           7549
#define IDS_PROMPT_CHOOSE           7516
#define IDS_PROMPT_TIME             7517
#define IDS_PROMPT_STRING           7518
#define IDS_PROMPT_NUMBER           7519
#define IDS_PROMPT_IP               7520
#define IDS_PROMPT_CHOOSE_NEW       7521
#define IDS_PROMPT_TIME_NEW         7522
#define IDS_PROMPT_STRING_NEW       7523
#define IDS_PROMPT_NUMBER_NEW       7524
#define IDS_PROMPT_IP_NEW           7525
#define IDS_PROMPT_IPX_NEW          7529
#define IDS_PROMPT_IP_OR_POOL       7548
#define IDS_PROMPT_HEX_NUMBER       7555
#define IDS_PROMPT_HEX_STRING       7559
#define IDS_PROMPT_HEX_NUMBER_NEW   7644
#define IDS_PROMPT_HEX_STRING_NEW   7645
#define IDS_PROMPT_IPX_OR_POOL      7647

// Dialogs.
#define IDD_ADD_ATTRIBUTE           112
#define IDD_CHECK_LIST_PANEL        127
#define IDD_RETURN_LIST_PANEL       128
#define IDD_CHANGE_ATTRIBUTE        129
#define IDD_TUNNEL_LIST_PANEL       8038

// Panels 127, 128, 8038.
#define IDC_ATTR_PANEL_DEL          1003
#define IDC_ATTR_PANEL_UP           3237
#define IDC_ATTR_PANEL_DOWN         3238
#define IDC_ATTR_PANEL_LIST         7000
#define IDC_ATTR_PANEL_INS          7004
#define IDC_ATTR_PANEL_EDIT         7011

// Dialogs 112 and 129 (buttons IDOK Add / OK, IDCANCEL Close / Cancel).
#define IDC_ATTR_AVAILABLE          1000
#define IDC_VALUE_EDIT              1033
#define IDC_ATTR_DEFAULT_ECHO       1077
#define IDC_ATTR_MULTI_VALUED       1078
#define IDC_ATTR_ORDERABLE          1079
#define IDC_VALUE_FROM_POOL         1146
#define IDC_VALUE_POOL              1147
#define IDC_VALUE_LIST              7034
#define IDC_VALUE_PROMPT            7035
// ---- end of the attribute panels and dialogs ----

// ---- Import and export: selection dialog 1150 and its pages, Export progress 155 ----
// Strings.
#define IDS_REPLACE_FILE            1049
#define IDS_EXPORT_STATUS           2000
#define IDS_NO_RECORDS_TO_EXPORT    2001
#define IDS_UNEXPECTED_EXPORT_ERROR 2002
#define IDS_EXPORT_TO_FILE          2003
#define IDS_RIF_FILTER_NAME         2005
#define IDS_EXPORTING_USERS         2006
#define IDS_EXPORTING_PROFILES      2007
#define IDS_EXPORTING_CLIENTS       2008
#define IDS_EXPORTING_OTHER_DATA    2009
#define IDS_EXPORTING_PROXIES       2020
#define IDS_EXPORT_INSTRUCTION      2023
#define IDS_RIF_HEADER              2029
#define IDS_USER_DATA_FILTER_NAME   2031
#define IDS_RIF_FILTER_PATTERN      2032
#define IDS_USER_DATA_FILTER_PATTERN 2033
#define IDS_EXPORTING_POOLS         2039
#define IDS_RIF_EXTENSION           2044
#define IDS_FILE_EXISTS_TITLE       2045
#define IDS_EXPORTING_TUNNELS       2049
#define IDS_SEL_TAB_TUNNELS         1025
#define IDS_SEL_TAB_USERS           7632
#define IDS_SEL_TAB_PROFILES        7633
#define IDS_SEL_TAB_PROXIES         7634
#define IDS_SEL_TAB_CLIENTS         7635
#define IDS_SEL_TAB_OTHER_DATA      7636
#define IDS_SEL_TAB_POOLS           7637
// Ours: the count of objects written so far in the progress dialog.
#define IDS_EXPORT_COUNT            9210

// Dialogs.
#define IDD_EXPORT_PROGRESS         155
#define IDD_SEL_USERS               160
#define IDD_SEL_TUNNELS             163
#define IDD_TRANSFER_SELECT         1150
#define IDD_SEL_CLIENTS             8024
#define IDD_SEL_PROXIES             8025
#define IDD_SEL_PROFILES            8026
#define IDD_SEL_OTHER_DATA          8027
#define IDD_SEL_POOLS               8028

// Dialog 1150 (buttons IDOK, IDCANCEL and Select All).
#define IDC_SEL_SELECT_ALL          1120
#define IDC_SEL_INSTRUCTION         1124
#define IDC_SEL_TABS                1150
#define IDC_SEL_PAGES               1154

// The seven pages: each a list with its All and None buttons.
#define IDC_SEL_PROXY_LIST          1108
#define IDC_SEL_USER_LIST           1109
#define IDC_SEL_CLIENT_ALL          1110
#define IDC_SEL_CLIENT_NONE         1111
#define IDC_SEL_USER_ALL            1112
#define IDC_SEL_USER_NONE           1113
#define IDC_SEL_PROFILE_LIST        1114
#define IDC_SEL_PROXY_ALL           1115
#define IDC_SEL_PROXY_NONE          1116
#define IDC_SEL_CLIENT_LIST         1117
#define IDC_SEL_PROFILE_ALL         1118
#define IDC_SEL_PROFILE_NONE        1119
#define IDC_SEL_OTHER_LIST          1121
#define IDC_SEL_POOL_LIST           1155
#define IDC_SEL_OTHER_ALL           1156
#define IDC_SEL_POOL_ALL            1157
#define IDC_SEL_POOL_NONE           1158
#define IDC_SEL_OTHER_NONE          1159
#define IDC_SEL_TUNNEL_ALL          2103
#define IDC_SEL_TUNNEL_NONE         2104
#define IDC_SEL_TUNNEL_LIST         2105

// Progress dialog 155: the status line; command 1108 sets it. Ours: the count.
#define IDC_EXPORT_STATUS_TEXT      1107
#define IDC_EXPORT_SET_TEXT         1108
#define IDC_EXPORT_COUNT_TEXT       9211
// ---- end of import and export ----

// ---- Import: File > Import, Import Options 156, Import Status 157 ----
// Strings.
#define IDS_NO_IMPORT_DICTIONARIES  1022
#define IDS_IMPORT_OPEN_ERROR       2004
#define IDS_IMPORT_FROM_FILE        2021
#define IDS_NO_RECORDS_TO_IMPORT    2022
#define IDS_IMPORT_INSTRUCTION      2024
#define IDS_IMPORT_REPLACE          2025
#define IDS_IMPORT_IMPORTING        2027
#define IDS_IMPORT_NO_WORK_BLOCK    2028
#define IDS_INVALID_IMPORT_FILE     2030
#define IDS_IMPORT_DICTIONARY_ERROR 2034

// Dialogs.
#define IDD_IMPORT_OPTIONS          156
#define IDD_IMPORT_STATUS           157

// Import Options 156 (buttons IDOK and IDCANCEL).
#define IDC_IMPORT_PAP_ONLY         1022
#define IDC_IMPORT_PAP_OR_CHAP      1091
#define IDC_IMPORT_DICTIONARY       1133
#define IDC_IMPORT_PROFILE          1134
#define IDC_IMPORT_IGNORE_ATTRIBUTES 1170

// Import Status 157: IDOK is Replace All, IDCANCEL Cancel; the status line;
// the commands that set it (and show the question's buttons).
#define IDC_IMPORT_REPLACE          3
#define IDC_IMPORT_SKIP             4
#define IDC_IMPORT_STATUS_TEXT      1125
#define IDC_IMPORT_SHOW_IMPORTING   104
#define IDC_IMPORT_ASK_REPLACE      105
// ---- end of import ----

// ---- Access page 8016, Add Remote Administrator 145, Add Local Administrator 8017 ----
// Strings.
#define IDS_IMAGE_LIST_NOT_CREATED  1187
#define IDS_IMAGE_LIST_NO_ICON      1188
#define IDS_IMAGE_LIST_NOT_ADDED    1189

// Icons: images 0 (user) and 1 (group) of the page's list.
#define IDI_ACCESS_USER             102
#define IDI_ACCESS_GROUP            103

// Dialogs.
#define IDD_ADD_REMOTE_ADMIN        145
#define IDD_ACCESS                  8016
#define IDD_ADD_LOCAL_ADMIN         8017

// Page 8016.
#define IDC_ACCESS_LIST             1400
#define IDC_ACCESS_REMOVE           1403
#define IDC_ACCESS_ADD_LOCAL        7402
#define IDC_ACCESS_ADD_REMOTE       7403

// Dialogs 145 and 8017 (buttons IDOK Add, IDCANCEL Close).
#define IDC_ADMIN_DOMAIN_LIST       1092
#define IDC_ADMIN_ACCOUNT_LIST      1093
#define IDC_ADMIN_REFRESH           3
// ---- end of the Access page ----

// ---- Tunnels page 8036, Configuration page 301, Proxy page 8019 and their dialogs ----
// Strings of the Tunnels page (1024, 2048 are with the shared boxes).
#define IDS_TUNNEL_LIMIT_NOT_NUMBER 1141
#define IDS_TUNNEL_EXISTS           7020
#define IDS_DELETE_TUNNEL           7025
#define IDS_DNIS_OVERLAPS           7656
#define IDS_DNIS_NOT_ADDED          7657
// Strings of the Configuration page; the "MERIXCON Warning" title has no
// id of its own in the system, so it takes one of this program's.
#define IDS_BAD_LOG_DAYS            1129
#define IDS_BAD_DELIMITER           1140
#define IDS_SAVE_CONFIGURATION      7010
#define IDS_DISCARD_EMPTY_METHODS   7012
#define IDS_EMPTY_METHOD_LIST       7511
#define IDS_MERIXCON_WARNING        9190
// Strings of the Proxy page (1011, 1080, 1110 are shared).
#define IDS_DELETE_PROXY            7011
#define IDS_PROXY_EXISTS            7016
#define IDS_DELETE_LISTED_PROXY     7018

// Dialogs.
#define IDD_ADD_CALLED_STATION      162
#define IDD_CONFIGURATION           301
#define IDD_PROXY                   8019
#define IDD_ADD_TARGET              8020
#define IDD_TUNNELS                 8036
#define IDD_ADD_TUNNEL              8037

// Tunnels page 8036: the name combo 1176, Save 509 and Reset 510 are the
// attribute editors' (IDC_ATTR_EDITOR_*).
#define IDC_TUNNEL_DESCRIPTION      1145
#define IDC_ADD_TUNNEL              1174
#define IDC_REMOVE_TUNNEL           1175
#define IDC_TUNNEL_LIMITED          1179
#define IDC_TUNNEL_LIMIT            1180
#define IDC_TUNNEL_PANELS           1190
#define IDC_DNIS_LIST               2100
#define IDC_DNIS_INSERT             2101
#define IDC_DNIS_DELETE             8005
// Add New Tunnel 8037 (IDOK, IDCANCEL): its name edit is 1176 too.
#define IDC_NEW_TUNNEL_NAME         1176
// Add New Called Station ID 162 (IDOK Add, IDCANCEL Close).
#define IDC_NEW_DNIS                2102

// Configuration page 301.
#define IDC_CONFIG_SAVE             1042
#define IDC_METHOD_LIST             1043
#define IDC_REJECT_TEXT             1067
#define IDC_LOG_DAYS                1069
#define IDC_MSG_UNKNOWN_USER        1181
#define IDC_MSG_LISTS_MISMATCH      1183
#define IDC_MSG_INVALID_LIST        1184
#define IDC_MSG_DEFAULT_REJECT      1185
#define IDC_TUNNEL_DELIMITER        1186
#define IDC_TUNNEL_PREFIX           1187
#define IDC_TUNNEL_SUFFIX           1188
#define IDC_TUNNEL_PARSE_NONE       1189
#define IDC_METHOD_UP               3237
#define IDC_METHOD_DOWN             3238
#define IDC_CONFIG_RESET            7041
#define IDC_METHOD_ACTIVATE         7066
#define IDC_METHOD_DEACTIVATE       7067

// Proxy page 8019 (1014, 1018 and 1137 as on the RAS Clients page).
#define IDC_PROXY_RETRY_MS          1016
#define IDC_PROXY_RETRIES           1017
#define IDC_PROXY_LIST              1108
#define IDC_PROXY_ADD               1109
#define IDC_PROXY_REMOVE            1110
#define IDC_PROXY_ADDRESS           1112
#define IDC_PROXY_SAVE              1113
#define IDC_PROXY_RESET             1114
#define IDC_PROXY_FORWARD           1116
#define IDC_PROXY_RECORD_LOCALLY    1117
#define IDC_PROXY_FORWARD_AND_RECORD 1118
#define IDC_PROXY_AUTH_GROUP        1179
#define IDC_PROXY_IN_AUTH_LIST      1209
// Add New Target Server 8020 (IDOK, IDCANCEL).
#define IDC_NEW_TARGET_NAME         1108
#define IDC_NEW_TARGET_ROAMING      1115
// ---- end of the Tunnels, Configuration and Proxy pages ----

// ---- Users page 102, Enter User Password 106 ----
// Strings.
#define IDS_PROFILE_DELETED         7003
#define IDS_DELETE_USER             7007
#define IDS_NO_PROFILE              7512
#define IDS_TAB_CHECK_LIST          7513
#define IDS_TAB_RETURN_LIST         7514
#define IDS_BAD_USAGE_LIMIT         1143
#define IDS_UNKNOWN_USER_TYPE       1167
#define IDS_CLASS_TACACS_USER       1089
#define IDS_CLASS_TACACS_PREFIX     1090
#define IDS_CLASS_TACACS_SUFFIX     1091

// Dialogs.
#define IDD_USERS                   102
#define IDD_USER_PASSWORD           106

// Page 102. The name list, Save and Reset are the attribute editors' 500,
// 509 and 510 (IDC_ATTR_EDITOR_NAME, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET).
#define IDC_USER_ADD                501
#define IDC_USER_REMOVE             502
#define IDC_USER_PROFILE            503
#define IDC_USER_SET_PASSWORD       504
#define IDC_USER_TABS               1028
#define IDC_USER_PANELS             1029
#define IDC_USER_LIMIT              2106
#define IDC_USER_LIMIT_ON           2107
#define IDC_USER_TYPE               7020

// Dialog 106 (buttons IDOK Set, IDC_PASSWORD_VALIDATE, IDCANCEL Cancel).
#define IDC_PASSWORD_MASKED         302
#define IDC_PASSWORD_PLAIN          601
#define IDC_PASSWORD_UNMASK         1136
#define IDC_PASSWORD_DIGEST         1022
#define IDC_PASSWORD_MASKED_TYPE    1091
#define IDC_PASSWORD_VALIDATE       3
// ---- end of the Users page ----

// ---- Add New User 123 and its tab pages 126, 8010, 8011, 8029 ----
// Strings: the tab texts, the boxes.
#define IDS_ADD_USER_TAB_NATIVE     1072
#define IDS_ADD_USER_TAB_DOMAIN     1077
#define IDS_ADD_USER_TAB_HOST       1078
#define IDS_ADD_USER_TAB_SECURID    1081
#define IDS_ADD_USER_TAB_TACACS     1088
#define IDS_ADD_USER_MARKER_IN_AFFIX 1002
#define IDS_ADD_USER_HOST_LOCK_FAILED 1191
// This program's own: the scratch object's name refused as a user's.
#define IDS_ADD_USER_RESERVED_NAME  9183

// Dialogs.
#define IDD_ADD_USER                123
#define IDD_ADD_NATIVE_USER         126
#define IDD_ADD_DOMAIN_USER         8010
#define IDD_ADD_HOST_USER           8011
#define IDD_ADD_TYPED_USER          8029

// Dialog 123.
#define IDC_ADD_USER_TABS           1023
#define IDC_ADD_USER_PAGES          5000

// Page 126 (buttons IDOK, IDCANCEL).
#define IDC_ADD_NATIVE_NAME         7024

// Page 8029, SecurID and TACACS+ (buttons IDOK, IDCANCEL).
#define IDC_ADD_TYPED_NAME          1164
#define IDC_ADD_TYPED_SPECIFIC      1160
#define IDC_ADD_TYPED_PREFIX        1161
#define IDC_ADD_TYPED_SUFFIX        1162
#define IDC_ADD_TYPED_ANY           1163

// Pages 8010 and 8011 (buttons IDOK, IDCANCEL, IDC_ADD_USER_REFRESH).
#define IDC_ADD_USER_DOMAINS        1092
#define IDC_ADD_USER_HOSTS          1094
#define IDC_ADD_USER_ACCOUNTS       1093
#define IDC_ADD_USER_REFRESH        3
// ---- end of Add New User ----

// ---- Profiles page 131, Add New Profile 133 ----
// Strings.
#define IDS_PROFILE_IN_USE          1054
#define IDS_DELETE_PROFILE          1055
// The refusal of a name that the next save by rename would replace.
#define IDS_RESERVED_PROFILE_NAME   7680

// Dialogs.
#define IDD_PROFILES                131
#define IDD_ADD_PROFILE             133

// Page 131. The name list, Save and Reset are the attribute editors' 500,
// 509 and 510 (IDC_ATTR_EDITOR_NAME, IDC_ATTR_EDITOR_SAVE, IDC_ATTR_EDITOR_RESET).
#define IDC_PROFILE_ADD             501
#define IDC_PROFILE_REMOVE          502
#define IDC_PROFILE_TABS            1028
#define IDC_PROFILE_PANELS          1029

// Dialog 133 (buttons IDOK, IDCANCEL).
#define IDC_NEW_PROFILE_NAME        7640
// ---- end of the Profiles page ----
