// The list line of an attribute instance with the program's own strings.
#include "model/attrvalue.h"
#include "resource.h"
#include "ui/resstrings.h"

void AttrFormatItem(const AttributeItem* item, char* textOut, u32 size) {
    // Three of the loader's rotating buffers, all used before the next load.
    const AttrFixedTexts texts = {ResLoadString(IDS_NOT_APPLICABLE), ResLoadString(IDS_ATTR_ECHO),
                                  ResLoadString(IDS_ATTR_NOT_NAMED_VALUE)};
    AttrFormatItemWith(item, &texts, textOut, size);
}
