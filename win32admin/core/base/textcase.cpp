// Case-blind name comparison (see textcase.h).
#include "base/textcase.h"

namespace {

// Names are compared byte by byte after folding A-Z to lower case, with unsigned values.
unsigned Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

}  // namespace

int TextCompareNoCaseN(const char* a, u32 aLength, const char* b, u32 bLength) {
    for (u32 i = 0;; ++i) {
        // Past its length a text reads as 0, so a prefix sorts first: "ab" against "abc" compares
        // 0 with 'c' and gives -1.
        const unsigned p = i < aLength ? Fold(static_cast<unsigned char>(a[i])) : 0;
        const unsigned q = i < bLength ? Fold(static_cast<unsigned char>(b[i])) : 0;
        if (p != q) return p < q ? -1 : 1;
        if (p == 0) return 0;
    }
}

int TextCompareNoCase(const char* a, const char* b) { return TextCompareNoCaseN(a, 0xFFFFFFFFu, b, 0xFFFFFFFFu); }

void TextUpperAscii(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}
