// Stands for the installer's own uninstaller: writes the command line it
// was started with to "uninst.txt" beside itself (written under another
// name first, so that a reader never sees half of it) and ends.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    while (n > 0 && path[n - 1] != '\\') --n;
    path[n] = '\0';
    std::string done = std::string(path) + "uninst.txt";
    std::string partial = done + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return 1;
    const char* line = GetCommandLineA();
    std::fwrite(line, 1, std::strlen(line), file);
    std::fclose(file);
    return MoveFileExA(partial.c_str(), done.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
