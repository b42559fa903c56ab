// The program's connection state, and opening, closing and logging on to
// the server's computer.
#include "wire/connection.h"

#include <cstdio>
#include <cstring>

// Holds the process-wide connection state and the functions that change it. ConnOpen fills
// gConnection and gServerName, requests then pass gConnection along, and ConnClose clears the
// pointer and the access level while leaving the name, capabilities and flags as they were.
PipeConnection* gConnection;
char gServerName[256];
char gComputerName[256];
u16 gAccessLevel;
u32 gServerCaps;
u32 gCompatFlags;
u16 gPlatformMask;

u16 gServerChoice = kServerLocal;
char gAttachUserName[256];
char gAttachPassword[256];
char gStatusText[kStatusTextMax + 1];
HWND gStatusEdit;
u32 gStatusLines;

namespace {
ConnLogonCall gLogonCall = WNetAddConnection2A;
// A writable array, because lpProvider is a non-const LPSTR.
char kProvider[] = "Microsoft Windows Network";
}  // namespace

void ConnSetLogonCall(ConnLogonCall call) { gLogonCall = call ? call : WNetAddConnection2A; }

u16 ConnOpen(const char* serverName) {
    gPlatformMask = 4;
    u16 status = PipeOpen(serverName, &gConnection);
    if (status) return status;
    lstrcpynA(gServerName, serverName, sizeof gServerName);
    return 0;
}

void ConnClose() {
    if (gConnection) {
        PipeClose(gConnection);
        gConnection = nullptr;
    }
    gAccessLevel = 0;
}

int ConnLogonToHost(const char* host, const char* userName, const char* password) {
    // Room for two backslashes, 255 characters and the terminator: 258 bytes.
    char remote[2 + sizeof gServerName];
    int n = std::snprintf(remote, sizeof remote, "\\\\%s", host);
    // snprintf returns the length it needed, so a 256-character host gives 258 and is refused
    // instead of being sent to a truncated name.
    if (n < 0 || size_t(n) >= sizeof remote) return -1;
    NETRESOURCEA resource{};
    resource.dwType = RESOURCETYPE_ANY;
    resource.lpLocalName = nullptr;
    resource.lpRemoteName = remote;
    resource.lpProvider = kProvider;
    return gLogonCall(&resource, password, userName, 0) == NO_ERROR ? 0 : -1;
}

u16 ConnGetServerName(char* buffer, u32 size) {
    if (size == 0) return 0;
    // The size given to lstrcpynA includes the terminator.
    lstrcpynA(buffer, gServerName, int(size));
    return u16(std::strlen(buffer) + 1);
}

BOOL ConnIsServerNameUsable(const char* serverName) {
    return std::strpbrk(serverName, "\\/:") == nullptr;
}
