// The program's loop order, keys and controls by id.
#include <cstdlib>

#include "testing/guiharness/guiharness.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

namespace gui {

// Drives a dialog from the thread that owns it. Keys are posted to the focused window and take
// effect only when Pump runs, passing through the filter as in a real message loop; clicks and
// selections are sent and have been handled on return. The remaining functions read texts, checks
// and focus back by control id.
LoopFilter SubdlgLoop(HWND top) {
    return [top](MSG* msg) { return SubdlgFilterMessage(top, msg); };
}

// Returns once the queue is empty; it does not wait for later messages.
void Pump(const LoopFilter& filter) {
    MSG msg;
    // Bounded: a window that never validates cannot keep a test here.
    for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_QUIT) {
            // Posted again so that an enclosing loop also sees the quit.
            PostQuitMessage((int)msg.wParam);
            return;
        }
        // A message the filter takes must not be translated or dispatched as well.
        if (filter && filter(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Changes this thread's key table, which GetKeyState reads; 0x80 marks a key as down. Alt is
// cleared on each call. The state lasts until the next call.
void HoldModifiers(int mods) {
    BYTE state[256];
    GetKeyboardState(state);
    BYTE shift = (mods & kShift) ? 0x80 : 0, ctrl = (mods & kCtrl) ? 0x80 : 0;
    state[VK_SHIFT] = state[VK_LSHIFT] = shift;
    state[VK_CONTROL] = state[VK_LCONTROL] = ctrl;
    state[VK_MENU] = state[VK_LMENU] = 0;
    SetKeyboardState(state);
}

void PostKey(UINT vk, int mods) {
    HoldModifiers(mods);
    HWND focus = GetFocus();
    UINT scan = MapVirtualKeyA(vk, 0);
    // The low word is the repeat count and the scan code starts at bit 16; the key-up adds bits 30
    // and 31, for a key that was down and is being released. Scan code 0x1C gives 0x001C0001, then
    // 0xC01C0001.
    PostMessageA(focus, WM_KEYDOWN, vk, 1 | (scan << 16));
    PostMessageA(focus, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void PostAlt(char letter) {
    HWND focus = GetFocus();
    UINT scan = MapVirtualKeyA((BYTE)std::toupper((unsigned char)letter), 0);
    // Bit 29 says Alt is held, which makes this a mnemonic rather than plain typing.
    PostMessageA(focus, WM_SYSCHAR, (BYTE)letter, 1 | (scan << 16) | (1u << 29));
}

void PressKey(UINT vk, int mods, const LoopFilter& filter) {
    PostKey(vk, mods);
    Pump(filter);
    // Released only after pumping, because handlers look at the modifiers when the key message is
    // dispatched.
    HoldModifiers(kNoMods);
}

void PressAlt(char letter, const LoopFilter& filter) {
    PostAlt(letter);
    Pump(filter);
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void SetText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

std::string WindowText(HWND window) {
    int length = GetWindowTextLengthA(window);
    // One extra byte takes the terminator; the resize below drops it.
    std::string text((std::size_t)length + 1, '\0');
    length = GetWindowTextA(window, text.data(), length + 1);
    text.resize((std::size_t)(length > 0 ? length : 0));
    return text;
}

std::string Text(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

// Returns after the click's handler has run, so a handler that opens a modal box blocks here until
// it closes.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Sets the mark without a click notification, so the dialog's click handler does not run.
void SetCheck(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

namespace {

std::string ItemText(HWND dialog, int id, LRESULT index, UINT lengthMessage, UINT textMessage) {
    const LRESULT length = SendDlgItemMessageA(dialog, id, lengthMessage, WPARAM(index), 0);
    // A negative length is the control's error result, as for an index out of range.
    if (length < 0) return std::string();
    std::string text(size_t(length) + 1, '\0');
    const LRESULT copied = SendDlgItemMessageA(dialog, id, textMessage, WPARAM(index), LPARAM(text.data()));
    text.resize(size_t(copied < 0 ? 0 : copied));
    return text;
}

std::vector<std::string> Texts(HWND dialog, int id, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    std::vector<std::string> out;
    const LRESULT count = SendDlgItemMessageA(dialog, id, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) out.push_back(ItemText(dialog, id, i, lengthMessage, textMessage));
    return out;
}

}  // namespace

std::vector<std::string> ComboTexts(HWND dialog, int id) {
    return Texts(dialog, id, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

std::vector<std::string> ListBoxTexts(HWND dialog, int id) {
    return Texts(dialog, id, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::string ComboSelection(HWND dialog, int id) {
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return "(none)";
    return ItemText(dialog, id, index, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

bool ChooseComboText(HWND dialog, int id, const std::string& text) {
    // Starting at -1 searches the whole list; the match is on the full text but ignores case.
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
    if (index == CB_ERR) return false;
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, WPARAM(index), 0);
    // CB_SETCURSEL does not notify the parent, so the message a user's choice would cause is sent
    // by hand.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(GetDlgItem(dialog, id)));
    return true;
}

int FocusId() {
    HWND focus = GetFocus();
    // 0 also stands for no window of this thread having the focus.
    return focus ? LOWORD(GetWindowLongPtrA(focus, GWLP_ID)) : 0;
}

void RegisterControlClasses() {
    // Window classes last for the whole process, so later calls return at once.
    static bool done = false;
    if (done) return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    EXPECT_TRUE(SubdlgRegisterClass(instance));
    EXPECT_TRUE(TabRegisterClass(instance));
    done = true;
}

}  // namespace gui
