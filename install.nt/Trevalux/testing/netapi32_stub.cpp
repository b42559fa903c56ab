// A recording stand-in for netapi32.dll, loaded beside the uninstaller in
// its tests: NetUserDel appends the server and account it was given to the
// file named by TREVALUX_TRACE and answers "no such account" (2221), as
// Wine does for an account it does not know. It exports nothing else.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

extern "C" __declspec(dllexport) DWORD WINAPI NetUserDel(const wchar_t* server, const wchar_t* user) {
    if (const char* trace = std::getenv("TREVALUX_TRACE")) {
        if (FILE* file = std::fopen(trace, "ab")) {
            std::fprintf(file, "NetUserDel server=%ls user=[%ls]\n", server ? server : L"(null)",
                         user ? user : L"(null)");
            std::fclose(file);
        }
    }
    return 2221;
}
