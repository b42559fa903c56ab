// The bytes an imported number is stored in by its attribute type: 1 for
// the 8-bit hex and decimal types, 2 for the 16-bit ones, else 4. Shared
// by the users-file items and the attribute lines of a RIF file.
#pragma once
#include "model/attrvalue.h"

inline u16 ImportNumberLength(u32 type) {
    switch (type) {
        case kAttrHex8:
        case kAttrDecimal8: return 1;
        case kAttrHex16:
        case kAttrDecimal16: return 2;
        default: return 4;
    }
}
