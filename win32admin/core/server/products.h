// The make/model list of RAS clients, read from the products service (8)
// into the program's one table.
#pragma once
#include <windows.h>

#include "server/producttable.h"

// The loaded table; NULL while none is loaded.
extern ProductTable* gProductTable;

// Frees gProductTable and reads a new one. A failed request or a non-zero
// header status leaves no table and shows nothing; a reply without the
// entry count shows "Failed to obtain product list from server", a table
// that cannot be had "Not enough memory to read the product list" (both
// owned by owner), and leaves no table. Callers test gProductTable after.
u16 ProductLoad(HWND owner);

// The first entry named name, ignoring letter case; NULL without a table.
const ProductEntry* ProductFind(const char* name);

// Frees the table and sets gProductTable to NULL.
void ProductFreeTable();
