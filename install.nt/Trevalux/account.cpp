// The service's local account: its name from "radius.usr" and its deletion.
#include "account.h"

#include <windows.h>
#include <lm.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "account_name.h"

// Reads the service account's name into the shared buffer gAccountName and deletes a local account
// through NetUserDel. Whatever goes wrong while reading leaves the buffer an empty string, which
// the options dialog takes as no known name. Deletion takes its name as a parameter and does not
// look at the buffer.
wchar_t gAccountName[256];

namespace {

constexpr int kAccountMissing = 42;
constexpr NET_API_STATUS kUserNotFound = 2221;
constexpr std::size_t kNameChars = std::size(gAccountName);

bool Fits(const wchar_t* text) {
    return std::wcslen(text) < kNameChars;
}

}  // namespace

void ReadAccountName(const wchar_t* path) {
    gAccountName[0] = L'\0';
    FILE* file = _wfopen(path, L"rt");
    if (!file) return;
    // The byte-order mark does not count against the name's characters.
    char text[kUtf8ByteOrderMark.size() + kNameChars];
    // Read apart from the rest, so that a mark found here can be left out of the 255-character
    // limit: with it up to 258 bytes are read, without it 255.
    std::size_t got = std::fread(text, 1, kUtf8ByteOrderMark.size(), file);
    std::string_view start(text, got);
    std::size_t markChars = start == kUtf8ByteOrderMark ? got : 0;
    got += std::fread(text + got, 1, kNameChars - 1 - (got - markChars), file);
    std::fclose(file);
    text[got] = '\0';
    // Ends the text at the first zero character, even when more was read.
    std::string_view fileText(text, std::strlen(text));
    std::string_view name = AccountNameFromFileText(fileText);
    UINT codePage = markChars != 0 ? CP_UTF8 : CP_ACP;
    int chars = name.empty() ? 0
                             : MultiByteToWideChar(codePage, 0, name.data(), static_cast<int>(name.size()),
                                                   gAccountName, static_cast<int>(kNameChars - 1));
    // With an explicit length the conversion writes no terminator, so it is added here; a failed
    // conversion returns 0 and gives an empty name.
    gAccountName[chars > 0 ? chars : 0] = L'\0';
}

int DeleteServiceAccount(const wchar_t* name, const wchar_t* server) {
    if (!Fits(name) || (server && !Fits(server))) return -1;
    NET_API_STATUS status = NetUserDel(server, name);
    if (status == NERR_Success) return 0;
    if (status == kUserNotFound) return kAccountMissing;
    return -1;
}
