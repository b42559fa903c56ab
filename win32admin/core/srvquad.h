// The strict dotted-quad reading that the session list needs for a
// session's IP address.
#pragma once
#include "types.h"

// Returns 1 and the address in host order (first number in the high byte),
// or 0 with *address untouched when text is not a strict dotted quad: four
// decimal numbers of one to three digits, 0-255, joined by three dots; only
// the last number may be empty (a trailing dot reads as 0).
int SrvParseDottedQuad(const char* text, u32* address);
