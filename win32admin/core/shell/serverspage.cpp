// The Servers page: the choice of server, connect with its handshake,
// disconnect, the status box (see serverspage.h).
#include "shell/serverspage.h"

#include <cstdio>
#include <cstring>

#include "server/services.h"
#include "shell/mainwnd.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/typedname.h"
#include "ui/waitcursor.h"
#include "wire/connection.h"

namespace {

// Version numbers are shown byte by byte, high byte first.
int Major(u32 v) { return int((v >> 16) & 0xFF); }
// For 0x13200 the three give 1, 50 and 0, shown as v01.50.00; bits above the major byte are
// dropped.
int Minor(u32 v) { return int((v >> 8) & 0xFF); }
int Patch(u32 v) { return int(v & 0xFF); }

void ShowStatus(const char* text) { SetWindowTextA(gStatusEdit, text); }

// How many text lines of the box's font fit in its client area.
u32 CountVisibleLines(HWND box) {
    RECT r;
    GetClientRect(box, &r);
    HDC dc = GetDC(box);
    // A fresh DC carries the system font, so the box's own font has to be selected before anything
    // is measured.
    HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageA(box, WM_GETFONT, 0, 0));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    int line = tm.tmHeight + tm.tmExternalLeading;
    // A line that fits only in part is not counted. tm starts zeroed, so failed metrics end here
    // as 0 instead of dividing by zero.
    return line > 0 ? u32((r.bottom - r.top) / line) : 0;
}

// Closes the connection and tells every page; the status box is left to
// the caller.
void CloseAndReset(HWND page) {
    // The PageCmdReset broadcast is not sent here; both callers send it themselves afterwards.
    // gAccessLevel is read after ConnClose, and other pages are expected to be off once a
    // disconnect is done.
    EnableWindow(GetDlgItem(page, IDC_DISCONNECT), FALSE);
    ConnClose();
    MainEnablePages(gAccessLevel);
    MainSetTitle(nullptr);
}

// The wait cursor covers the open alone, so error boxes and the Attach dialog come up after it has
// ended.
u16 OpenWithWaitCursor(const char* name) {
    UiBeginWaitCursor();
    u16 status = ConnOpen(name);
    UiEndWaitCursor();
    return status;
}

// The pipe refused the current user: a silent logon with the current
// credentials, then the Attach dialog. FALSE when the administrator
// cancelled (nothing more is said then); else *status is the final one.
bool OpenAfterLogon(HWND page, const char* name, u16* status) {
    // A logon that works does not settle the connect: the pipe is opened again, and that second
    // status, good or bad, is what the caller gets.
    if (ConnLogonToHost(name, nullptr, nullptr) == 0) {
        *status = OpenWithWaitCursor(name);
        return true;
    }
    // Any result but 1 counts as cancelled. *status stays untouched, and the caller returns
    // without an error box.
    if (UiDialogBox(gInstance, IDD_ATTACH_TO_HOST, page, AttachToHostDlgProc, 0) != 1) return false;
    int logon = ConnLogonToHost(name, gAttachUserName, gAttachPassword);
    // The password is wiped whether or not the logon worked, and before the pipe is opened again.
    SecureZeroMemory(gAttachPassword, sizeof gAttachPassword);
    // After a failed logon *status still holds kStatusLogonNeeded, which the caller reports like
    // any other failed open.
    if (logon == 0) *status = OpenWithWaitCursor(name);
    return true;
}

