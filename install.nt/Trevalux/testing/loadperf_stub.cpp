// A recording stand-in for loadperf.dll, loaded beside the uninstaller in
// its tests: UnloadPerfCounterTextStringsA appends the command line and
// quiet flag it was given to the file named by TREVALUX_TRACE and answers
// success. It exports nothing else.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

extern "C" __declspec(dllexport) DWORD WINAPI UnloadPerfCounterTextStringsA(char* commandLine, BOOL quiet) {
    if (const char* trace = std::getenv("TREVALUX_TRACE")) {
        if (FILE* file = std::fopen(trace, "ab")) {
            std::fprintf(file, "UnloadPerfCounterTextStringsA [%s] quiet=%d\n",
                         commandLine ? commandLine : "(null)", quiet ? 1 : 0);
            std::fclose(file);
        }
    }
    return ERROR_SUCCESS;
}
