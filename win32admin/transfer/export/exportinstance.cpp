// The attribute instances of one exported property: the bounded walk over
// the stored value, the item each instance makes for the text form, and
// its attribute line (see exportengine.h).
#include <cstdio>
#include <cstring>

#include "export/exportengine.h"
#include "model/attrvalue.h"
#include "rif/rifbytes.h"
#include "rif/rifforms.h"
#include "shared/transferlog.h"

namespace {


// The item of one instance: name, header and up to 256 of its data bytes;
// number, type and value name from the master dictionary.
void MakeItem(const ExportJob* job, AttributeItem* item, const char* property, u16 w1,
              const AttrInstanceHeader& header, const u8* data, u32 dataBytes) {
    std::memset(item, 0, sizeof *item);
    std::strncpy(item->name, property, sizeof item->name - 1);
    item->dictFlags = w1;
    item->header = header;
    std::memcpy(item->data, data, dataBytes < sizeof item->data ? dataBytes : sizeof item->data);
    item->type = header.type;
    const i32 at = DictFindAttr(property, job->attrs);
    if (at < 0) return;
    const DictAttr& attr = job->attrs->entries[at];
    item->number = attr.number;
    item->type = attr.type;
    // A value name only where the reader takes one back: the number types.
    if (u16(attr.type) == header.type && attr.hasValues && RifTypeTakesNamedValue(header.type))
        DictGetValueName(property, RifNumberOf(data, header.length), item->valueName, job->values);
}

void WriteInstance(ExportJob* job, const char* className, const char* object, const char* property, u16 w1,
                   const AttrInstanceHeader& header, const u8* data, u32 dataBytes) {
    char head[kRifLineMax + 1];
    const int n = std::snprintf(head, sizeof head, "%s [[[%.4x %.4x %.4x]]]", property, unsigned(w1),
                                unsigned(header.flags), unsigned(header.type));
    if (n < 0 || u32(n) >= sizeof head) {
        ExportCheckWrite(kRifLineTooLong, className, object, property);
        return;
    }
    AttributeItem item;
    MakeItem(job, &item, property, w1, header, data, dataBytes);
    char text[kRifValueTextSize];
    const u16 status = RifFormatValue(&item, job->attrs, text, sizeof text)
                           ? RifWritePropertyLine(job->out, head, reinterpret_cast<const u8*>(text), dataBytes, 2, 1)
                           : RifWritePropertyLine(job->out, head, data, dataBytes, 2, 0);
    ExportCheckWrite(status, className, object, property);
}

}  // namespace

void ExportInstances(ExportJob* job, const char* className, const char* object, const char* property,
                     const u8* value, u32 received) {
    bool whole = received >= kAttrPropertyHeadSize;
    const u16 count = whole ? RifU16At(value) : 0;
    const u16 w1 = whole ? RifU16At(value + 2) : 0;
    u32 offset = kAttrPropertyHeadSize;
    for (u16 i = 0; whole && i < count; ++i) {
        if (received - offset < kAttrInstanceHeadSize) {
            whole = false;
            break;
        }
        const u8* p = value + offset;
        const AttrInstanceHeader header = {RifU16At(p), RifU16At(p + 2), RifU16At(p + 4)};
        const u32 dataBytes = header.length + (header.type == kRifMaskedType ? kRifSaltSize : 0u);
        if (received - offset - kAttrInstanceHeadSize < dataBytes) {
            whole = false;
            break;
        }
        WriteInstance(job, className, object, property, w1, header, p + kAttrInstanceHeadSize, dataBytes);
        offset += kAttrInstanceHeadSize + dataBytes;
    }
    if (whole) return;
    TransferLogPrintf(kTransferLogExport, 0,
                      "Error: Stored value ends inside an instance - Class = '%s' Object = '%s' Property = '%s'\n",
                      className, object, property);
    ++gExportErrorCount;
}
