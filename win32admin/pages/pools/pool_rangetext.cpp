// Range texts of the pool pages (see pool_rangetext.h).
#include "pools/pool_rangetext.h"

#include <cstdio>

#include "base/convert.h"
#include "model/attrvalue.h"

// Both directions share one text form, "address (count)", so a change to the prefix or the
// brackets here must be made in the parser's patterns too.
u32 PoolFormatRangeText(const PoolRange& range, bool ipx, char* text, u32 size) {
    if (size == 0) return 0;
    char address[32];
    if (ipx)
        FormatHex32(range.first, address, sizeof address);
    else
        FormatDottedQuad(range.first, address, sizeof address);
    const int n = std::snprintf(text, size, "%s (%lu)", address, static_cast<unsigned long>(range.count));
    if (n < 0) {
        text[0] = '\0';
        return 0;
    }
    // snprintf reports the uncut length, so 13 characters sent to 6 bytes return 5.
    return static_cast<u32>(n) < size ? static_cast<u32>(n) : size - 1;
}

int PoolParseRangeText(const char* text, bool ipx, PoolRange* range) {
    char address[32] = "";
    unsigned count = 0;
    if (std::sscanf(text, ipx ? "0x%31s (%u)" : "%31s (%u)", address, &count) != 2) return 0;
    u32 first = 0;
    // The parsers signal oppositely: zero is success for the hexadecimal one, failure for the
    // quad.
    if (ipx ? AttrParseHexNumber(&first, address) != 0 : ParseDottedQuad(address, &first) == 0) first = 0;
    range->first = first;
    range->count = count;
    return 1;
}
