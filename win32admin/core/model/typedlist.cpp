// Typed-name letters, captions and the item layout (see typedlist.h).
#include "model/typedlist.h"

#include <cstdio>

#include "base/textcase.h"
#include "resource.h"

// Turns class names into letters and letters into caption ids, and works out where the parts of
// one list item go. TypedListLayoutItem reads the trailing letter of the text, gets its caption id
// from TypedNameCaptionId and picks a column width by TypedNameIsPoolLetter. Nothing here draws or
// measures: the caller supplies the pixel widths and loads the caption string from the returned
// id. The tables are constant, so the functions share no changing state and can be called in any
// order.
const TypedNameLetter TypedNameUserLetters[14] = {
    {"++b-Native-User", 'E'},    {"++h-NT-Domain-User", 'K'}, {"++i-NT-Domain-Group", 'L'},
    {"++j-NT-Host-User", 'M'},   {"++k-NT-Host-Group", 'N'},  {"++m-SecurID", 'O'},
    {"++n-SecurID-Prefix", 'P'}, {"++o-SecurID-Suffix", 'Q'}, {"++q-Unix-User", 'T'},
    {"++r-Unix_Group", 'U'},     {"++s-TACACS+", 'V'},        {"++t-TACACS+-Prefix", 'W'},
    {"++u-TACACS+-Suffix", 'X'}, {nullptr, 0},
};

const TypedNameLetter TypedNamePoolLetters[3] = {
    {"IP-Addr-Pool", 'R'},
    {"IPX-Addr-Pool", 'S'},
    {nullptr, 0},
};

const TypedNameLetter* const TypedNameLetterTable[2] = {TypedNameUserLetters, TypedNamePoolLetters};

namespace {

struct Caption {
    char letter;
    u16 textId;
};

// A to D stand in no letter table; TypedListAddItem produces them from its types 0 to 3. F to J
// have no row, so TypedNameCaptionId falls through to its default for them.
const Caption kCaptions[] = {
    {'A', IDS_TYPED_USER},           {'B', IDS_TYPED_GROUP},          {'C', IDS_TYPED_USER},
    {'D', IDS_TYPED_GROUP},          {'E', IDS_TYPED_NATIVE},         {'K', IDS_TYPED_DOMAIN_USER},
    {'L', IDS_TYPED_DOMAIN_GROUP},   {'M', IDS_TYPED_HOST_USER},      {'N', IDS_TYPED_HOST_GROUP},
    {'O', IDS_TYPED_SECURID},        {'P', IDS_TYPED_SECURID_PREFIX}, {'Q', IDS_TYPED_SECURID_SUFFIX},
    {'R', IDS_TYPED_IP},             {'S', IDS_TYPED_IPX},            {'T', IDS_TYPED_UNIX_USER},
    {'U', IDS_TYPED_UNIX_GROUP},     {'V', IDS_TYPED_TACACS},         {'W', IDS_TYPED_TACACS_PREFIX},
    {'X', IDS_TYPED_TACACS_SUFFIX},
};

}  // namespace

char TypedNameFindLetter(const char* className) {
    if (!className) return 0;
    // Each inner walk stops at the row with the null class, so a table without that row would be
    // read past its end.
    for (const TypedNameLetter* table : TypedNameLetterTable)
        for (const TypedNameLetter* row = table; row->className; ++row)
            if (TextCompareNoCase(row->className, className) == 0) return row->letter;
    return 0;
}

u16 TypedNameCaptionId(char letter) {
    for (const Caption& c : kCaptions)
        if (c.letter == letter) return c.textId;
    return IDS_TYPED_GROUP;
}

bool TypedNameIsPoolLetter(char letter) { return letter == 'R' || letter == 'S'; }

void TypedNameFormatCaption(char* textOut, u32 size, const char* caption) {
    // With size 0 textOut is left alone, not even terminated; otherwise snprintf ends the text
    // within size bytes.
    if (size) std::snprintf(textOut, size, " (%s)", caption);
}

TypedItemLayout TypedListLayoutItem(const char* text, u32 length, i32 left, i32 right,
                                    const TypedColumnWidths& widths) {
    TypedItemLayout layout = {};
    // length is unsigned, so this test also keeps length - 2 below from wrapping, and text is not
    // read at all for an empty item.
    if (length < 2) return layout;
    layout.draw = true;
    layout.nameLeft = left > 2 ? left : 2;
    layout.nameLength = length;
    // "SMITH\tK" has length 7: text[5] is the TAB, so the name is 5 characters and the letter K. A
    // bare "\tK" gives an empty name that still has a caption.
    if (text[length - 2] != '\t') return layout;
    layout.hasCaption = true;
    layout.nameLength = length - 2;
    layout.letter = text[length - 1];
    layout.captionId = TypedNameCaptionId(layout.letter);
    // With right 300 and a pool width of 40 the column starts at 260. It is not held to left, so
    // in a narrow item it can start before the item does.
    layout.columnLeft = right - (TypedNameIsPoolLetter(layout.letter) ? widths.pool : widths.other);
    return layout;
}
