// The keyboard filter: Tab and Shift+Tab across nested pages, Enter to the
// right push button, Esc to the top dialog, Alt+letter to the control with
// that mnemonic in any visible page, and the default-button frame.
//
// Tab moves the focus itself once the target is known instead of leaving it
// to IsDialogMessage: a dialog manager may move from the focus window rather
// than from the message's window, which would keep the focus inside a
// nested page. Every other message still goes through IsDialogMessage, which
// also runs the MSGF_DIALOGBOX message filter (F1 help).
#include "ui/subdlg.h"

namespace {

const char kDefPushbuttonProp[] = "SubdlgDefPushbutton";

// Walks in a dialog of nesting depth d take at most about 2d + number of
// containers passes; this bound only stops a walk that makes no progress
// (tab stops that are all empty containers).
constexpr int kMaxTabPasses = 512;

// The parent of a child window; NULL for a top-level window (whose
// GetParent would be its owner).
HWND ChildParent(HWND window) {
    if (!(GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) return nullptr;
    return GetParent(window);
}

HWND DefPushbutton(HWND top) { return static_cast<HWND>(GetPropA(top, kDefPushbuttonProp)); }

void Restyle(HWND button, LONG style) {
    if (button) SendMessageA(button, BM_SETSTYLE, style, TRUE);
}

// Sets the focus as the dialog manager does: an edit's text is selected.
void MoveFocus(HWND target) {
    if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(target, EM_SETSEL, 0, -1);
    SetFocus(target);
}

bool HasMnemonic(HWND control, char key) {
    if (!(SendMessageA(control, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_STATIC))) return false;
    char text[256];
    int length = GetWindowTextA(control, text, sizeof text);
    if (length <= 1) return false;
    for (int i = 0; i < length - 1; ++i) {
        if (text[i] == '&') {
            char after = (char)(UINT_PTR)CharUpperA((LPSTR)(UINT_PTR)(BYTE)text[i + 1]);
            return after == key;
        }
    }
    return false;
}

// The first default-styled push button of dialog in z-order, depth first
// through the current pages of its containers.
HWND FindDefaultStyledButton(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SubdlgIsContainer(child)) {
            HWND page = SubdlgGetCurrentPage(child);
            HWND found = page ? FindDefaultStyledButton(page) : nullptr;
            if (found) return found;
        } else if (SubdlgButtonKind(child) == 2) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

HWND SubdlgSetDefPushbutton(HWND top) {
    HWND button = FindDefaultStyledButton(top);
    if (button)
        SetPropA(top, kDefPushbuttonProp, button);
    else
        RemovePropA(top, kDefPushbuttonProp);
    return button;
}

void SubdlgRemoveDefPushbutton(HWND top) { RemovePropA(top, kDefPushbuttonProp); }

HWND SubdlgFindOwnerPage(HWND window, HWND top) {
    for (HWND p = window ? ChildParent(window) : nullptr; p; p = ChildParent(p)) {
        if (p == top) return top;
        HWND parent = ChildParent(p);
        if (parent && SubdlgIsContainer(parent)) return p;
    }
    return nullptr;
}

int SubdlgButtonKind(HWND window) {
    if (!window) return 0;
    LRESULT code = SendMessageA(window, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_DEFPUSHBUTTON) return 2;
    if (code & DLGC_UNDEFPUSHBUTTON) return 1;
    return 0;
}

void SubdlgUpdateDefaultFrame(HWND top, HWND before, HWND after) {
    HWND chosen = DefPushbutton(top);
    if (before != after && before != chosen && before && IsChild(top, before) &&
        SubdlgButtonKind(before) == 2)
        Restyle(before, BS_PUSHBUTTON);
    if (!after || !IsChild(top, after)) return;
    int kind = SubdlgButtonKind(after);
    if (kind != 0) {
        if (kind == 1) Restyle(after, BS_DEFPUSHBUTTON);
        if (chosen != after && SubdlgButtonKind(chosen) == 2) Restyle(chosen, BS_PUSHBUTTON);
    } else if (SubdlgButtonKind(chosen) == 1) {
        Restyle(chosen, BS_DEFPUSHBUTTON);
    }
}

BOOL SubdlgDispatch(HWND top, HWND dialog, MSG* msg) {
    if (!dialog) return FALSE;
    HWND before = GetFocus();
    BOOL handled = IsDialogMessageA(dialog, msg);
    SubdlgUpdateDefaultFrame(top, before, GetFocus());
    return handled;
}

HWND SubdlgNextTabTarget(HWND top, MSG* msg, HWND* next) {
    BOOL backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND from = msg->hwnd;
    *next = nullptr;
    for (int pass = 0; pass < kMaxTabPasses; ++pass) {
        HWND dialog = SubdlgFindOwnerPage(from, top);
        if (!dialog) return nullptr;
        HWND candidate = GetNextDlgTabItem(dialog, from, backwards);
        if (candidate && SubdlgIsMarker(candidate)) {
            // Back at this dialog's marker: continue beside its container.
            from = ChildParent(dialog);
            msg->hwnd = from;
            continue;
        }
        if (!candidate || !SubdlgIsContainer(candidate)) {
            msg->hwnd = from;
            *next = candidate;
            return dialog;
        }
        // A nested container: into its current page (from its marker, so
        // that forward finds the first control and backward the last), or
        // over it when it shows none.
        HWND page = SubdlgGetCurrentPage(candidate);
        HWND marker = nullptr;
        if (page)
            for (HWND c = GetWindow(page, GW_CHILD); c && !marker; c = GetWindow(c, GW_HWNDNEXT))
                if (SubdlgIsMarker(c)) marker = c;
        from = marker ? marker : candidate;
        msg->hwnd = from;
    }
    return nullptr;
}

HWND SubdlgFindMnemonic(HWND dialog, MSG* msg) {
    char key = (char)(UINT_PTR)CharUpperA((LPSTR)(UINT_PTR)(BYTE)msg->wParam);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (SubdlgIsContainer(child)) {
            HWND page = SubdlgGetCurrentPage(child);
            if (page) {
                HWND found = SubdlgFindMnemonic(page, msg);
                if (found) return found;
            }
        } else if (HasMnemonic(child, key)) {
            msg->hwnd = child;
            return dialog;
        }
    }
    return nullptr;
}

BOOL SubdlgFilterMessage(HWND top, MSG* msg) {
    if (!msg->hwnd || !IsChild(top, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_TAB) {
            MSG copy = *msg;
            HWND next = nullptr;
            HWND dialog = SubdlgNextTabTarget(top, &copy, &next);
            if (dialog) {
                // A control that takes Tab itself gets it through the
                // dialog manager, exactly as it would without pages.
                LRESULT code = SendMessageA(copy.hwnd, WM_GETDLGCODE, copy.wParam, (LPARAM)&copy);
                if (!next || (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)))
                    return SubdlgDispatch(top, dialog, &copy);
                HWND before = GetFocus();
                MoveFocus(next);
                SubdlgUpdateDefaultFrame(top, before, GetFocus());
                return TRUE;
            }
        } else if (msg->wParam == VK_RETURN) {
            HWND button = GetFocus();
            if (SubdlgButtonKind(button) != 2) button = DefPushbutton(top);
            if (button) {
                HWND dialog = SubdlgFindOwnerPage(button, top);
                if (dialog) {
                    MSG copy = *msg;
                    copy.hwnd = button;
                    return SubdlgDispatch(top, dialog, &copy);
                }
            }
        } else if (msg->wParam == VK_ESCAPE) {
            MSG copy = *msg;
            return SubdlgDispatch(top, top, &copy);
        }
    } else if (msg->message == WM_SYSCHAR) {
        MSG copy = *msg;
        HWND dialog = SubdlgFindMnemonic(top, &copy);
        if (dialog) return SubdlgDispatch(top, dialog, &copy);
    }
    return SubdlgDispatch(top, SubdlgFindOwnerPage(msg->hwnd, top), msg);
}
