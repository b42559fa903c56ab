// Drives the uninstaller's windows by control id, across threads and
// processes of one Wine prefix.
#include "driver.h"

#include <cstdlib>

#include "capture.h"

namespace {

// Finds visible top-level windows by exact caption and process id, reads their controls and works
// them with button messages. Each search hands its callback a collecting object through LPARAM,
// and the waiting functions repeat that search until a GetTickCount deadline passes. Windows are
// kept as plain handles, so one may close between being found and being used.
constexpr DWORD kPollMs = 50;

struct Search {
    DWORD pid;
    const char* caption;
    std::vector<HWND> found;
};

// Returns TRUE for skipped windows too, because FALSE would end the enumeration early.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (!IsWindowVisible(window)) return TRUE;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search->pid && owner != search->pid) return TRUE;
    if (WindowText(window) == search->caption) search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectStatics(HWND child, LPARAM param) {
    char className[32] = "";
    GetClassNameA(child, className, sizeof className);
    if (lstrcmpiA(className, "Static") == 0) {
        reinterpret_cast<std::vector<std::string>*>(param)->push_back(WindowText(child));
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD pid, const char* caption) {
    Search search{pid, caption, {}};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindow(DWORD pid, const char* caption, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        std::vector<HWND> found = WindowsOf(pid, caption);
        if (!found.empty()) return found.front();
        // Checked after the search, so a timeout of 0 still looks once. Unsigned subtraction
        // survives the tick count wrapping: start 0xFFFFFFF0 and now 0x10 give 32 ms.
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(kPollMs);
    }
}

std::string WindowText(HWND window) {
    char text[2048] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ControlText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    // The marker text keeps a missing control apart from one whose text is empty.
    return control ? WindowText(control) : std::string("<no control>");
}

std::vector<std::string> StaticTexts(HWND window) {
    std::vector<std::string> texts;
    EnumChildWindows(window, CollectStatics, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool ShowsText(HWND window, const std::string& text) {
    for (const std::string& shown : StaticTexts(window)) {
        if (shown == text) return true;
    }
    return false;
}

bool IsChecked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

void Click(HWND dialog, int id) {
    // Sent, not posted: if the click opens a modal box, this call does not return until that box
    // is closed.
    SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Press(HWND dialog, int id) {
    // Posted, so the caller goes on at once even when the command opens a modal box, which it can
    // then find and answer.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool WaitForExitClosingWindows(HANDLE process, DWORD pid, const char* caption, DWORD timeoutMs,
                               std::vector<std::string>* seen) {
    DWORD start = GetTickCount();
    for (;;) {
        // This wait is also the pause between two searches, and it notices the end of the process
        // without delay.
        if (WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0) return true;
        for (HWND window : WindowsOf(pid, caption)) {
            std::string texts;
            for (const std::string& t : StaticTexts(window)) texts += "[" + t + "]";
            // Recorded once per pass, so a window that is slow to close can appear in the list
            // more than once.
            seen->push_back(texts);
            Press(window, IDCANCEL);
        }
        if (GetTickCount() - start >= timeoutMs) return false;
    }
}

bool SaveScreenshot(HWND window, const char* name) {
    const char* folder = std::getenv("CORVANE_ARTIFACTS");
    if (!folder || !*folder) return false;
    Sleep(300);  // let the window finish painting
    return gui::CaptureWindowToPng(window, std::string(folder) + "\\" + name + ".png");
}
