// An editor page that keeps no store of its own (RAS Clients, Proxy): one
// named object of a class edited at a time through a current record and its
// saved copy, with Save, Reset, Add, the address edit and the secrets.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/secret.h"

// What the page procedure keeps between messages.
struct RecordPageState {
    // Set at first so that the clear at WM_INITDIALOG disables Save and Reset.
    int modified = 1;
    // The list and the first record were loaded since creation or the last
    // PageCmdReset.
    bool loaded = false;
    // The IP edit changed since it last lost the focus or was resolved.
    bool addressEdited = false;
};

// One page: its controls, its records and its own steps.
struct RecordPage {
    int list;          // combo box of the object names
    int address;       // the IP address edit
    int saveButton;
    int resetButton;
    int addButton;
    u16 addDialog;     // template and procedure of the Add dialog
    DLGPROC addProc;
    DLGPROC secretProc;  // Enter shared secret: parameter 1 the shared, 2 the accounting secret
    u16 help;
    u16 saveQuestion;  // "save the changes to %s?"
    const char* className;

    void* record;      // the current record and the copy Reset brings back
    void* saved;
    u32 recordSize;
    char* name;        // the current record's name, nameSize bytes
    u16 nameSize;
    MaskedSecret* acctSecret;  // the current record's accounting secret

    HWND* window;      // the page window, NULL before the page exists
    RecordPageState* state;

    void (*firstActivation)(HWND page);  // calls RecordFirstLoad among its own steps
    void (*resetRecord)();               // zeroes the current record but its name
    u16 (*load)();                       // reads the current record; the status
    bool (*readControls)(HWND page);     // false: refused, its box shown
    u16 (*write)();                      // saves the current record; the status
    u16 (*remove)();                     // deletes the current record's object; the status
    void (*enableEditing)(HWND page, bool enable);
    void (*show)(HWND page);
};

// Sets the modified flag; when it changes, Save and Reset are enabled
// exactly while it is set, and clearing it moves the focus off them.
void RecordSetModified(const RecordPage& p, int modified);

// Fills the name list and loads the first record; the address is not edited.
void RecordFirstLoad(const RecordPage& p, HWND page);

// Loads and shows the record selected in the list (none: controls disabled).
void RecordLoadSelected(const RecordPage& p, HWND page);

// Takes name out of the list (when listed) and selects the first entry.
void RecordUnlist(const RecordPage& p, HWND page, const char* name);

// The address edit into *address (0 for an empty text), then the check that
// a checked accounting secret is stored. false with its box shown when one
// is refused.
bool RecordReadAddressAndSecret(const RecordPage& p, HWND page, u32* address);

// The address edit: disabled for the record named fixedName, else enabled
// for a named record and showing stored (when not 0).
void RecordShowAddress(const RecordPage& p, HWND page, const char* fixedName, u32 stored);

// The accounting secret's box checked and its button enabled when stored.
void RecordShowAcctSecret(const RecordPage& p, HWND page);

// The Save command's write: 0 saved or nothing to save, -1 refused or
// failed (the page stays modified).
int RecordSave(const RecordPage& p, HWND page);

// Asks whether to save a modified record: 1 may leave, 0 stay.
int RecordCanLeave(const RecordPage& p, HWND page);

// Remove: asks question (one %s, the name) and deletes the selected record;
// a record whose delete failed stays listed. Then loads the selection.
void RecordRemove(const RecordPage& p, HWND page, u16 question);

// The page's commands that both pages have; FALSE for any other.
BOOL RecordOnCommand(const RecordPage& p, HWND page, WPARAM wParam);

// WM_INITDIALOG, WM_KEYDOWN (Enter resolves the address) and WM_DESTROY;
// FALSE for any other message.
INT_PTR RecordPageMessage(const RecordPage& p, HWND page, UINT message, WPARAM wParam);
