// The report's paragraph layer (see rtf_writer.h).
#include "report/rtf_writer.h"

#include "report/report_format.h"
#include "resource.h"

// Leaves the text lookup and the sink alone. After it, a paragraph of size 12 and style 0 gets
// only the paragraph mark.
void ReportWriterReset(ReportWriter* writer) {
    writer->lastSize = 12;
    writer->lastStyle = 0;
    writer->lastRaw = false;
}

std::string ReportEscapeText(std::string_view text) {
    std::string out;
    // The 8 spare bytes only save a reallocation for texts with few escapes.
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

bool ReportBuildPiece(ReportWriter* writer, const char* text, i32 size, i32 style, std::string* piece) {
    if (!text || !*text) return false;
    piece->clear();
    // The last size and style stay on record, while the raw flag makes the next paragraph state
    // its formatting again.
    if (size == 0 && style == 0) {
        *piece = text;
        writer->lastRaw = true;
        return true;
    }
    *piece = writer->text(IDS_RTF_PAR);
    // A raw piece may hold formatting of its own, so the recorded state cannot be relied on after
    // one.
    if (writer->lastRaw || style != writer->lastStyle || size != writer->lastSize) {
        *piece += writer->text(IDS_RTF_PLAIN);
        // Read before lastStyle is overwritten: \plain resets the characters but not the
        // alignment, so leaving a centred paragraph needs \pard.
        const bool wasCentred = (writer->lastStyle & kReportCentred) != 0;
        writer->lastSize = size;
        writer->lastStyle = style;
        if (style & kReportCentred)
            *piece += writer->text(IDS_RTF_PARD_CENTRED);
        else if (wasCentred)
            *piece += writer->text(IDS_RTF_PARD);
        if (style & kReportBold) *piece += writer->text(IDS_RTF_BOLD);
        if (style & kReportUnderline) *piece += writer->text(IDS_RTF_UNDERLINE);
        if (style & kReportItalic) *piece += writer->text(IDS_RTF_ITALIC);
        *piece += ReportFormat(writer->text(IDS_RTF_FONT_SIZE), 2 * size);
    }
    *piece += ReportEscapeText(text);
    writer->lastRaw = false;
    return true;
}

int ReportWriteParagraph(ReportWriter* writer, const char* text, i32 size, i32 style) {
    if (!writer || !writer->sink.write) return 0;
    std::string piece;
    // The state has moved on before the sink is called, so a failed write does not bring it back.
    if (!ReportBuildPiece(writer, text, size, style, &piece)) return 0;
    return writer->sink.write(writer->sink.context, piece.data(), piece.size()) ? 1 : 0;
}
