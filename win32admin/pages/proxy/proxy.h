// The Proxy page (dialog 8019): the proxy target servers of class
// "++l-Proxy", edited one at a time through one current record and its
// saved copy, with Add New Target Server (8020) and the shared-secret
// dialog (117). Targets that enter or leave the authentication list are
// reported to the Configuration page.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/secret.h"

constexpr const char kProxyClass[] = "++l-Proxy";
constexpr const char kRoamingTarget[] = "<ROAMING>";
constexpr u32 kProxyNameMax = 80;

// Help contexts of the page and its dialogs.
constexpr u16 kProxyHelp = 1027;
constexpr u16 kProxySecretHelp = 1036;
constexpr u16 kAddTargetHelp = 1044;

// Defaults of a reset record.
constexpr u32 kProxyDefaultAcctFlags = 1;  // forward accounting
constexpr u32 kProxyDefaultRetries = 3;
constexpr u32 kProxyDefaultRetryMs = 5000;

// ProxyAcctFlags: bit 0 forwards accounting, bit 1 records it locally.
constexpr u32 kProxyForward = 1;
constexpr u32 kProxyRecordLocally = 2;
constexpr u32 kProxyForwardAndRecord = 3;

// The target being edited. Secrets are held in their 132-byte form; only
// the stored length depends on the server's age.
struct ProxyRecord {
    char name[kProxyNameMax + 1];  // OEM code page, upper case, or "<ROAMING>"; "" = none
    u32 ipAddress;                 // first octet in the lowest byte; 0 = none
    MaskedSecret sharedSecret;     // salt 0 = none
    MaskedSecret acctSharedSecret;
    u32 proxyAcctFlags;  // 1, 2 or 3
    u32 retryCount;
    u32 retryMilliseconds;
    u32 useAsAuthMethodFlag;  // 1: in the authentication list
};

extern ProxyRecord gProxyRecord;
extern ProxyRecord gProxySavedRecord;
// The page window, NULL before the page exists.
extern HWND gProxyPage;
// The "Include in authentication list" box was clicked since the
// Configuration page was last told (by a save that succeeded).
extern bool gProxyListFlagChanged;

// ---- The record and the server (proxy_store.cpp) ----

// Zeroes record but its name and sets the defaults.
void ProxyResetRecord(ProxyRecord* record);
// Reads the current target's seven properties under the edit lock,
// stopping at the first failure. On success a stored accounting mode of 0
// reads as 1 and the saved copy becomes the current record; on failure
// both are reset to the name. The failed step's status, or 0.
u16 ProxyLoad();
// Save by rename of the current record; the Configuration page is told,
// before the rename, when the list flag changed. A failed write deletes the
// scratch object again. The first failure's status, or 0.
u16 ProxyWrite();
// Creates the current record's object without the edit lock and writes the
// four defaults; a failed default deletes the object again. On failure the
// record is reset, the error box shown and the name taken out of the
// target list again, unless its object still exists. The status.
u16 ProxyCreate(HWND page);
// Deletes the current target's object (no edit lock); a target in the
// authentication list is reported to the Configuration page. On failure
// the record is reset and the error box shown. The status (0 without a
// name).
u16 ProxyDelete();

// ---- The page (proxy_page.cpp) ----

// Sets the modified flag; when it changes, Save and Reset are enabled
// exactly while it is set, and clearing it moves the focus off them.
void ProxySetModified(int modified);
// Puts the current record into the controls; the page is not modified.
void ProxyShow(HWND page);
// The Save command: the controls into the record, then the write. 0 saved
// or nothing to save, -1 refused or failed (the page stays modified).
int ProxySave(HWND page);
// 1 may leave, 0 stay.
int ProxyCanLeave(HWND page);
// Loads and shows the target selected in the list (none: controls
// disabled).
void ProxyLoadSelected(HWND page);
// Takes name out of the target list (when listed) and selects the first
// entry.
void ProxyUnlist(HWND page, const char* name);

INT_PTR CALLBACK ProxyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Dialogs (proxy_dialogs.cpp) ----

// Add New Target Server (8020): OK lists and creates the target, or
// selects the one listed; then loads and shows it.
INT_PTR CALLBACK AddTargetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Enter shared secret (117) for the current target: parameter 1 its
// SharedSecret, any other its AcctSharedSecret.
INT_PTR CALLBACK ProxySecretDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
