// The program's start: window classes, the account browser's background
// enumerations, CTL3D, the main window, the message loop, and the end.
#include <windows.h>

#include "resource.h"
#include "shell/ctl3d.h"
#include "shell/mainwnd.h"
#include "ui/vosktral.h"
#include "ui/msgbox.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    gInstance = instance;
    if (!MainRegisterClasses()) return 0;
    // The Access page and Add New User read these enumerations later.
    if (!VkStartDomainEnum() || !VkStartHostEnum()) {
        UiShowWarning(IDS_MERIXCON_ERROR, IDS_STATUS_NETWORK_FAILURE);
        return 0;
    }
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
    if (!MainCreateWindow(showCommand)) {
        Ctl3dUnregister(instance);
        return 0;
    }
    MSG msg{};
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) break;
        if (got == -1) {
            msg.wParam = 0;
            break;
        }
        MainLoopMessage(&msg);
    }
    MainDisconnect();
    Ctl3dUnregister(instance);
    return int(msg.wParam);
}
