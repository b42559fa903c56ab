// The import's status dialog and its pump (see importstatus.h).
#include "import/importstatus.h"

#include <cstdio>
#include <initializer_list>

#include "import/importengine.h"
#include "resource.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

namespace {

HWND gStatus;
char gClassText[300];
char gObject[700];

bool IsKeyboardInput(UINT message) { return message >= WM_KEYFIRST && message <= 0x0108; }
bool IsMouseInput(UINT message) { return message >= WM_MOUSEFIRST && message <= 0x0209; }

// A button click's answer, by button id (1 Replace All, 2 Cancel, 3 Replace, 4 Skip).
u16 ChoiceOf(WORD id) {
    switch (id) {
        case IDOK: return kImportReplaceAll;
        case IDCANCEL: return kImportCancel;
        case IDC_IMPORT_REPLACE: return kImportReplace;
        case IDC_IMPORT_SKIP: return kImportSkip;
        default: return kImportNoAnswer;
    }
}

void SetLine(HWND dialog, u16 formatId) {
    char text[1100];
    std::snprintf(text, sizeof text, ResLoadString(formatId), gClassText, gObject);
    SetDlgItemTextA(dialog, IDC_IMPORT_STATUS_TEXT, text);
}

void CopyAnsi(char* out, u32 size, const char* oem) {
    const int n = std::snprintf(out, size, "%s", oem ? oem : "");
    const u32 length = n < 0 ? 0 : u32(n) < size ? u32(n) : size - 1;
    OemToCharBuffA(out, out, DWORD(length));
}

}  // namespace

bool ImportStatusOpen(HWND owner) {
    ImportStatusClose();
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    gStatus = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_IMPORT_STATUS), owner, ImportStatusDlgProc, 0);
    if (!gStatus) return false;
    UpdateWindow(gStatus);
    return true;
}

void ImportStatusClose() {
    if (gStatus) DestroyWindow(gStatus);
    gStatus = nullptr;
}

HWND ImportStatusWindow() { return gStatus; }

void ImportStatusSetNames(const char* classText, const char* object) {
    CopyAnsi(gClassText, sizeof gClassText, classText);
    CopyAnsi(gObject, sizeof gObject, object);
}

void ImportStatusShowImporting() {
    if (gStatus) SendMessageA(gStatus, WM_COMMAND, IDC_IMPORT_SHOW_IMPORTING, 0);
}

void ImportStatusAskReplace() {
    if (gStatus) SendMessageA(gStatus, WM_COMMAND, IDC_IMPORT_ASK_REPLACE, 0);
}

void ImportStatusShowButtons(HWND dialog, bool show) {
    for (int id : {IDOK, IDCANCEL, IDC_IMPORT_REPLACE, IDC_IMPORT_SKIP})
        ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

bool ImportStatusPump() {
    MSG msg;
    while (gStatus && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            return false;
        }
        if (SubdlgFilterMessage(gStatus, &msg)) continue;
        if (IsKeyboardInput(msg.message) || IsMouseInput(msg.message)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

INT_PTR CALLBACK ImportStatusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        ImportStatusShowButtons(dialog, false);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDC_IMPORT_SHOW_IMPORTING:
            ImportStatusShowButtons(dialog, false);
            SetLine(dialog, IDS_IMPORT_IMPORTING);
            return TRUE;
        case IDC_IMPORT_ASK_REPLACE:
            SetLine(dialog, IDS_IMPORT_REPLACE);
            ImportStatusShowButtons(dialog, true);
            SetFocus(GetDlgItem(dialog, IDC_IMPORT_REPLACE));
            return TRUE;
        default: break;
    }
    const u16 choice = ChoiceOf(LOWORD(wParam));
    if (choice == kImportNoAnswer) return FALSE;
    ImportChoice = choice;
    ImportStatusShowButtons(dialog, false);
    return TRUE;
}
