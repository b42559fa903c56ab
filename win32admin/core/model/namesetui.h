// Name sets and the program's list and combo boxes: a box filled from a
// set, and the selected texts of a multiple-selection list box as a set.
#pragma once
#include <windows.h>

#include "model/orderedset.h"

// Adds every name of set, in order, to the combo box controlId (CB_ADDSTRING)
// or, with listBox, to the list box controlId (LB_ADDSTRING). Stops at the
// first add that answers a negative value with 0x65; a NULL or empty set
// adds nothing and gives 0.
u16 UiAddSetToCombo(HWND dialog, int controlId, OrderedSet* set, bool listBox = false);

// A new global-heap set holding the texts of the selected items of the
// multiple-selection list box listId (sorted by bytes), and 0. 0xFFFF with
// *set NULL when the box has no multiple selection or memory runs out. A
// text that cannot be read ends the walk; the set then holds those before.
u16 UiGetListSelectionSet(HWND dialog, int listId, OrderedSet** set);
