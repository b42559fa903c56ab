// The report's paragraph layer: escaping, and one writer that copies a
// ready RTF piece unchanged or makes a formatted paragraph of plain text,
// stating RTF formatting only when it changes. Portable: the RTF fragments
// come through a text lookup (the string table in the program) and the
// bytes go to a sink (the report file in the program).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "base/types.h"

// ReportStyle bits.
constexpr i32 kReportBold = 1;
constexpr i32 kReportUnderline = 2;
constexpr i32 kReportItalic = 4;
constexpr i32 kReportCentred = 8;

// The text of a string id ("" when it has none).
using ReportTextLookup = const char* (*)(u16 id);

// Where the pieces go. write returns false when not all bytes were
// written; the sink shows its own message then.
struct ReportSink {
    void* context;
    bool (*write)(void* context, const char* data, size_t length);
};

// One report being written: the formatting of the last formatted
// paragraph, whether the last piece was raw, the texts and the sink.
struct ReportWriter {
    i32 lastSize;
    i32 lastStyle;
    bool lastRaw;
    ReportTextLookup text;
    ReportSink sink;
};

// The start of every report: size 12, style 0, not raw.
void ReportWriterReset(ReportWriter* writer);

// The text with a backslash put before every backslash, '{' and '}'. The
// result grows as needed, so nothing is ever cut.
std::string ReportEscapeText(std::string_view text);

// The bytes of one piece, and the writer's state as after writing it.
// Size 0 with style 0 is a raw piece (the text unchanged); anything else a
// formatted paragraph of the escaped text. False, with nothing changed,
// for a NULL or empty text.
bool ReportBuildPiece(ReportWriter* writer, const char* text, i32 size, i32 style, std::string* piece);

// Builds one piece and hands it to the sink in one write. 1 when written;
// 0 for a missing writer or sink, a NULL or empty text (nothing written)
// or a sink that failed.
int ReportWriteParagraph(ReportWriter* writer, const char* text, i32 size, i32 style);
