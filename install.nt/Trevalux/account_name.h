// The service account's name as "radius.usr" holds it. Portable.
#pragma once
#include <string_view>

// The name: the first line of the file's text, without its line end and
// with blanks and tabs trimmed at both ends. A second line is no part of
// the name.
std::string_view AccountNameFromFileText(std::string_view fileText);
