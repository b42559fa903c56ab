// One object of the export: its object line, its properties read one at
// a time into the run's buffer, a pool from the pool store (see
// exportengine.h).
#include <cstring>

#include "export/exportengine.h"
#include "rif/rifforms.h"
#include "shared/transferlog.h"

i32 gExportErrorCount;

namespace {

void CountError() { ++gExportErrorCount; }

bool IsPool(const char* className) {
    return std::strcmp(className, kRifIpPoolClass) == 0 || std::strcmp(className, kRifIpxPoolClass) == 0;
}

// One text property line: text form, or hex of bytes (length of them, its
// NUL included) when the text would not read back as stored, or when the
// name ends in "^", which would make "=" the hex form's "^=".
u16 WriteTextProperty(ExportJob* job, const char* property, const u8* bytes, u32 length) {
    const size_t nameLength = std::strlen(property);
    const bool caret = nameLength > 0 && property[nameLength - 1] == '^';
    const bool asText = !caret && !RifTextNeedsHex(bytes, length);
    return RifWritePropertyLine(job->out, property, bytes, length, 2, asText);
}

// No "=", CR, LF or Ctrl-Z and no leading blank: the reader would split the
// line elsewhere, break it in two, take the blank for indentation, or the
// import's text read of the file would end at the Ctrl-Z.
bool PlainName(const char* name) { return name[0] != ' ' && !std::strpbrk(name, "=\r\n\x1a"); }

}  // namespace

bool ExportNameReadsBack(const char* name) {
    return name[0] && PlainName(name) && 2 + std::strlen(name) <= kRifLineMax;
}

bool ExportPropertyNameReadsBack(const char* name, bool attributeLine) {
    if (!PlainName(name)) return false;
    return attributeLine ? !std::strchr(name, '[') : !std::strstr(name, "[[[");
}

u16 ExportCheckWrite(u16 status, const char* className, const char* object, const char* property) {
    switch (status) {
        case kRifValueTooLong:
            TransferLogPrintf(kTransferLogExport, 0,
                              "Error: Value over 256 bytes not exported - Class = '%s' Object = '%s' Property = '%s'\n",
                              className, object, property);
            CountError();
            break;
        case kRifLineTooLong:
            TransferLogPrintf(kTransferLogExport, 0,
                              "Error: Line over 611 characters not exported - Class = '%s' Object = '%s' Property = "
                              "'%s'\n",
                              className, object, property);
            CountError();
            break;
        default: break;
    }
    return status;
}

u16 ExportObject(ExportJob* job, const char* className, const char* object) {
    if (!ExportNameReadsBack(object)) {
        TransferLogPrintf(kTransferLogExport, 0, "Error: Object name cannot be exported - Class = '%s' Object = '%s'\n",
                          className, object);
        CountError();
        return kRifNameRefused;
    }
    if (u16 status = RifWriteLine(job->out, 1, object)) return status;
    if (IsPool(className)) return ExportPool(job, className, object);

    char* properties = nullptr;
    const u16 status = job->source->loadNames(job->source->context, className, object, &properties);
    if (status) {
        TransferLogPrintf(kTransferLogExport, 0, "DataBase Error: Unable to enumerate Class '%s' Object '%s'\n",
                          className, object);
        CountError();
        return status;
    }
    for (const char* p = properties; p && *p; p += std::strlen(p) + 1) ExportProperty(job, className, object, p);
    job->source->freeNames(job->source->context, properties);
    return 0;
}

u16 ExportProperty(ExportJob* job, const char* className, const char* object, const char* property) {
    u16 length = u16(kExportBufferSize - 1);
    const u16 status =
        job->source->getProperty(job->source->context, className, object, property, job->buffer, &length);
    if (status) {
        TransferLogPrintf(kTransferLogExport, 0,
                          "DataBase Error: Unable to retrieval of 'Property' in Class '%s' Object '%s' Property '%s'\n",
                          className, object, property);
        CountError();
        return status;
    }
    if (length == 0) return 0;
    if (length > kAttrPropertyMax) {
        TransferLogPrintf(kTransferLogExport, 0,
                          "Error: Property over 35840 bytes not exported - Class = '%s' Object = '%s' Property = '%s'\n",
                          className, object, property);
        CountError();
        return kRifValueTooLong;
    }
    const bool attributeLines = RifIsAttributeProperty(className, object, property) != 0;
    if (!ExportPropertyNameReadsBack(property, attributeLines)) {
        TransferLogPrintf(kTransferLogExport, 0,
                          "Error: Property name cannot be exported - Class = '%s' Object = '%s' Property = '%s'\n",
                          className, object, property);
        CountError();
        return kRifNameRefused;
    }
    job->buffer[length] = 0;
    if (attributeLines) {
        ExportInstances(job, className, object, property, job->buffer, length);
        return 0;
    }
    const u16 written = RifIsTextProperty(className, object, property)
                            ? WriteTextProperty(job, property, job->buffer, length)
                            : RifWritePropertyLine(job->out, property, job->buffer, length, 2, 0);
    ExportCheckWrite(written, className, object, property);
    return 0;
}

u16 ExportPool(ExportJob* job, const char* className, const char* pool) {
    if (!className || !pool || !className[0] || !pool[0]) {
        TransferLogPrintf(kTransferLogExport, 0, "Internal error during export of class\n");
        CountError();
        return 1;
    }
    ExportPoolData data{};
    data.ranges = job->buffer;
    data.rangesCapacity = kExportBufferSize;
    u16 failedStep = 0;
    const u16 status = job->source->readPool(job->source->context, className, pool, &data, &failedStep);
    if (status == 0 || failedStep == kExportPoolRanges) {
        data.description[sizeof data.description - 1] = '\0';
        const u32 length = u32(std::strlen(data.description)) + 1;
        ExportCheckWrite(
            WriteTextProperty(job, kRifPoolDescProperty, reinterpret_cast<const u8*>(data.description), length),
            className, pool, kRifPoolDescProperty);
    }
    if (status == 0) {
        const u32 bytes = data.rangeBytes < data.rangesCapacity ? data.rangeBytes : data.rangesCapacity;
        ExportCheckWrite(RifWritePropertyLine(job->out, kRifPoolRangesProperty, data.ranges, bytes, 2, 0),
                         className, pool, kRifPoolRangesProperty);
        return 0;
    }
    const char* format = "Unable to export Class '%s' Object '%s'\n";
    switch (failedStep) {
        case kExportPoolContext: format = "Memory error occurred during export of class '%s' object '%s'\n"; break;
        case kExportPoolDescription: format = "Unable to export an attributes for Class '%s' Object '%s'\n"; break;
        case kExportPoolRanges: format = "Unable to export pool ranges for Class '%s' Object '%s'\n"; break;
        default: break;
    }
    TransferLogPrintf(kTransferLogExport, 0, format, className, pool);
    CountError();
    return failedStep == kExportPoolContext ? 1 : status;
}