// The version and rights handshake on the open connection; each text
// replaces the whole status box.
void Handshake() {
    char text[512];
    u32 version = 0;
    UiBeginWaitCursor();
    // The result is not looked at: if the call leaves version at 0, the minimum check below ends
    // the handshake.
    SrvGetServerVersion(&version);
    UiEndWaitCursor();
    // With the major number in the highest byte, a plain compare orders versions correctly:
    // 0x11DFF (1.29.255) is below 0x11E00 (1.30.0).
    if (version < MinServerVersion) {
        std::snprintf(text, sizeof text, ResLoadString(IDS_SERVICE_OUT_OF_DATE), Major(version), Minor(version),
                      Patch(version), Major(MinServerVersion), Minor(MinServerVersion), Patch(MinServerVersion));
        ShowStatus(text);
        return;
    }
    u32 required = 0;
    // The server judges this program's version and names the one it wants in required. Returning
    // here leaves gAccessLevel at the 0 set by ServersConnect, so the other pages stay off.
    if (SrvCheckAdminVersion(AdminVersion, &required) != 0) {
        std::snprintf(text, sizeof text, ResLoadString(IDS_ADMIN_OUT_OF_DATE), Major(version), Minor(version),
                      Patch(version), Major(required), Minor(required), Patch(required), Major(AdminVersion),
                      Minor(AdminVersion), Patch(AdminVersion));
        ShowStatus(text);
        return;
    }
    if (version < AdminVersion) gCompatFlags |= kCompatShortSecrets;
    // A failed read is forced to 0, so it is treated as no rights whatever the call left behind.
    if (SrvGetAccessLevel(&gAccessLevel) != 0) gAccessLevel = 0;
    if (gAccessLevel == 0) {
        std::snprintf(text, sizeof text, ResLoadString(IDS_INSUFFICIENT_RIGHTS), Major(version), Minor(version),
                      Patch(version));
        ShowStatus(text);
        return;
    }
    // Failing here costs the capabilities but not the connection or the access level.
    if (SrvGetCapabilities(&gServerCaps) != 0) gServerCaps = 0;
}

void InitPage(HWND page) {
    gStatusEdit = GetDlgItem(page, IDC_STATUS_BOX);
    ShowScrollBar(gStatusEdit, SB_VERT, FALSE);
    gStatusLines = CountVisibleLines(gStatusEdit);
    DWORD size = sizeof gComputerName;
    if (!GetComputerNameA(gComputerName, &size)) gComputerName[0] = '\0';
    CheckRadioButton(page, IDC_SERVER_LOCAL, IDC_SERVER_REMOTE, IDC_SERVER_LOCAL);
    // CheckRadioButton sends no BN_CLICKED, so ChoiceChanged does not run and the choice is set by
    // hand.
    gServerChoice = kServerLocal;
    SendDlgItemMessageA(page, IDC_REMOTE_NAME, EM_LIMITTEXT, RemoteNameMax, 0);
    EnableWindow(GetDlgItem(page, IDC_REMOTE_NAME), FALSE);
    EnableWindow(GetDlgItem(page, IDC_DISCONNECT), FALSE);
    EnableWindow(GetDlgItem(page, IDC_CONNECT), TRUE);
    MainSetTitle(nullptr);
    ServersShowNotConnected(page);
    MainEnablePages(0);
}

void ChoiceChanged(HWND page) {
    // Comparing the button with gServerChoice makes a click on the side already chosen do nothing,
    // so it does not drop a connection.
    bool remote = IsDlgButtonChecked(page, IDC_SERVER_REMOTE) == BST_CHECKED;
    if (remote && gServerChoice == kServerLocal) {
        ServersDisconnect(page);
        gServerChoice = kServerRemote;
        EnableWindow(GetDlgItem(page, IDC_REMOTE_NAME), TRUE);
        EnableWindow(GetDlgItem(page, IDC_CONNECT), FALSE);
        SetDlgItemTextA(page, IDC_REMOTE_NAME, "");
    } else if (!remote && gServerChoice == kServerRemote) {
        ServersDisconnect(page);
        // Set before the name is cleared: the EN_CHANGE this raises is then ignored by the page
        // procedure and does not touch Connect.
        gServerChoice = kServerLocal;
        SetDlgItemTextA(page, IDC_REMOTE_NAME, "");
        EnableWindow(GetDlgItem(page, IDC_REMOTE_NAME), FALSE);
        EnableWindow(GetDlgItem(page, IDC_CONNECT), TRUE);
    }
}

}  // namespace

void ServersShowNotConnected(HWND page) {
    SetDlgItemTextA(page, IDC_STATUS_BOX, ResLoadString(IDS_NOT_CONNECTED));
    // ServersShowStatusText never hides the bar, so one left by a long text goes away here.
    ShowScrollBar(GetDlgItem(page, IDC_STATUS_BOX), SB_VERT, FALSE);
}

