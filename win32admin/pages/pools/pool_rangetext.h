// The text of one address range in a pool page's range list, and its
// reading back when the range is deleted. Portable.
//   IP:  "10.0.0.1 (16)"   the first address as a dotted quad, high byte first
//   IPX: "0x0000ABCD (16)" the network number in eight hexadecimal digits
#pragma once
#include "model/poolrange.h"

// Room for the longest text: "0x" or a quad, a blank, "(4294967295)".
constexpr u32 kPoolRangeTextSize = 64;

// Writes the range's text, cut to fit size bytes (always terminated);
// returns its length.
u32 PoolFormatRangeText(const PoolRange& range, bool ipx, char* text, u32 size);

// Splits a range text into its address and count, reading at most 31
// characters of address. *range gets the count and the first address, which
// is 0 when the address part does not parse. 0 when the text does not have
// the form at all (*range untouched), else 1.
int PoolParseRangeText(const char* text, bool ipx, PoolRange* range);

