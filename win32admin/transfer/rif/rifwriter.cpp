// Lines and property lines of the ".rif" writer (see rifwriter.h).
#include "rif/rifwriter.h"

#include <cstring>

#include "shared/transferlog.h"

namespace {

// Composes the lines of a ".rif" file and passes them to the caller's RifOutput. Everything goes
// through WriteBytes, the one place where a short write is logged and becomes kRifWriteFailed.
// RifWriteLine and RifWritePropertyLine check the length first, build the line on the stack and
// send it in one write, so a refused line leaves nothing behind. The functions that write pieces
// check no line length; a caller that joins pieces must keep the limit itself.
u16 WriteBytes(RifOutput* out, const void* bytes, u32 length) {
    if (length == 0) return 0;
    if (out->write(out->context, bytes, length) == length) return 0;
    TransferLogPrintf(kTransferLogExport, 0, "Error: Unable to write to file\n");
    return kRifWriteFailed;
}

const char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

u16 RifWriteText(RifOutput* out, const char* text) { return WriteBytes(out, text, u32(std::strlen(text))); }

u16 RifWriteLineEnd(RifOutput* out) { return WriteBytes(out, "\r\n", 2); }

u16 RifWriteIndent(RifOutput* out, u32 levels) {
    for (u32 i = 0; i < levels; ++i)
        if (u16 status = WriteBytes(out, "  ", 2)) return status;
    return 0;
}

u16 RifWriteLine(RifOutput* out, u32 levels, const char* text) {
    const size_t length = std::strlen(text);
    if (levels * 2 + length > kRifLineMax) return kRifLineTooLong;
    // Three more than the limit: CR, LF and a spare byte. No NUL is stored, since the write gets a
    // length.
    char line[kRifLineMax + 3];
    std::memset(line, ' ', levels * 2);
    std::memcpy(line + levels * 2, text, length);
    std::memcpy(line + levels * 2 + length, "\r\n", 2);
    return WriteBytes(out, line, u32(levels * 2 + length + 2));
}

u16 RifWritePropertyLine(RifOutput* out, const char* name, const u8* bytes, u32 length, u32 indent, int asText) {
    if (length > kRifValueMax) return kRifValueTooLong;
    const size_t nameLength = std::strlen(name);
    // Text is measured to its NUL, not by length; hex takes two characters a byte.
    const size_t valueChars = asText ? std::strlen(reinterpret_cast<const char*>(bytes)) : size_t(length) * 2;
    const size_t total = indent * 2 + nameLength + (asText ? 1 : 2) + valueChars;
    if (total > kRifLineMax) return kRifLineTooLong;
    char line[kRifLineMax + 3];
    size_t at = indent * 2;
    std::memset(line, ' ', at);
    std::memcpy(line + at, name, nameLength);
    at += nameLength;
    if (asText) {
        line[at++] = '=';
        std::memcpy(line + at, bytes, valueChars);
        at += valueChars;
    } else {
        line[at++] = '^';
        line[at++] = '=';
        for (u32 i = 0; i < length; ++i) {
            line[at++] = kHexDigits[bytes[i] >> 4];
            line[at++] = kHexDigits[bytes[i] & 0x0F];
        }
    }
    line[at++] = '\r';
    line[at++] = '\n';
    return WriteBytes(out, line, u32(at));
}
