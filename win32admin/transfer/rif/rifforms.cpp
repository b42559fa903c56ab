// The ".rif" file's fixed tables (see rifforms.h).
#include "rif/rifforms.h"

#include <cstring>

#include "base/textcase.h"
#include "model/attrvalue.h"
#include "model/typedlist.h"

namespace {

bool Same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

bool IsPoolClass(const char* className) { return Same(className, kRifIpPoolClass) || Same(className, kRifIpxPoolClass); }

}  // namespace

const AccessType AccessTypeTable[2] = {{"User", 0}, {"Group", 1}};

const char* RifClassHeaderName(const char* className) {
    if (className[0] == '+' && className[1] == '+' && std::strlen(className) >= 4) return className + 4;
    return className;
}

bool RifIsUserClass(const char* className) {
    for (const TypedNameLetter* row = TypedNameUserLetters; row->className; ++row)
        if (Same(row->className, className)) return true;
    return false;
}

int RifIsTextProperty(const char* className, const char*, const char* property) {
    if (Same(className, kRifMessagesClass)) return 1;
    if (Same(className, kRifClientClass)) return Same(property, "Product");
    if (IsPoolClass(className)) return Same(property, kRifPoolDescProperty);
    return 0;
}

int RifIsAttributeProperty(const char* className, const char*, const char* property) {
    if (Same(className, kRifProfileClass)) return 1;
    if (Same(className, kRifTunnelClass))
        return !Same(property, "--Tunnel-Description") && !Same(property, "--Tunnel-Usage-Limit") &&
               !Same(property, "--Tunnel-DNIS-List");
    if (RifIsUserClass(className)) return !Same(property, "--User-Usage-Limit");
    return 0;
}

bool RifTypeTakesNamedValue(u32 type) {
    return type == kAttrInteger || (type >= kAttrHex8 && type <= kAttrDecimal16);
}

u16 RifAccessTypeCode(const char* name) {
    for (const AccessType& type : AccessTypeTable)
        if (TextCompareNoCase(type.name, name) == 0) return type.code;
    return 0xFFFF;
}

bool RifLetterMatchesClass(const char* className, char letter) {
    return letter != 0 && TypedNameFindLetter(className) == letter;
}
