// The program's connection state: the one open pipe connection and what the
// server told about itself when it was opened.
#pragma once
#include "wire/pipe.h"

#include <winnetwk.h>

// NULL while not connected; every request passes it.
extern PipeConnection* gConnection;

// The name the pipe was opened with (kept after a disconnect).
extern char gServerName[256];
// This computer's name, read once when the Servers page is created.
extern char gComputerName[256];

// The administrator's access level: 0 none, 2 full, others less than full.
extern u16 gAccessLevel;

// Capability bits the server reports at connection (0 until read).
constexpr u32 kCapDomainClasses = 0x1;
constexpr u32 kCapHostClasses = 0x2;
constexpr u32 kCapShowSecret = 0x4;
constexpr u32 kCapShowPassword = 0x8;
constexpr u32 kCapNoLocalAdmin = 0x10;
constexpr u32 kCapUnixClasses = 0x40;
constexpr u32 kCapTacacs = 0x400;
extern u32 gServerCaps;

// Bit 0: the server is older than this program; secrets and passwords are
// then limited to 31 characters in 36-byte masked form.
constexpr u32 kCompatShortSecrets = 0x1;
extern u32 gCompatFlags;

// Matched against the platform masks of the user classes; 4 on every open.
extern u16 gPlatformMask;

// ---- Choosing, opening and closing the connection ----

// The Servers page's choice.
constexpr u16 kServerLocal = 1;
constexpr u16 kServerRemote = 2;
extern u16 gServerChoice;

// Typed in "Attach to Host", kept only for the logon call; the password is
// wiped right after it.
extern char gAttachUserName[256];
extern char gAttachPassword[256];

// The server's status text (8,192 characters and a terminator), the status
// box showing it and how many text lines fit in that box.
constexpr u16 kStatusTextMax = 8192;
extern char gStatusText[kStatusTextMax + 1];
extern HWND gStatusEdit;
extern u32 gStatusLines;

// Sets gPlatformMask to 4 and opens the pipe into gConnection. On success
// serverName is copied into gServerName and 0 returned; otherwise PipeOpen's
// status (0x71 or 0x68) and gServerName is unchanged.
u16 ConnOpen(const char* serverName);

// Closes and frees gConnection when there is one; gAccessLevel becomes 0.
void ConnClose();

// Logs on to "\\host" (WNetAddConnection2, provider "Microsoft Windows
// Network", any resource type, no local name, no flags); NULL credentials
// mean the current user's. 0 on success, -1 on failure.
int ConnLogonToHost(const char* host, const char* userName, const char* password);

// Copies gServerName into buffer (at most size - 1 characters and a NUL)
// and returns the copied length + 1; 0 when size is 0.
u16 ConnGetServerName(char* buffer, u32 size);

// FALSE for a name that would change the pipe path it is put into: one
// holding '\', '/' or ':'.
BOOL ConnIsServerNameUsable(const char* serverName);

// The logon call behind ConnLogonToHost; tests replace it (Wine has no
// network provider to refuse or accept credentials). NULL restores
// WNetAddConnection2A.
typedef DWORD(WINAPI* ConnLogonCall)(LPNETRESOURCEA resource, LPCSTR password, LPCSTR userName, DWORD flags);
void ConnSetLogonCall(ConnLogonCall call);
