// The export's progress dialog (see exportprogress.h).
#include "export/exportprogress.h"

#include <cstdio>
#include <cstring>

#include "resource.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

namespace {

HWND gProgress;
char gSection[256];
u32 gObjects;

bool IsKeyboardInput(UINT message) { return message >= WM_KEYFIRST && message <= 0x0108; }
bool IsMouseInput(UINT message) { return message >= WM_MOUSEFIRST && message <= 0x0209; }

}  // namespace

void ExportProgressOpen(HWND owner) {
    ExportProgressClose();
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    gProgress = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_EXPORT_PROGRESS), owner, ExportProgressDlgProc, 0);
    if (!gProgress) return;
    ShowWindow(gProgress, SW_SHOW);
    UpdateWindow(gProgress);
}

void ExportProgressClose() {
    if (gProgress) DestroyWindow(gProgress);
    gProgress = nullptr;
}

HWND ExportProgressWindow() { return gProgress; }

void ExportProgressSetSection(u16 titleId) {
    std::snprintf(gSection, sizeof gSection, "%s", ResLoadString(titleId));
}

void ExportProgressSetText(const char* name, u32 objects) {
    gObjects = objects;
    if (gProgress) SendMessageA(gProgress, WM_COMMAND, IDC_EXPORT_SET_TEXT, reinterpret_cast<LPARAM>(name));
}

void ExportProgressPump() {
    if (!gProgress) return;
    MSG msg;
    while (gProgress && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            return;
        }
        if (SubdlgFilterMessage(gProgress, &msg)) continue;
        if (IsKeyboardInput(msg.message) || IsMouseInput(msg.message)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

INT_PTR CALLBACK ExportProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND || LOWORD(wParam) != IDC_EXPORT_SET_TEXT) return FALSE;
    char text[600];
    std::snprintf(text, sizeof text, ResLoadString(IDS_EXPORT_STATUS), gSection,
                  lParam ? reinterpret_cast<const char*>(lParam) : "");
    SetDlgItemTextA(dialog, IDC_EXPORT_STATUS_TEXT, text);
    std::snprintf(text, sizeof text, ResLoadString(IDS_EXPORT_COUNT), (unsigned long)gObjects);
    SetDlgItemTextA(dialog, IDC_EXPORT_COUNT_TEXT, text);
    return TRUE;
}
