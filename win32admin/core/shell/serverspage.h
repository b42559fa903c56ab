// The Servers page (page 1, dialog 8015): choosing the local or a remote
// computer, connecting with the version and rights handshake, and
// disconnecting; and the "Attach to Host" logon dialog (146).
#pragma once
#include <windows.h>

#include "base/types.h"

// Help context of the page and of the Attach dialog.
constexpr u16 ServersHelpContext = 1024;
constexpr int RemoteNameMax = 127;
constexpr int AttachTextMax = 254;

INT_PTR CALLBACK ServersPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// OK stores the texts in gAttachUserName and gAttachPassword and ends with
// 1; Cancel ends with 0.
INT_PTR CALLBACK AttachToHostDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Not connected" in the status box, its vertical scroll bar hidden.
void ServersShowNotConnected(HWND page);
// The server's status text (at most 8,192 characters) in the status box
// control; the scroll bar is shown when it has more lines than fit.
void ServersShowStatusText(HWND page, HWND control);

// The Connect button's procedure and the disconnect of the Disconnect
// button (also run by a Local/Remote change while connected).
void ServersConnect(HWND page);
void ServersDisconnect(HWND page);
