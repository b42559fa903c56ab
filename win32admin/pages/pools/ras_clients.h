// The RAS Clients page (dialog 109): the RAS clients of class "Client",
// edited one at a time through one current record and its saved copy, with
// the Add New RAS Client dialog (8018) and the shared-secret dialog (117).
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/secret.h"

constexpr const char kClientClass[] = "Client";
constexpr const char kAnyClientName[] = "<ANY>";
constexpr u32 kClientNameMax = 80;

// Help contexts of the page and its two dialogs.
constexpr u16 kRasClientsHelp = 1002;
constexpr u16 kAddClientHelp = 1042;
constexpr u16 kSharedSecretHelp = 1012;

// The client being edited. Secrets are always held in their 132-byte form;
// only the stored length depends on the server's age.
struct ClientRecord {
    char name[kClientNameMax + 1];  // OEM code page, upper case; "" = none selected
    u32 ipAddress;                  // first octet in the lowest byte; 0 = none
    u32 inactivityTimeout;          // seconds; 0 = not set
    MaskedSecret sharedSecret;      // salt 0 = none
    MaskedSecret acctSharedSecret;  // salt 0 = none
    char product[32];               // make/model; "" = none
    char ipPoolName[256];           // "" = none
};

// The current record and the copy that Reset brings back.
extern ClientRecord gRasClient;
extern ClientRecord gRasSavedClient;
// The page window, NULL before the page exists.
extern HWND gRasPage;

// ---- The record and the server (ras_client_store.cpp) ----

// Zeroes record except its name.
void RasResetRecord(ClientRecord* record);

// Reads the current client's six properties under the edit lock, stopping
// at the first failure. On success the saved copy becomes the current
// record; on failure both are reset to the name, so Reset and Save never
// carry another client's values. The status of the step that failed, or 0.
u16 RasLoadClient();

// Save by rename of the current record. The master dictionary is dropped
// once the scratch object exists. The first failure's status, or 0.
u16 RasWriteClient();

// Deletes the current client's object (no edit lock), after dropping the
// master dictionary. Without a name nothing is done and 0 returned. On
// failure the record is reset and the error box shown; the status.
u16 RasDeleteClient();

// Drops the cached master dictionary, so that its next user loads it again
// (the server may derive it from the clients' make/models).
void RasDropMasterDictionary();

// ---- The page (ras_clients_page.cpp) ----

// Sets the modified flag; when it changes, Save and Reset are enabled
// exactly while it is set, and clearing it moves the focus off them.
void RasSetModified(int modified);

// Puts the current record into the controls.
void RasShowClient(HWND page);

// The Save command: validates the controls into the record and writes it.
// 0 saved or nothing to save, -1 refused or failed (the page stays modified).
int RasSaveClient(HWND page);

// The question whether to save a modified client: 1 may leave, 0 stay.
int RasCanLeave(HWND page);

// Loads and shows the client selected in the client list (none: controls
// disabled).
void RasLoadSelectedClient(HWND page);

// Enables the editing controls as for a selected client (keep-alive and
// accounting secret unchecked, their controls disabled), or disables them.
void RasEnableEditing(HWND page, bool enable);

// Removes name from the client list (when listed) and selects the first
// entry.
void RasUnlistClient(HWND page, const char* name);

INT_PTR CALLBACK RasClientsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// ---- The IP pool list (ras_pool_list.cpp) ----

// Fills the pool list with "<none>" and the IP pool store's names, creating
// the store when there is none; selects the first entry.
void RasFillPoolList(HWND page);

// ---- Dialogs ----

// Add New RAS Client (8018, ras_client_add.cpp): OK lists and creates the
// client, or selects the one already listed; then loads and shows it.
INT_PTR CALLBACK AddClientDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the current record's object without the edit lock and writes its
// default make/model; a failure resets the record, shows the error box and
// takes the name out of the client list again.
void RasCreateClient(HWND page);

// Enter shared secret (117, shared_secret_dlg.cpp); the dialog parameter 1
// edits the current record's SharedSecret, any other its AcctSharedSecret.
INT_PTR CALLBACK SharedSecretDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
