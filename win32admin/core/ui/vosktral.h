// The outside account-browser library VOSKTRAL, imported by ordinal (the
// import library comes from vosktral.def): background enumerations of NT
// domains and hosts, and list views filled with domains, hosts and the
// accounts of one of them. Every entry uses WINAPI (stdcall).
#pragma once
#include <windows.h>

#include "base/types.h"

// Notifications a bound list view sends its notification window: wParam
// is the item's kind, lParam its name (a NUL-ended text that is valid only
// during the call).
constexpr UINT VkNotifySelect = WM_USER + 1;    // an item was chosen
constexpr UINT VkNotifyActivate = WM_USER + 2;  // an item was double-clicked or Entered
constexpr UINT VkNotifyInitial = WM_USER + 3;   // the item a fill starts on

constexpr WPARAM VkKindDomain = 0;
constexpr WPARAM VkKindHost = 1;
constexpr WPARAM VkKindUser = 2;
constexpr WPARAM VkKindGroup = 3;

// Scopes of VkFillAccounts.
constexpr int VkScopeDomain = 4;
constexpr int VkScopeHost = 5;

// Enumeration states (VkDomainEnumState, VkHostEnumState); any other value
// means done.
constexpr u16 VkStateFailed = 0;
constexpr u16 VkStateRunning = 1;

// Size of the work area VkFillAccounts takes.
constexpr u32 VkWorkAreaSize = 256;

extern "C" {
// 1: binds list; its notifications go to notifyWindow. 0 on failure.
BOOL WINAPI VkBindListView(HWND list, HWND notifyWindow);
// 2: releases list (at WM_DESTROY of its dialog).
void WINAPI VkReleaseListView(HWND list);
// 3: fills list with the users and groups of the domain or host place.
void WINAPI VkFillAccounts(HWND list, int scope, const char* place, char* workArea);
// 4: selects the item called name.
void WINAPI VkSelectItem(HWND list, const char* name);
// 5: told after account was made an administrator.
void WINAPI VkAccountGranted(HWND list, const char* account);
// 6: empties list.
void WINAPI VkClearListView(HWND list);
// 8: told when the caller takes list's VkNotifyInitial item.
void WINAPI VkItemTaken(HWND list);
// 9, 10: start (or, after a reset, restart) the background enumeration of
// NT domains / NT hosts; non-zero when it started.
int WINAPI VkStartDomainEnum();
int WINAPI VkStartHostEnum();
// 11, 12: fill list with the enumerated domains / hosts.
void WINAPI VkFillDomains(HWND list);
void WINAPI VkFillHosts(HWND list);
// 13, 14: VkStateRunning, VkStateFailed, or another value when done.
u16 WINAPI VkDomainEnumState();
u16 WINAPI VkHostEnumState();
// 15, 17: wait for the enumeration to end; 0 when it ended within ms.
int WINAPI VkWaitDomainEnum(DWORD ms);
int WINAPI VkWaitHostEnum(DWORD ms);
// 16, 18: reset the enumeration before it is started again.
void WINAPI VkResetDomainEnum();
void WINAPI VkResetHostEnum();
}
