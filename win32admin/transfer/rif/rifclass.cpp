// The class of a ".rif" class line (see rifreader.h): the fixed order of
// classes, the suffix match and what a match does to the object's name.
#include <cstring>

#include "base/textcase.h"
#include "model/typedlist.h"
#include "resource.h"
#include "rif/rifforms.h"
#include "rif/rifreader_internal.h"

namespace {

enum class Flag { None, Client, Messages, Policy, Access };

struct ClassRow {
    const char* className;
    u16 listId;  // 0: no selection list of its own
    u16 page;    // the selection page that holds the list
    bool upper;  // object names upper-cased
    char letter;
    Flag flag;
};

constexpr u32 kFixedRows = 9;
const ClassRow kFixed[kFixedRows] = {
    {.className = kRifClientClass, .listId = IDC_SEL_CLIENT_LIST, .page = 1, .upper = true, .letter = 0, .flag = Flag::Client},
    {.className = kRifProfileClass, .listId = IDC_SEL_PROFILE_LIST, .page = 3, .upper = true, .letter = 0, .flag = Flag::None},
    {.className = kRifProxyClass, .listId = IDC_SEL_PROXY_LIST, .page = 4, .upper = true, .letter = 0, .flag = Flag::None},
    {.className = kRifTunnelClass, .listId = IDC_SEL_TUNNEL_LIST, .page = 5, .upper = true, .letter = 0, .flag = Flag::None},
    {.className = kRifIpPoolClass, .listId = IDC_SEL_POOL_LIST, .page = 6, .upper = true, .letter = 'R', .flag = Flag::None},
    {.className = kRifIpxPoolClass, .listId = IDC_SEL_POOL_LIST, .page = 6, .upper = true, .letter = 'S', .flag = Flag::None},
    {.className = kRifMessagesClass, .listId = 0, .page = 0, .upper = false, .letter = 0, .flag = Flag::Messages},
    {.className = kRifPolicyClass, .listId = 0, .page = 0, .upper = false, .letter = 0, .flag = Flag::Policy},
    {.className = kRifAccessClass, .listId = 0, .page = 0, .upper = false, .letter = 0, .flag = Flag::Access},
};
constexpr u32 kUserRows = 13;

// Row i of the whole order: the fixed rows, then the user classes.
ClassRow RowAt(u32 i) {
    if (i < kFixedRows) return kFixed[i];
    const TypedNameLetter& user = TypedNameUserLetters[i - kFixedRows];
    return {.className = user.className, .listId = IDC_SEL_USER_LIST, .page = 2, .upper = true,
            .letter = user.letter, .flag = Flag::None};
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

int RifSuffixMatch(const char* text, const char* className) {
    const size_t a = std::strlen(text), b = std::strlen(className);
    if (a == 0 || b == 0) return 1;
    const size_t n = a < b ? a : b;
    const char* x = text + (a - n);
    const char* y = className + (b - n);
    for (size_t i = 0; i < n; ++i)
        if (Lower(x[i]) != Lower(y[i])) return 1;
    return 0;
}

int RifClassRow(const char* classText) {
    for (u32 i = 0; i < kFixedRows + kUserRows; ++i)
        if (RifSuffixMatch(classText, RowAt(i).className) == 0) return int(i);
    return -1;
}

u16 RifMatchClass(RifReader* reader, const char* classText, char* objectName, u32 objectSize, u16* page) {
    reader->className[0] = '\0';
    reader->isClient = false;
    reader->letter = 0;
    *page = 0;
    const int i = RifClassRow(classText);
    if (i < 0) {
        RifLogError("Error: Undefined Class ''%s'' at Line No. %lu \r\n", classText,
                    (unsigned long)reader->lineCounter);
        return 0;
    }
    const ClassRow row = RowAt(u32(i));
    std::strncpy(reader->className, row.className, kRifClassNameSize - 1);
    reader->className[kRifClassNameSize - 1] = '\0';
    switch (row.flag) {
        case Flag::Client: reader->isClient = true; break;
        case Flag::Messages: reader->isMessages = true; break;
        case Flag::Policy: reader->isPolicy = true; break;
        case Flag::Access: reader->isAccess = true; break;
        case Flag::None: break;
    }
    if (row.upper) TextUpperAscii(objectName);
    if (row.letter) {
        reader->letter = row.letter;
        const size_t n = std::strlen(objectName);
        if (n + 3 <= objectSize) {
            objectName[n] = '\t';
            objectName[n + 1] = row.letter;
            objectName[n + 2] = '\0';
        }
    }
    *page = row.page;
    return row.listId;
}
