// The service account's name as "radius.usr" holds it.
#include "account_name.h"

std::string_view TrimAccountName(std::string_view fileText) {
    while (!fileText.empty()) {
        char c = fileText.back();
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') break;
        fileText.remove_suffix(1);
    }
    return fileText;
}
