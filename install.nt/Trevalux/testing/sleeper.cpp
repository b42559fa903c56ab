// A process that only waits, standing for a program left running from (or
// near) the installation directory. It ends by itself after two minutes so
// that it never outlives a test run.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    Sleep(120000);
    return 7;
}
