// The Add dialogs that ask for one new name (Add New RAS Client, Add New
// Target Server, Add New Tunnel, Add New Called Station ID): the name edit
// with OK, Cancel and Help, and what OK does on a page with a name list.
#pragma once
#include <windows.h>

#include "base/types.h"

struct NameDialog {
    int nameEdit;       // OK is enabled exactly while it holds text
    u32 maxLength;      // of the edit
    u16 help;           // the help context while the dialog is open
    u16* previousHelp;  // the context before it, set back at WM_DESTROY
    void (*onOk)(HWND dialog);
    void (*onInit)(HWND dialog);  // NULL, or called first at WM_INITDIALOG
    int fixedBox;                 // 0, or a check box that puts fixedName into the
    const char* fixedName;        // edit and locks it (OK enabled) while checked
};

// Handles one message of such a dialog; FALSE for any other.
INT_PTR NameDialogHandle(HWND dialog, UINT message, WPARAM wParam, const NameDialog& d);

// Adds name to the page's list and selects it.
void NameDialogListAndSelect(HWND page, int list, const char* name);

// A new object named in an Add dialog of a page with a name list.
struct NewListedName {
    int nameEdit;
    HWND* page;
    int list;
    u16 existsFormat;  // the box for a listed name, one %s
    char* recordName;  // the current record's name, nameSize bytes (at most 256)
    u16 nameSize;
    void (*resetRecord)();       // zeroes the current record but its name
    void (*create)(HWND page);   // creates the current record's object
    void (*loadSelected)(HWND page);
};

// OK: nothing without a name. A name already listed is reported in a box
// the dialog owns and selected; a new one becomes the current record's
// name, is listed, selected and created. Then the selection is loaded and
// the dialog ended.
void NameDialogAddListed(HWND dialog, const NewListedName& n);
