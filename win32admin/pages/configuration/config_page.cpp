// The Configuration page procedure: showing the settings, the method list's
// drawing and buttons, the reject messages, tunnel-name parsing, Save with
// its validation, Reset and the leave question.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/globalblock.h"
#include "configuration/configuration.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dlgservices.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

// Shows gConfig in the page's controls and carries the user's changes back into it. Method moves
// and the tunnel type reach gConfig at the click, while edit texts wait in their controls until
// validation; the reject text is also fetched when another message is chosen. SetModified keeps
// the Save and Reset buttons in step with gModified, which also decides whether leaving the page
// asks a question. Clearing gLoaded makes the next activation read the settings again and drop
// what was not saved.
HWND gConfigPage;

namespace {

// Set at first so that the clear at WM_INITDIALOG disables Save and Reset.
int gModified = 1;
// Read since creation, the last PageCmdReset or a discarding leave.
bool gLoaded;
// The page is putting texts into its edits itself: their change
// notifications are not edits.
bool gFilling;
// The message shown in edit 1067: an index of kRejectMessages.
u32 gMessage;
// The arrows of the method list, the page's own.
HBITMAP gUpArrow;
HBITMAP gDownArrow;

const int kTunnelRadios[] = {IDC_TUNNEL_PARSE_NONE, IDC_TUNNEL_PREFIX, IDC_TUNNEL_SUFFIX};  // by type

void Enable(HWND page, int id, bool enable) { EnableWindow(GetDlgItem(page, id), enable ? TRUE : FALSE); }

// The edit sends EN_CHANGE before SetDlgItemTextA returns, so a flag held just for the call is
// enough for OnCommand to tell it from typing.
void SetText(HWND page, int id, const char* text) {
    gFilling = true;
    SetDlgItemTextA(page, id, text);
    gFilling = false;
}

void SetModified(HWND page, int modified) {
    // Brought to 0 or 1 first, since it is compared with gModified and any other nonzero value
    // would look like a change.
    modified = modified ? 1 : 0;
    if (modified == gModified) return;
    gModified = modified;
    HWND focus = GetFocus();
    // Found out before the buttons are disabled; a disabled button left with the focus would leave
    // the keyboard without a working control.
    const bool onButtons =
        focus && (focus == GetDlgItem(page, IDC_CONFIG_SAVE) || focus == GetDlgItem(page, IDC_CONFIG_RESET));
    Enable(page, IDC_CONFIG_SAVE, modified);
    Enable(page, IDC_CONFIG_RESET, modified);
    if (!modified && onButtons) SetFocus(GetDlgItem(page, IDC_METHOD_LIST));
}

i32 SelectedMethod(HWND page) {
    const LRESULT index = SendDlgItemMessageA(page, IDC_METHOD_LIST, LB_GETCURSEL, 0, 0);
    // -1 is what AuthMethodButtonStates and MethodCommand take as no selection.
    return index == LB_ERR ? -1 : i32(index);
}

// Adds the texts in entry order, because a line's index in the list box is used directly as an
// index into gConfig.methods, here and in DrawMethod. The list box must therefore not sort.
void FillMethodList(HWND page, i32 select) {
    HWND list = GetDlgItem(page, IDC_METHOD_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (u32 i = 0; i < gConfig.methods.count; ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(gConfig.methods.entries[i].text));
    // LB_SETCURSEL sends no selection notification, so the callers follow up with
    // UpdateMethodButtons themselves.
    if (select >= 0 && u32(select) < gConfig.methods.count) SendMessageA(list, LB_SETCURSEL, WPARAM(select), 0);
}

void UpdateMethodButtons(HWND page) {
    const AuthMethodButtons b = AuthMethodButtonStates(gConfig.methods, SelectedMethod(page));
    const struct {
        int id;
        bool enabled;
    } buttons[] = {{IDC_METHOD_UP, b.up},
                   {IDC_METHOD_DOWN, b.down},
                   {IDC_METHOD_ACTIVATE, b.activate},
                   {IDC_METHOD_DEACTIVATE, b.deactivate}};
    for (const auto& button : buttons) {
        HWND window = GetDlgItem(page, button.id);
        // The focus moves to the list before the button is disabled, for instance when "Up" has
        // just brought an entry to the top.
        if (!button.enabled && GetFocus() == window) SetFocus(GetDlgItem(page, IDC_METHOD_LIST));
        EnableWindow(window, button.enabled ? TRUE : FALSE);
    }
}

void ShowTunnelType(HWND page) {
    for (u32 type = 0; type < 3; ++type)
        CheckDlgButton(page, kTunnelRadios[type], type == gConfig.tunnelType ? BST_CHECKED : BST_UNCHECKED);
    // The delimiter is shown even without tunnel parsing; its edit is then merely disabled.
    SetText(page, IDC_TUNNEL_DELIMITER, gConfig.delimiter);
    Enable(page, IDC_TUNNEL_DELIMITER, gConfig.tunnelType != kTunnelParseNone);
}

void ShowMessage(HWND page) {
    for (u32 i = 0; i < kRejectMessageCount; ++i)
        CheckDlgButton(page, kRejectMessages[i].radioId, i == gMessage ? BST_CHECKED : BST_UNCHECKED);
    // Overwrites whatever the edit holds, so a typed text has to be fetched by KeepMessageText
    // beforehand.
    SetText(page, IDC_REJECT_TEXT, gConfig.messages[gMessage]);
}

void ConfigShow(HWND page) {
    // SelectedMethod runs before the list is emptied, as its result is an argument, so the same
    // line is selected again afterwards.
    FillMethodList(page, SelectedMethod(page));
    ShowMessage(page);
    char days[16];
    std::snprintf(days, sizeof days, "%lu", (unsigned long)gConfig.logDays);
    SetText(page, IDC_LOG_DAYS, days);
    ShowTunnelType(page);
}

void KeepMessageText(HWND page) {
    // Files the text under gMessage, so it must run while gMessage still names the message on
    // display.
    GetDlgItemTextA(page, IDC_REJECT_TEXT, gConfig.messages[gMessage], sizeof gConfig.messages[gMessage]);
}

void SwitchMessage(HWND page, u32 index) {
    if (index == gMessage) return;
    // The order matters: the old text is stored under the old index, then the index changes, then
    // the new text replaces the old one in the edit.
    KeepMessageText(page);
    gMessage = index;
    ShowMessage(page);
}

void TunnelTypeClicked(HWND page, u32 type) {
    Enable(page, IDC_TUNNEL_DELIMITER, type != kTunnelParseNone);
    // The default goes in just when the edit is empty, so a typed delimiter survives switching
    // parsing off and on. SetText hides this change from OnCommand.
    if (type != kTunnelParseNone && GetWindowTextLengthA(GetDlgItem(page, IDC_TUNNEL_DELIMITER)) == 0)
        SetText(page, IDC_TUNNEL_DELIMITER, kConfigDefaultDelimiter);
    // A click on the type already chosen is not a modification.
    if (type == gConfig.tunnelType) return;
    gConfig.tunnelType = type;
    SetModified(page, 1);
}

// Moves, activation and deactivation: the moved line selected.
void MethodCommand(HWND page, int id) {
    const i32 selected = SelectedMethod(page);
    if (selected < 0) return;
    AuthMethodList* list = &gConfig.methods;
    i32 moved = -1;
    switch (id) {
        case IDC_METHOD_UP: moved = AuthMethodMove(list, u32(selected), -1); break;
        case IDC_METHOD_DOWN: moved = AuthMethodMove(list, u32(selected), 1); break;
        case IDC_METHOD_ACTIVATE: moved = AuthMethodActivate(list, u32(selected)); break;
        case IDC_METHOD_DEACTIVATE: moved = AuthMethodDeactivate(list, u32(selected)); break;
    }
    // -1 means the list was left as it was; 0 is a real result, the new place of an activated
    // entry.
    if (moved < 0) return;
    FillMethodList(page, moved);
    UpdateMethodButtons(page);
    SetModified(page, 1);
}

void DrawMethod(const DRAWITEMSTRUCT* item) {
    // An empty list box is drawn with itemID -1, to show the focus alone. The comparison with the
    // count keeps a line without an entry from reading past the block.
    if (item->itemID == UINT(-1) || item->itemID >= gConfig.methods.count) {
        if (item->itemAction & ODA_FOCUS) DrawFocusRect(item->hDC, &item->rcItem);
        return;
    }
    const AuthMethodEntry& entry = gConfig.methods.entries[item->itemID];
    RECT r = item->rcItem;
    // A full redraw paints text and background first and then lays selection and focus over them,
    // so it needs no knowledge of what was there.
    if (item->itemAction & ODA_DRAWENTIRE) {
        SetTextColor(item->hDC, entry.active ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(item->hDC, GetSysColor(COLOR_WINDOW));
        ExtTextOutA(item->hDC, r.left > 2 ? r.left : 2, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, entry.text,
                    UINT(std::strlen(entry.text)), nullptr);
        // Selection is an inversion of the finished line, whatever its text colour, so inactive
        // methods stay distinguishable when selected.
        if (item->itemState & ODS_SELECTED) InvertRect(item->hDC, &r);
        if (item->itemState & ODS_FOCUS) DrawFocusRect(item->hDC, &r);
        return;
    }
    // Inverting twice restores the line, so one call serves both selecting and deselecting;
    // DrawFocusRect works the same way on the next line. Both rely on the line having been painted
    // before.
    if (item->itemAction & ODA_SELECT) InvertRect(item->hDC, &r);
    if (item->itemAction & ODA_FOCUS) DrawFocusRect(item->hDC, &r);
}

// The texts into the settings, each checked; a refusal shows its box
// ("ERROR") and saves nothing.
bool ConfigValidate(HWND page) {
    char text[kConfigDelimiterMax + 2];
    GetDlgItemTextA(page, IDC_LOG_DAYS, text, 8);
    u32 days = 0;
    if (!ConfigParseDays(text, &days)) {
        UiShowErrorBox(page, IDS_BAD_LOG_DAYS);
        return false;
    }
    // Taken over before the delimiter is checked, so a refusal below leaves the new days in
    // gConfig although nothing is written.
    gConfig.logDays = days;
    std::snprintf(text, sizeof text, "%lu", (unsigned long)days);
    SetText(page, IDC_LOG_DAYS, text);
    // Stands if none of the three radio buttons is checked.
    u32 type = kTunnelParseNone;
    for (u32 t = 0; t < 3; ++t)
        if (IsDlgButtonChecked(page, kTunnelRadios[t]) == BST_CHECKED) type = t;
    gConfig.tunnelType = type;
    if (type == kTunnelParseNone) {
        // Without parsing, the delimiter returns to the default, whatever the disabled edit still
        // shows.
        std::memcpy(gConfig.delimiter, kConfigDefaultDelimiter, sizeof kConfigDefaultDelimiter);
    } else {
        GetDlgItemTextA(page, IDC_TUNNEL_DELIMITER, text, kConfigDelimiterMax + 1);
        if (!ConfigCleanDelimiter(text)) {
            UiShowErrorBox(page, IDS_BAD_DELIMITER);
            return false;
        }
        std::snprintf(gConfig.delimiter, sizeof gConfig.delimiter, "%s", text);
    }
    // The message on display may have been typed into since it was shown, so it is fetched here
    // before the messages are written.
    KeepMessageText(page);
    return true;
}

// Validation and both writes: -1 refused (nothing written), 0 saved,
// 1 a write failed (shown; the page stays modified).
int SaveSettings(HWND page) {
    if (!ConfigValidate(page)) return -1;
    // Reached after validation, so a bad text is refused even on an unmodified page.
    if (!gModified) return 0;
    const u16 policy = ConfigSavePolicy();
    // The messages are written even when the policy's step failed.
    const u16 messages = ConfigSaveMessages();
    return policy || messages ? 1 : 0;
}

void SaveCommand(HWND page) {
    // Checked before any text is read: a list without an active method is not saved from here, and
    // ConfigCanLeave offers no saving for it either.
    if (gConfig.methods.activeCount == 0) {
        UiMessageBox(page, ResLoadString(IDS_EMPTY_METHOD_LIST), ResLoadString(IDS_MERIXCON_ERROR),
                     MB_OK | MB_ICONERROR);
        return;
    }
    const int result = SaveSettings(page);
    // The refused texts stay in their edits to be corrected; showing gConfig again would overwrite
    // them.
    if (result < 0) return;
    // Shows the values as validation left them, such as the cleaned delimiter.
    ConfigShow(page);
    UpdateMethodButtons(page);
    // A failed write leaves values the server does not hold: still modified.
    SetModified(page, result != 0);
}

void ResetCommand(HWND page) {
    AuthMethodList copy{};
    // The old entries are freed only once the copy exists, so a refused allocation keeps the
    // current list. The names are not freed, as the saved list shares them.
    if (AuthMethodsCopy(&kGlobalBlockAllocator, gConfig.savedMethods, &copy) == 0) {
        AuthMethodsFree(&kGlobalBlockAllocator, &gConfig.methods);
        gConfig.methods = copy;
    }
    std::memcpy(gConfig.messages, gConfig.savedMessages, sizeof gConfig.messages);
    gConfig.logDays = gConfig.savedLogDays;
    gConfig.tunnelType = gConfig.savedTunnelType;
    std::memcpy(gConfig.delimiter, gConfig.savedDelimiter, sizeof gConfig.delimiter);
    ConfigShow(page);
    UpdateMethodButtons(page);
    // Comes last, when the controls show the saved values again.
    SetModified(page, 0);
}

int ConfigCanLeave(HWND page) {
    if (!gModified) return 1;
    const char* title = ResLoadString(IDS_MERIXCON_WARNING);
    // An empty active list cannot be saved, so the question is only whether to discard the
    // changes.
    if (gConfig.methods.activeCount == 0) {
        if (UiMessageBox(page, ResLoadString(IDS_DISCARD_EMPTY_METHODS), title, MB_YESNO | MB_ICONERROR) != IDYES)
            return 0;
        // gModified stays set, but the next activation reads the settings afresh and clears it.
        gLoaded = false;
        return 1;
    }
    switch (UiMessageBox(page, ResLoadString(IDS_SAVE_CONFIGURATION), title, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: {
            const int result = SaveSettings(page);
            // A refused text keeps the user on the page, with the edits as typed.
            if (result < 0) return 0;
            ConfigShow(page);
            UpdateMethodButtons(page);
            SetModified(page, result != 0);
            // A failed write stays, so the edits never wait unsaved behind
            // another page (whose notices would drop them).
            return result == 0 ? 1 : 0;
        }
        case IDNO:
            gLoaded = false;
            return 1;
        // Cancel and any other answer count as staying.
        default:
            return 0;
    }
}

// Runs whenever gLoaded is false, so also after PageCmdReset or a discarding leave, not just once
// per page. Loading comes before showing, and the modified state is cleared at the end.
void FirstActivation(HWND page) {
    ConfigLoadPolicy();
    ConfigLoadMessages();
    ConfigShow(page);
    UpdateMethodButtons(page);
    SetModified(page, 0);
    gLoaded = true;
}

void Init(HWND page) {
    gConfigPage = page;
    gLoaded = false;
    gMessage = 0;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    UiLoadButtonBitmap(instance, GetDlgItem(page, IDC_METHOD_UP), &gUpArrow);
    UiLoadButtonBitmap(instance, GetDlgItem(page, IDC_METHOD_DOWN), &gDownArrow);
    // An earlier page may have left 0 here; SetModified would then return at once and leave the
    // new window's buttons as they were created.
    gModified = 1;
    SetModified(page, 0);
    SendDlgItemMessageA(page, IDC_REJECT_TEXT, EM_LIMITTEXT, kConfigMessageMax, 0);
    SendDlgItemMessageA(page, IDC_LOG_DAYS, EM_LIMITTEXT, 3, 0);
    SendDlgItemMessageA(page, IDC_TUNNEL_DELIMITER, EM_LIMITTEXT, kConfigDelimiterMax, 0);
    // The list box is still empty here, so no line is selected and all four buttons go off.
    UpdateMethodButtons(page);
}

void Destroy(HWND page) {
    for (HBITMAP* b : {&gUpArrow, &gDownArrow}) {
        if (*b) DeleteObject(*b);
        *b = nullptr;
    }
    ConfigFreeMethods();
    gLoaded = false;
    // Cleared only while it still names this window, so a page created since keeps its own
    // registration.
    if (gConfigPage == page) gConfigPage = nullptr;
}

BOOL OnCommand(HWND page, WPARAM wParam) {
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    switch (id) {
        case PageCmdActivate:
            if (!gLoaded) FirstActivation(page);
            HelpSetContext(kConfigurationHelp);
            return TRUE;
        case PageCmdQueryLeave:
            // Turns the answer round: 0 in DWLP_MSGRESULT for a page that may be left, 1 to stay
            // on it. The TRUE returned next makes the dialog hand that value to the sender.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, ConfigCanLeave(page) ? 0 : 1);
            return TRUE;
        case PageCmdReset:
            // Just sets the flag; the controls keep their contents until the page is next
            // activated.
            gLoaded = false;
            return TRUE;
        case CmdHelp:
            HelpShowContext(kConfigurationHelp);
            return TRUE;
        case IDC_CONFIG_SAVE:
            if (code == BN_CLICKED) SaveCommand(page);
            return TRUE;
        case IDC_CONFIG_RESET:
            if (code == BN_CLICKED) ResetCommand(page);
            return TRUE;
        case IDC_METHOD_LIST:
            // Runs on any notification of the list without checking the code, as the button states
            // are worked out anew from the selection.
            UpdateMethodButtons(page);
            return TRUE;
        case IDC_METHOD_UP:
        case IDC_METHOD_DOWN:
        case IDC_METHOD_ACTIVATE:
        case IDC_METHOD_DEACTIVATE:
            if (code == BN_CLICKED) MethodCommand(page, id);
            return TRUE;
        case IDC_REJECT_TEXT:
        case IDC_LOG_DAYS:
        case IDC_TUNNEL_DELIMITER:
            if (code == EN_CHANGE && !gFilling) SetModified(page, 1);
            return TRUE;
        case IDC_TUNNEL_PARSE_NONE:
        case IDC_TUNNEL_PREFIX:
        case IDC_TUNNEL_SUFFIX:
            if (code == BN_CLICKED)
                TunnelTypeClicked(page, id == IDC_TUNNEL_PREFIX  ? kTunnelParsePrefix
                                        : id == IDC_TUNNEL_SUFFIX ? kTunnelParseSuffix
                                                                  : kTunnelParseNone);
            return TRUE;
    }
    // The message radio buttons are looked up in the table, so a message added there needs no case
    // above. The index found is the one gMessage holds.
    for (u32 i = 0; i < kRejectMessageCount; ++i) {
        if (id != kRejectMessages[i].radioId) continue;
        if (code == BN_CLICKED) SwitchMessage(page, i);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int ConfigProxyMethodAdded(const char*) {
    // Without a page there is nothing to mark, because Init starts with gLoaded false and the
    // first activation reads the list anyway.
    if (gConfigPage) SendMessageA(gConfigPage, WM_COMMAND, PageCmdReset, 0);
    return 0;
}

int ConfigProxyMethodRemoved(const char*) {
    if (gConfigPage) SendMessageA(gConfigPage, WM_COMMAND, PageCmdReset, 0);
    return 0;
}

INT_PTR CALLBACK ConfigurationPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Init(page);
            return TRUE;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (measure->CtlID != IDC_METHOD_LIST) return FALSE;
            // An owner-drawn list box can ask for its line height before WM_INITDIALOG, so this
            // works from page and not from anything Init sets up.
            UiMeasureItem(GetDlgItem(page, IDC_METHOD_LIST), measure);
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            switch (draw->CtlID) {
                case IDC_METHOD_LIST: DrawMethod(draw); return TRUE;
                case IDC_METHOD_UP: UiDrawBitmapButton(draw, gUpArrow); return TRUE;
                case IDC_METHOD_DOWN: UiDrawBitmapButton(draw, gDownArrow); return TRUE;
            }
            return FALSE;
        }
        case WM_COMMAND:
            return OnCommand(page, wParam);
        case WM_DESTROY:
            Destroy(page);
            // FALSE leaves the message to the dialog's default handling after the page's own
            // cleanup.
            return FALSE;
    }
    return FALSE;
}
