// Type specs of template parameters: /len.scale tag&.
#include "typespec.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "odbc.h"

namespace {
// How a tag sets the length.
enum class LengthRule { Zero, AsWritten, Required, Default256 };

struct TypeTag {
    const char* tag;
    int sqlType;
    LengthRule rule;
};

// Compared with case; the first match wins.
constexpr TypeTag kTypeTags[] = {
    {"n", SQL_INTEGER, LengthRule::Zero},
    {"n32", SQL_INTEGER, LengthRule::Zero},
    {"n8", SQL_TINYINT, LengthRule::Zero},
    {"n16", SQL_SMALLINT, LengthRule::Zero},
    {"n64", SQL_BIGINT, LengthRule::Zero},
    {"s", SQL_VARCHAR, LengthRule::AsWritten},
    {"", SQL_VARCHAR, LengthRule::AsWritten},
    {"fs", SQL_CHAR, LengthRule::Required},
    {"b", SQL_VARBINARY, LengthRule::Default256},
    {"fb", SQL_BINARY, LengthRule::Required},
    {"t", SQL_TYPE_TIMESTAMP, LengthRule::Zero},
};
}  // namespace

bool IsNameDelimiter(char c) {
    // strchr also finds the terminator of its list, so the zero character is excluded first;
    // callers test for the end of the text themselves.
    return c != 0 && strchr(" \t,;)/>]}", c) != nullptr;
}

// strtoul's reading of a decimal number; false when it does not fit an int.
static bool ReadNumber(const char* text, const char** end, int* value, bool* any) {
    char* stop = nullptr;
    unsigned long n = strtoul(text, &stop, 10);
    *any = stop != text;
    *end = stop;
    // An overflowing number comes back from strtoul as ULONG_MAX, so this one comparison also
    // refuses numbers too long for unsigned long.
    if (*any && n > static_cast<unsigned long>(INT_MAX))
        return false;
    *value = *any ? static_cast<int>(n) : 0;
    return true;
}

bool ParseTypeSpec(const char* text, const char** end, TypeSpec* spec) {
    *spec = TypeSpec{};
    const char* p = text;
    bool haveLength = false;
    int n = 0;
    if (!ReadNumber(p, &p, &n, &haveLength)) {
        *end = p;
        return false;
    }
    if (haveLength)
        spec->length = n;
    // A dot without digits after it gives scale 0. The length stays as read, or -1 if there was
    // none.
    if (*p == '.') {
        bool any = false;
        if (!ReadNumber(p + 1, &p, &n, &any)) {
            *end = p;
            return false;
        }
        spec->scale = n;
    }
    const char* tag = p;
    // For "10.2n&" the length is 10, the scale 2, the tag "n" and nullable 1; the rule of "n" then
    // sets the length back to 0.
    while (*p && !IsNameDelimiter(*p) && *p != '&')
        ++p;
    const size_t tagLength = static_cast<size_t>(p - tag);
    if (*p == '&') {
        spec->nullable = 1;
        ++p;
    }
    *end = p;

    for (const TypeTag& t : kTypeTags) {
        // The tag in the text has no terminator of its own, so the lengths are compared first;
        // this also keeps "n" from matching "n32".
        if (strlen(t.tag) != tagLength || strncmp(t.tag, tag, tagLength) != 0)
            continue;
        spec->sqlType = t.sqlType;
        switch (t.rule) {
        case LengthRule::Zero:
            spec->length = 0;
            break;
        case LengthRule::AsWritten:
            break;
        case LengthRule::Required:
            // By now *end is already set, so a caller can tell how far the spec reached even when
            // it is refused.
            if (!haveLength)
                return false;
            break;
        case LengthRule::Default256:
            // "/b" gives 256, while "/64b" keeps 64.
            if (!haveLength)
                spec->length = 256;
            break;
        }
        return true;
    }
    return false;
}
