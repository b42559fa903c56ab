// The Tunnels page (dialog 8036): the tunnels of class "++p-Tunnel", edited
// one at a time through the tunnel store (description, usage limit,
// called-station ids) and the tunnel attribute panel (8038) over the
// page's EditedObject, with Add New Tunnel (8037) and Add New Called
// Station ID (162).
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/attrlist.h"
#include "model/attrlistio.h"
#include "model/storestatus.h"
#include "model/tunnelstore.h"

// Help contexts of the page and its two dialogs.
constexpr u16 kTunnelsHelp = 1046;
constexpr u16 kAddTunnelHelp = 1047;
constexpr u16 kAddCalledStationHelp = 1049;

// The status shown when the store cannot be created: the store gives none.
constexpr u16 kTunnelStoreNotCreated = 1113;
// The longest called-station id typed in dialog 162.
constexpr u32 kTunnelDnisTypedMax = 127;

// The page's store (NULL while not loaded) and the edited tunnel with its
// saved copy. The saved copy always has its own three lists: the page
// replaces the list load's shared tunnel list by a copy of its own (see
// docs/admin-program.md, "Attribute lists").
extern TunnelContext* gTunnelContext;
extern EditedObject gTunnelEdited;
extern EditedObject gTunnelEditedSaved;
extern int gTunnelModified;
// The page window and its tunnel panel, NULL before they exist.
extern HWND gTunnelsPage;
extern HWND gTunnelPanel;

// Sets the modified flag; Save and Reset follow it (AttrSetModified).
void TunnelPageSetModified(int modified);

// Shows the tunnel selected in the name combo, after reading it from the
// server when reload is non-zero. A store failure shows the tunnel error
// box, a failed list load "Error while loading settings"; the page then
// shows what it read, is not modified, and will not save until a load
// succeeds.
void TunnelPageShow(HWND page, int reload);

// The Save command. 0 saved; -1 refused or failed (the page stays
// modified), also while no tunnel is fully loaded.
int TunnelPageSave(HWND page);

// Reset: the store's record and the edited lists go back to the saved
// copy, shown without reading.
void TunnelPageReset(HWND page);

// The leave question: 1 may leave (not modified, saved, or reset to the
// saved copy by No); 0 stays with the edits (Cancel, a failed save).
int TunnelCanLeave(HWND page);

// Frees the store and every edited list; the page is not loaded after it.
void TunnelPageDrop();

INT_PTR CALLBACK TunnelsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// Add New Tunnel (8037) and Add New Called Station ID (162), opened with
// the page as owner.
INT_PTR CALLBACK AddTunnelDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AddCalledStationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The tunnel error box "Error processing Tunnel:\n (%d)%s" with status.
void TunnelShowError(u16 status);
