// Help file, help context, the F1 message-filter hook and the help-call seam.
#include "ui/help.h"

#include "base/path.h"

namespace {
char gHelpFile[MAX_PATH];
HWND gHelpOwner;
UINT gHelpCommand;
u16 gHelpContext;
HHOOK gHelpHook;

HelpCallHook gHelpCallHook;
void* gHelpCallHookContext;

// Turns F1 in a dialog's or a menu's loop into the help command. Never
// swallows the message.
LRESULT CALLBACK HelpKeyHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX || code == MSGF_MENU) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1)
            PostMessageA(gHelpOwner, WM_COMMAND, gHelpCommand, 0);
    }
    return CallNextHookEx(gHelpHook, code, wParam, lParam);
}
}  // namespace

void HelpInit(HINSTANCE instance, HWND ownerWindow, const char* helpName, UINT helpCommand) {
    gHelpOwner = ownerWindow;
    gHelpCommand = helpCommand;
    gHelpFile[0] = '\0';
    // A module path cut by the buffer, or one that cannot take the new
    // extension, would name a wrong file: then there is no help at all.
    DWORD length = GetModuleFileNameA(instance, gHelpFile, sizeof gHelpFile);
    if (length == 0 || length >= sizeof gHelpFile ||
        !PathSetExtension(gHelpFile, "HLP", sizeof gHelpFile, 1))
        gHelpFile[0] = '\0';
    if (!gHelpHook) gHelpHook = SetWindowsHookExA(WH_MSGFILTER, HelpKeyHook, nullptr, GetCurrentThreadId());
}

void HelpQuit() {
    if (gHelpFile[0]) {
        HelpCall(gHelpOwner, gHelpFile, HELP_QUIT, 0);
        gHelpFile[0] = '\0';
    }
    if (gHelpHook) {
        UnhookWindowsHookEx(gHelpHook);
        gHelpHook = nullptr;
    }
}

void HelpShowContents() {
    if (gHelpFile[0]) HelpCall(gHelpOwner, gHelpFile, HELP_FINDER, 0);
}

void HelpShowContext(u16 contextId) {
    if (!gHelpFile[0]) return;
    if (contextId == 0) contextId = gHelpContext;
    if (contextId == 0)
        HelpCall(gHelpOwner, gHelpFile, HELP_FINDER, 0);
    else
        HelpCall(gHelpOwner, gHelpFile, HELP_CONTEXT, contextId);
}

u16 HelpSetContext(u16 contextId) {
    u16 previous = gHelpContext;
    gHelpContext = contextId;
    return previous;
}

const char* HelpGetFile() { return gHelpFile; }

BOOL HelpCall(HWND owner, const char* file, UINT command, ULONG_PTR data) {
    if (gHelpCallHook) return gHelpCallHook(gHelpCallHookContext, owner, file, command, data);
    return WinHelpA(owner, file, command, data);
}

void HelpSetCallHook(HelpCallHook hook, void* context) {
    gHelpCallHook = hook;
    gHelpCallHookContext = context;
}
