// The service account's name as "radius.usr" holds it. Portable.
#pragma once
#include <string_view>

// The name without its line end and trailing blanks: the file's text ends
// with a line end, which is no part of the account's name.
std::string_view TrimAccountName(std::string_view fileText);
