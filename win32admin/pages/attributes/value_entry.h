// Attribute value entry on the controls of the Add New Attribute (112) and
// Change Attribute Value (129) dialogs: prompt 7035, edit 1033, named-value
// list 7034, pool check 1146 and pool combo 1147. The forms, texts and the
// parse are value_entry_rules.h; this file puts them on the controls, fills
// the named values and the pool choices, and shows the refusals.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/attrlist.h"

// Sets the entry up for a new value of attrName (in the master dictionary)
// in the list of kind. TRUE when the attribute takes no value (code 17), so
// that the caller may enable its Add or OK button at once; FALSE otherwise
// and for a name the dictionary lacks.
BOOL ValueEntrySetup(HWND dialog, const char* attrName, u16 kind);

// Sets the entry up with the value of the instance at position of list,
// whose attribute is entry dictIndex of the master dictionary, and puts
// the focus into the list (named values) or the edit.
void ValueEntrySetupCurrent(HWND dialog, i32 dictIndex, u16 position, const AttributeList* list, u16 kind);

// Empties list listId and adds the names of attrName's named values in
// dictionary order; with select, selects the one numbered number.
void ValueListFill(HWND dialog, int listId, const char* attrName, u32 number, BOOL select);

// Reads the entry into item for attribute dictIndex. TRUE when item holds
// the entered value; FALSE after the refusal's box (owned by dialog, focus
// back into the edit for the edit-based types), or with nothing chosen.
BOOL ValueEntryParse(HWND dialog, i32 dictIndex, AttributeItem* item);

// As ValueEntryParse for item, which holds the value the entry was set up
// with (ValueEntrySetupCurrent): while the edit still shows that value as
// it was put there, item is kept as stored without being read again.
BOOL ValueEntryParseCurrent(HWND dialog, i32 dictIndex, AttributeItem* item);

// Refills the pool combo for a code 18 (the RAS-client choice and the IP
// pools) or code 20 (the IPX pools) attribute; a store that does not exist
// yet is created and kept for every other user.
void ValueEntryFillPools(HWND dialog, u32 type);
