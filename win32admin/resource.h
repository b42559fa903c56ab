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
