// A recording stand-in for netapi32.dll, loaded beside the uninstaller in
// its tests: NetUserDel appends the server and account it was given (in
// UTF-8) to the file named by TREVALUX_TRACE and answers "no such account"
// (2221), as Wine does for an account it does not know. It exports nothing
// else.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    if (!text) return "(null)";
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return "";
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(bytes - 1);
    return utf8;
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI NetUserDel(const wchar_t* server, const wchar_t* user) {
    if (const char* trace = std::getenv("TREVALUX_TRACE")) {
        if (FILE* file = std::fopen(trace, "ab")) {
            std::fprintf(file, "NetUserDel server=%s user=[%s]\n", Utf8(server).c_str(),
                         Utf8(user).c_str());
            std::fclose(file);
        }
    }
    return 2221;
}
