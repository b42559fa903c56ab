// The program's dictionaries: the master dictionary, the import dictionary
// ("dci") and its product dictionary ("dct"), loaded from the server over
// the pipe into global-heap tables, and the list of dictionary files.
#pragma once
#include <windows.h>

#include "model/dict.h"

// Each NULL while not loaded (a loaded empty part is a table of count 0).
extern DictAttrTable* gMasterDictAttrs;
extern DictValueTable* gMasterDictValues;
extern DictAttrTable* gImportDictAttrs;
extern DictValueTable* gImportDictValues;
extern DictAttrTable* gProductDictAttrs;
extern DictValueTable* gProductDictValues;

// Frees the tables *attrs and *values point at and sets both to NULL, then
// loads the dictionary fileName (NULL: the master dictionary) into them and
// sets gAttrNameWidth to the widest attribute name, measured in
// gAttrListFont on window's device context. 1 when loaded; 0 with both
// NULL otherwise, after the box "Failed to obtain dictionary definition
// from server" (no count in a reply, or a server that kept refusing) or
// "Not enough memory to read the values from the dictionary", owned by
// window; a failed exchange shows nothing.
int DictLoad(HWND window, const char* fileName, DictAttrTable** attrs, DictValueTable** values);

// Frees both tables and sets the pointers to NULL (a dictionary dropped).
void DictFreeTables(DictAttrTable** attrs, DictValueTable** values);

// 1 and a new double-NUL-terminated list of the dictionary files the
// server offers (the caller frees it with GlobalBlockFree) and their
// count; 0 with *list NULL when the request fails or the server refuses.
int DictListFiles(char** list, u32* count);
