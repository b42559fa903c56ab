// Comparing names without regard to the case of ASCII letters, as the
// program orders attribute names, texts and pool names, and links values
// to attributes. Bytes other than A-Z compare by their unsigned value.
#pragma once
#include "base/types.h"

// <0, 0 or >0 as a sorts before, equal to or after b ignoring case.
int TextCompareNoCase(const char* a, const char* b);

// The same over texts that end at their NUL or after their length bytes,
// whichever comes first.
int TextCompareNoCaseN(const char* a, u32 aLength, const char* b, u32 bLength);

// Upper-cases the letters a-z in place and changes no other byte: stored
// names are in the OEM code page, where bytes above 0x7F are not the ANSI
// letters that CharUpper knows. The one upper-casing of stored names.
void TextUpperAscii(char* text);