void ServersShowStatusText(HWND page, HWND control) {
    SetWindowTextA(control, "");
    // Going in, length is the room in the buffer; coming back, it is the text's length. A failed
    // read or an empty text leaves the box blank.
    u16 length = kStatusTextMax;
    if (SrvGetStatusText(gStatusText, &length) != 0) return;
    if (length == 0) return;
    // The index can reach kStatusTextMax itself, so the buffer needs one byte beyond that for the
    // terminator.
    gStatusText[length < kStatusTextMax ? length : kStatusTextMax] = '\0';
    SetWindowTextA(control, gStatusText);
    u32 lines = 0;
    for (const char* p = gStatusText; *p; ++p)
        if (*p == '\n') ++lines;
    if (lines > gStatusLines) ShowScrollBar(control, SB_VERT, TRUE);
}

void ServersDisconnect(HWND page) {
    if (!gConnection) return;
    CloseAndReset(page);
    ServersShowNotConnected(page);
    SubdlgBroadcast(gPageContainer, WM_COMMAND, PageCmdReset, 0);
}

void ServersConnect(HWND page) {
    // The old connection goes before the name is even read, so an empty or refused name also
    // leaves the page disconnected. The status box keeps its earlier text.
    if (gConnection) {
        CloseAndReset(page);
        SubdlgBroadcast(gPageContainer, WM_COMMAND, PageCmdReset, 0);
    }
    char name[sizeof gServerName];
    if (gServerChoice == kServerRemote) {
        GetDlgItemTextA(page, IDC_REMOTE_NAME, name, RemoteNameMax + 1);
        if (!name[0]) return;
        if (!ConnIsServerNameUsable(name)) {
            UiShowErrorBox(page, IDS_BAD_SERVER_NAME);
            return;
        }
    } else {
        lstrcpynA(name, gComputerName, sizeof name);
    }

    u16 status = OpenWithWaitCursor(name);
    if (status == kStatusLogonNeeded && !OpenAfterLogon(page, name, &status)) return;
    if (status != 0) {
        u16 textId = gServerChoice == kServerRemote ? IDS_CONNECT_FAILED_REMOTE : IDS_CONNECT_FAILED;
        UiShowErrorBox(page, textId);
        return;
    }

    MainSetTitle(gServerName);
    EnableWindow(GetDlgItem(page, IDC_DISCONNECT), TRUE);
    // Handshake can return early, so values from the previous server must be cleared first. The
    // pipe stays open even then, with Disconnect enabled.
    gAccessLevel = 0;
    gServerCaps = 0;
    gCompatFlags = 0;
    Handshake();
    // At level 0 the box already holds the handshake's own message, which the status text would
    // overwrite.
    if (gAccessLevel != 0) ServersShowStatusText(page, gStatusEdit);
    MainEnablePages(gAccessLevel);
}

INT_PTR CALLBACK ServersPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        InitPage(page);
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case PageCmdActivate:
            HelpSetContext(ServersHelpContext);
            return TRUE;
        case PageCmdQueryLeave:
            // A dialog procedure hands back a message's result through DWLP_MSGRESULT and returns
            // TRUE to say it is set.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
            return TRUE;
        case CmdHelp:
            HelpShowContext(ServersHelpContext);
            return TRUE;
        case IDC_SERVER_LOCAL:
        case IDC_SERVER_REMOTE:
            if (HIWORD(wParam) == BN_CLICKED) ChoiceChanged(page);
            return TRUE;
        case IDC_REMOTE_NAME:
            if (HIWORD(wParam) == EN_CHANGE && gServerChoice == kServerRemote)
                UiEnableWhenText(page, IDC_REMOTE_NAME, IDC_CONNECT);
            return TRUE;
        case IDC_CONNECT:
            if (HIWORD(wParam) == BN_CLICKED) ServersConnect(page);
            return TRUE;
        case IDC_DISCONNECT:
            if (HIWORD(wParam) == BN_CLICKED) ServersDisconnect(page);
            return TRUE;
        }
        break;
    }
    return FALSE;
}
