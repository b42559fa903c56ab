// Driving a running MRXCON32 from another process (see mrxdriver.h).
#include "mrxdriver.h"

#include <cstring>
#include <initializer_list>

namespace {

// Windows are found by enumeration, with callbacks that get the address of a struct on the
// caller's stack, and are then driven by messages that are either sent with a time limit or
// posted. Top-level windows are matched by process, class and caption, controls by id alone. A
// search callback returns FALSE to stop at its first match, so found stays null when nothing fits.
// Clicking and setting text look the control up first, and a control that isn't there makes them
// return false without sending anything.
struct Search {
    DWORD processId;
    const char* className;
    const char* caption;
    int id;
    HWND found;
};

BOOL CALLBACK MatchTop(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // A processId of 0 accepts windows of any process.
    if (s->processId && pid != s->processId) return TRUE;
    char name[64];
    if (!GetClassNameA(window, name, sizeof name) || std::strcmp(name, s->className) != 0) return TRUE;
    if (s->caption) {
        char text[256];
        // For a window of another process this reads the stored caption without sending a message,
        // so a hung program can't block the search.
        GetWindowTextA(window, text, sizeof text);
        if (std::strcmp(text, s->caption) != 0) return TRUE;
    }
    s->found = window;
    return FALSE;
}

BOOL CALLBACK MatchId(HWND window, LPARAM param) {
    Search* s = reinterpret_cast<Search*>(param);
    if (GetDlgCtrlID(window) != s->id) return TRUE;
    s->found = window;
    return FALSE;
}

HWND FindTop(DWORD processId, const char* className, const char* caption, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        Search s{processId, className, caption, 0, nullptr};
        EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&s));
        if (s.found) return s.found;
        // The unsigned difference stays right when the tick count wraps. The test comes after the
        // enumeration, so a timeout of 0 still looks once.
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(50);
    }
}

struct Boxes {
    DWORD processId;
    std::vector<HWND> found;
};

// Gathers instead of stopping: TRUE is returned for a match too, so several open boxes are all
// found.
BOOL CALLBACK CollectBox(HWND window, LPARAM param) {
    Boxes* b = reinterpret_cast<Boxes*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char name[16];
    if (pid == b->processId && IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) &&
        std::strcmp(name, "#32770") == 0)
        b->found.push_back(window);
    return TRUE;
}

// The text of a message box: its static with the id 0xFFFF.
std::string BoxText(HWND box) {
    HWND text = DriverFindControl(box, 0xFFFF);
    return text ? DriverText(text) : std::string();
}

}  // namespace

std::vector<std::string> DriverAnswerBoxes(DWORD processId) {
    Boxes b{processId, {}};
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&b));
    std::vector<std::string> answered;
    for (HWND box : b.found) {
        int answer = 0;
        // The first id present wins, so a box with both No and Cancel gets No. A box with none of
        // the three is left open and isn't reported.
        for (int id : {IDNO, IDOK, IDCANCEL})
            if (!answer && DriverFindControl(box, id)) answer = id;
        if (!answer) continue;
        // The text has to be read before the answer is posted, as the box is gone once it is
        // answered.
        answered.push_back(DriverText(box) + ": " + BoxText(box));
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
    }
    return answered;
}

HWND DriverFindMainWindow(DWORD timeoutMs, DWORD processId) {
    // Taken before FindTop, so that finding the window and waiting for it to show share one
    // timeoutMs.
    DWORD start = GetTickCount();
    HWND main = FindTop(processId, "MERXCON", nullptr, timeoutMs);
    // The window exists before its pages do; it is shown once they are made.
    while (main && !IsWindowVisible(main) && GetTickCount() - start < timeoutMs) Sleep(20);
    return main;
}

HWND DriverFindDialog(DWORD processId, const char* caption, DWORD timeoutMs) {
    return FindTop(processId, "#32770", caption, timeoutMs);
}

HWND DriverFindControl(HWND top, int id) {
    Search s{0, nullptr, nullptr, id, nullptr};
    EnumChildWindows(top, MatchId, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::string DriverText(HWND window) {
    char text[8200] = "";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             5000, &copied))
        return "";
    // The count comes from the other program, so it is held to the 8199 characters that fit before
    // the closing NUL.
    return std::string(text, copied < sizeof text ? copied : sizeof text - 1);
}

bool DriverClick(HWND top, int id, DWORD timeoutMs) {
    HWND control = DriverFindControl(top, id);
    DWORD_PTR result = 0;
    // BM_CLICK is answered only after the parent has handled the click. A handler that opens a
    // modal dialog would use up timeoutMs here; such a button needs a posted click.
    return control && SendMessageTimeoutA(control, BM_CLICK, 0, 0, SMTO_NORMAL, timeoutMs, &result);
}

bool DriverSetText(HWND top, int id, const char* text) {
    HWND control = DriverFindControl(top, id);
    DWORD_PTR result = 0;
    return control && SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                                          5000, &result);
}

bool DriverWaitTitle(HWND top, const char* part, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (DriverText(top).find(part) != std::string::npos) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(50);
    }
}

bool DriverChooseText(HWND list, const std::string& text) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutA(list, CB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count)) return false;
    for (DWORD_PTR i = 0; i < count; ++i) {
        DWORD_PTR ignored = 0;
        // Each entry is selected and read back as the combo box's own text. CB_SETCURSEL sends no
        // notification, so the parent hears nothing until the match is posted.
        SendMessageTimeoutA(list, CB_SETCURSEL, i, 0, SMTO_NORMAL, 5000, &ignored);
        if (DriverText(list) != text) continue;
        PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        return true;
    }
    return false;
}
