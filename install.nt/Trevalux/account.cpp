// The service's local account: its name from "radius.usr" and its deletion.
#include "account.h"

#include <windows.h>
#include <lm.h>

#include <cstdio>
#include <cstring>

#include "account_name.h"

char gAccountName[256];

namespace {

constexpr int kAccountMissing = 42;
constexpr NET_API_STATUS kUserNotFound = 2221;

// Converts text to wide characters into out (count characters); false when
// it does not fit.
bool ToWide(const char* text, wchar_t* out, int count) {
    return MultiByteToWideChar(CP_ACP, 0, text, -1, out, count) > 0;
}

}  // namespace

void ReadAccountName(const char* path) {
    gAccountName[0] = '\0';
    FILE* file = std::fopen(path, "rt");
    if (!file) return;
    char text[sizeof gAccountName];
    std::size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[got] = '\0';
    std::string_view name = AccountNameFromFileText(std::string_view(text, std::strlen(text)));
    std::memcpy(gAccountName, name.data(), name.size());
    gAccountName[name.size()] = '\0';
}

int DeleteServiceAccount(const char* name, const char* server) {
    wchar_t wideName[256];
    wchar_t wideServer[256];
    if (!ToWide(name, wideName, 256)) return -1;
    if (server && !ToWide(server, wideServer, 256)) return -1;
    NET_API_STATUS status = NetUserDel(server ? wideServer : nullptr, wideName);
    if (status == NERR_Success) return 0;
    if (status == kUserNotFound) return kAccountMissing;
    return -1;
}
