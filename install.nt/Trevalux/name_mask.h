// Whether a file's own long name matches a deletion mask such as "*.dat".
// The system's file search also matches a mask against a file's short
// (8.3) name, so "notes.data" is found by "*.dat"; this check tells the
// two apart. Names are wide text, as the system keeps them. Portable.
#pragma once
#include <string_view>

// True when name matches mask: "*" stands for any run of characters (none
// too), "?" for exactly one, every other character for itself without
// regard to case (ASCII letters).
bool NameMatchesMask(std::wstring_view name, std::wstring_view mask);
