// The service account's name as "radius.usr" holds it. Portable.
#pragma once
#include <string_view>

// The mark an editor may write at the start of a UTF-8 text file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The name: the first line of the file's text, without its line end and
// with blanks and tabs trimmed at both ends. A leading UTF-8 byte-order
// mark and a second line are no part of the name.
std::string_view AccountNameFromFileText(std::string_view fileText);
