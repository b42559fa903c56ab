// The ".rif" writer: lines, indentation, property lines in text or hex form
// and the text form of an attribute instance. Portable: the bytes go to a
// RifOutput the caller gives (a file in the program, memory in tests).
//
// A line is at most 611 characters without its CR LF, so the reader gets
// every line whole; the writer refuses longer lines and values over 256
// bytes instead of writing a line that would not read back as written.
#pragma once
#include "base/types.h"
#include "model/attritem.h"
#include "model/dict.h"

// Where the writer's bytes go: write returns the bytes it took, fewer than
// length for a failed write.
struct RifOutput {
    void* context;
    u32 (*write)(void* context, const void* bytes, u32 length);
};

// Statuses of the writer.
constexpr u16 kRifWriteFailed = 110;  // a short write, logged in export.log
constexpr u16 kRifValueTooLong = 220;  // a value over 256 bytes: nothing written
constexpr u16 kRifLineTooLong = 221;   // a line over 611 characters: nothing written
constexpr u16 kRifNameRefused = 222;   // a name that would not read back: nothing written

constexpr u32 kRifLineMax = 611;     // characters of a line, without its end
constexpr u32 kRifValueMax = 256;    // bytes of a value the file carries
constexpr u32 kRifValueTextSize = 759;  // RifFormatValue's text buffer

// Writes the bytes of text. A short write logs "Error: Unable to write to
// file\n" in export.log (counted) and returns 110; else 0.
u16 RifWriteText(RifOutput* out, const char* text);
u16 RifWriteLineEnd(RifOutput* out);                // CR LF
u16 RifWriteIndent(RifOutput* out, u32 levels);     // two blanks a level

// One whole line: levels times two blanks, text and CR LF, in one write.
// 221 without writing when it would pass 611 characters.
u16 RifWriteLine(RifOutput* out, u32 levels, const char* text);

// One property line at indent levels: name, then "=" and the text up to
// the first NUL of bytes (asText; bytes is NUL-terminated), or "^=" and
// "%02X" of the length bytes. 220 without writing when length is over 256,
// 221 when the line would pass 611 characters; 110 for a failed write.
u16 RifWritePropertyLine(RifOutput* out, const char* name, const u8* bytes, u32 length, u32 indent, int asText);

// True when a stored text cannot be written in text form without changing
// it: a CR or LF before its first NUL, or a byte other than NUL after it;
// or a Ctrl-Z (0x1A) before its NUL, where the import's read of the file
// as text would end.
bool RifTextNeedsHex(const u8* bytes, u32 length);

// The text form of an attribute instance (item built from the stored
// instance: header as stored, up to 256 data bytes). Fills size bytes of
// text with zeros, then: 0 (write the hex form) for an Echo instance, the
// types 3-9 and above 20, texts and pool names that RifTextNeedsHex
// refuses, pool names beginning with "^" and type 10 without data; 1 with
// "#" and the value name, followed by "[[[%8.8X]]]" of the number when
// attrs has the attribute with named values; otherwise 1 with the text by
// the stored type (never the dictionary's).
int RifFormatValue(const AttributeItem* item, const DictAttrTable* attrs, char* text, u32 size);
