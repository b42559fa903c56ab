// The texts and names of the in-memory stores (address pools, tunnels):
// stored names upper-cased and cut, text fields read into a caller's buffer
// and set from a caller's text with the store's "cut to fit" status, and the
// lookup of a name in a store's name set. Portable.
#pragma once
#include "model/orderedset.h"

// Copies at most maxLength characters of text into buffer (maxLength + 1
// bytes, the rest of it zeroed) and upper-cases the letters a-z; returns the
// length kept.
u32 StoreUpperName(char* buffer, const char* text, u32 maxLength);

// Copies the text of a field of fieldSize bytes (ended by its NUL or the
// field's last byte) into buffer, *length bytes in, and sets *length to the
// text's whole length, also when the copy is cut, so a caller sees how much
// room it needs. 200 when it did not fit (cut and terminated; nothing for a
// size of 0), else 0.
u16 StoreGetText(const char* field, u32 fieldSize, char* buffer, u16* length);

// Sets a field of fieldSize bytes to at most fieldSize - 1 characters of text
// and zeros behind them; 200 when text was longer.
u16 StoreSetText(char* field, u32 fieldSize, const char* text);

// The node of names holding exactly name (length characters), or NULL; the
// set is ordered by PoolCompareNames.
void* StoreFindName(OrderedSet* names, const char* name, u32 length);
