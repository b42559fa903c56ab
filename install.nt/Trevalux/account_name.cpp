// The service account's name as "radius.usr" holds it.
#include "account_name.h"

namespace {

// Cuts a file's text down to one name by narrowing a view, so the result points into the caller's
// text and must not outlive it; text of blanks alone gives an empty name.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view AccountNameFromFileText(std::string_view fileText) {
    if (fileText.starts_with(kUtf8ByteOrderMark)) fileText.remove_prefix(kUtf8ByteOrderMark.size());
    std::string_view name = fileText.substr(0, fileText.find_first_of("\r\n"));
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    return name;
}
