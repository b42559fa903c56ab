// Host-name resolution through Windows Sockets 1.1, loaded at run time.
#include <winsock2.h>

#include "ui/resolve.h"

#include <cstdio>
#include <cstring>

#include "base/convert.h"
#include "resource.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/waitcursor.h"

namespace {

// The lookups cast through void*, so nothing checks these types against the exports; the WINAPI
// calling convention and the parameters must match by hand.
typedef int(WINAPI* StartupFn)(WORD, LPWSADATA);
typedef int(WINAPI* CleanupFn)();
typedef struct hostent*(WINAPI* GetHostByNameFn)(const char*);

// The socket library by its full path in the system directory, never
// through the search path.
HMODULE LoadSocketLibrary() {
    char path[MAX_PATH];
    const char name[] = "\\wsock32.dll";
    UINT length = GetSystemDirectoryA(path, sizeof path);
    // A result above the buffer size is the length Windows would have needed, so the sum rejects
    // that case too. sizeof name is 13 with its terminator: a 19-character directory needs 32
    // bytes, and 247 is the longest that fits.
    if (length == 0 || length + sizeof name > sizeof path) return nullptr;
    std::memcpy(path + length, name, sizeof name);
    return LoadLibraryA(path);
}

}  // namespace

// Every exit after a successful load frees the library, and every exit after a successful startup
// also calls cleanup first. *address is written only on success.
int ResolveHostName(HWND owner, const char* hostName, u32* address) {
    HMODULE library = LoadSocketLibrary();
    if (!library) return 0;
    auto startup = (StartupFn)(void*)GetProcAddress(library, "WSAStartup");
    auto cleanup = (CleanupFn)(void*)GetProcAddress(library, "WSACleanup");
    auto getHostByName = (GetHostByNameFn)(void*)GetProcAddress(library, "gethostbyname");
    WSADATA data;
    if (!startup || !cleanup || !getHostByName || startup(MAKEWORD(1, 1), &data) != 0) {
        FreeLibrary(library);
        return 0;
    }
    // Startup has succeeded by now, so this exit owes a cleanup call, unlike the one above.
    if (data.wVersion != MAKEWORD(1, 1)) {
        cleanup();
        FreeLibrary(library);
        return 0;
    }

    // Begun only once a lookup is certain, and not ended here.
    UiBeginWaitCursor();
    const struct hostent* host = getHostByName(hostName);
    bool found = host && host->h_addrtype == AF_INET && host->h_length >= 4 && host->h_addr_list &&
                 host->h_addr_list[0];
    // The host entry belongs to the socket library, so the address is copied out before cleanup
    // and unloading.
    u32 first = 0;
    if (found) std::memcpy(&first, host->h_addr_list[0], 4);
    cleanup();
    FreeLibrary(library);

    if (found) {
        *address = first;
        return 1;
    }
    std::snprintf(gText, sizeof gText, ResLoadString(IDS_UNABLE_TO_RESOLVE), hostName);
    UiShowErrorText(owner, gText);
    return 0;
}

int UiResolveAddressEdit(HWND dialog, int editId) {
    char text[128];
    GetDlgItemTextA(dialog, editId, text, sizeof text);
    u32 address = 0;
    // Text that already parses is left exactly as typed, so no lookup runs and nothing is
    // rewritten.
    if (text[0] == '\0' || ParseDottedQuad(text, &address)) return 1;
    if (!ResolveHostName(dialog, text, &address)) {
        // Selects the whole text, so that typing replaces the failed name.
        SendDlgItemMessageA(dialog, editId, EM_SETSEL, 0, -1);
        return 0;
    }
    // Network order: the least significant byte is the first number.
    std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", (unsigned long)(address & 0xFF),
                  (unsigned long)((address >> 8) & 0xFF), (unsigned long)((address >> 16) & 0xFF),
                  (unsigned long)(address >> 24));
    SetDlgItemTextA(dialog, editId, text);
    // A start of -1 removes the selection.
    SendDlgItemMessageA(dialog, editId, EM_SETSEL, (WPARAM)-1, 0);
    return 1;
}
