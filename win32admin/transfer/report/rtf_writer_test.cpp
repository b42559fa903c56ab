// The paragraph layer: escaping, the exact bytes of each piece after each
// previous state, and what a failing or missing sink gives.
#include "report/rtf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/report_sink.h"

namespace {

using MemorySink = ReportMemorySink;
ReportWriter WriterFor(MemorySink* sink) { return sink->Writer(); }

// In characters the input is a\b{c}d, seven of them, and three need a backslash, which makes ten.
TEST(RtfWriter, EscapesBackslashAndBraces) {
    EXPECT_EQ(ReportEscapeText("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(ReportEscapeText(""), "");
    EXPECT_EQ(ReportEscapeText("plain"), "plain");
}

TEST(RtfWriter, EscapedTextIsNeverCut) {
    // 1,024 backslashes, as a long reject message could hold.
    const std::string text(1024, '\\');
    // Every character doubles, well past the 1,032 bytes reserved at the start, so the result has
    // to grow.
    EXPECT_EQ(ReportEscapeText(text), std::string(2048, '\\'));
}

TEST(RtfWriter, ResetStartsAtTwelvePointsPlainNotRaw) {
    ReportWriter writer{};
    // None of these three values is what a reset gives, so a field it missed would show.
    writer.lastSize = 3;
    writer.lastStyle = 5;
    writer.lastRaw = true;
    ReportWriterReset(&writer);
    EXPECT_EQ(writer.lastSize, 12);
    EXPECT_EQ(writer.lastStyle, 0);
    EXPECT_FALSE(writer.lastRaw);
}

// One piece after a given previous state.
struct PieceCase {
    const char* name;
    // The state put into the writer before the piece; size and style below are those asked for.
    i32 lastSize, lastStyle;
    bool lastRaw;
    const char* text;
    i32 size, style;
    // Everything the sink holds after the one call.
    const char* expected;
};

// Styles are sums of the style bits: 11 is bold, underline and centred, 15 is all four. In the
// second case the change from 12/11 to 10/1 brings \plain, the centred bit in 11 brings \pard,
// then come \b and twice the size as \fs20.
const PieceCase kPieceCases[] = {
    {"same size and style: just the mark", 10, 0, false, "x", 10, 0, "\\par x"},
    {"bold after a centred heading", 12, 11, false, "text", 10, 1, "\\par \\plain\\f0\\pard\\b\\fs20 text"},
    {"centred title from the start", 12, 0, false, "T", 14, 11, "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs28 T"},
    {"same formatting after a raw piece", 10, 0, true, "x", 10, 0, "\\par \\plain\\f0\\fs20 x"},
    {"italic, not centred before", 10, 0, false, "i", 10, 4, "\\par \\plain\\f0\\i\\fs20 i"},
    {"every style bit", 10, 0, false, "a", 8, 15, "\\par \\plain\\f0\\pard\\qc\\b\\ul\\i\\fs16 a"},
    {"centred to centred with a new size", 12, 8, false, "c", 14, 8, "\\par \\plain\\f0\\pard\\qc\\fs28 c"},
    {"size change only", 12, 1, false, "s", 10, 1, "\\par \\plain\\f0\\b\\fs20 s"},
    {"text escaped", 10, 0, false, "{a\\b}", 10, 0, "\\par \\{a\\\\b\\}"},
    {"raw piece unchanged and unescaped", 10, 1, false, "\\page{", 0, 0, "\\page{"},
};

TEST(RtfWriter, PieceBytesByPreviousState) {
    for (const PieceCase& c : kPieceCases) {
        MemorySink sink;
        ReportWriter writer = WriterFor(&sink);
        // The state is set directly instead of by writing earlier pieces, so the sink holds only
        // the piece under test.
        writer.lastSize = c.lastSize;
        writer.lastStyle = c.lastStyle;
        writer.lastRaw = c.lastRaw;
        EXPECT_EQ(ReportWriteParagraph(&writer, c.text, c.size, c.style), 1) << c.name;
        EXPECT_EQ(sink.bytes, c.expected) << c.name;
        EXPECT_EQ(sink.writes, 1) << c.name << ": one write per piece";
    }
}

TEST(RtfWriter, StateFollowsEachPiece) {
    MemorySink sink;
    ReportWriter writer = WriterFor(&sink);
    ReportWriteParagraph(&writer, "t", 14, 11);
    EXPECT_EQ(writer.lastSize, 14);
    EXPECT_EQ(writer.lastStyle, 11);
    EXPECT_FALSE(writer.lastRaw);
    ReportWriteParagraph(&writer, "\\page", 0, 0);
    EXPECT_TRUE(writer.lastRaw);
    EXPECT_EQ(writer.lastSize, 14) << "a raw piece keeps the last formatting";
    ReportWriteParagraph(&writer, "a", 10, 0);
    ReportWriteParagraph(&writer, "b", 10, 0);
    // "a" gets \pard although a raw piece came between, because the style kept from "t" was
    // centred. "b" matches "a" and gets only the mark.
    EXPECT_EQ(sink.bytes, "\\par \\plain\\f0\\pard\\qc\\b\\ul\\fs28 t\\page\\par \\plain\\f0\\pard\\fs20 a\\par b");
}

TEST(RtfWriter, EmptyOrMissingTextWritesNothing) {
    MemorySink sink;
    ReportWriter writer = WriterFor(&sink);
    // Set so that a formatted piece made by mistake would show by clearing it.
    writer.lastRaw = true;
    EXPECT_EQ(ReportWriteParagraph(&writer, "", 10, 1), 0);
    // Size 0 with style 0 would be a raw piece, but the check for missing text comes first.
    EXPECT_EQ(ReportWriteParagraph(&writer, nullptr, 0, 0), 0);
    EXPECT_EQ(sink.writes, 0);
    EXPECT_TRUE(writer.lastRaw) << "state untouched";
    EXPECT_EQ(writer.lastStyle, 0);
}

TEST(RtfWriter, MissingWriterOrSinkGivesZero) {
    EXPECT_EQ(ReportWriteParagraph(nullptr, "x", 10, 0), 0);
    // All members are zero, so the sink has no write function. The lookup is filled in, which
    // leaves the sink as the one thing missing.
    ReportWriter writer{};
    writer.text = ReportTestText;
    EXPECT_EQ(ReportWriteParagraph(&writer, "x", 10, 0), 0);
}

TEST(RtfWriter, FailingSinkGivesZero) {
    MemorySink sink;
    // The very first write fails.
    sink.failFrom = 0;
    ReportWriter writer = WriterFor(&sink);
    EXPECT_EQ(ReportWriteParagraph(&writer, "x", 10, 0), 0);
    // The refused write is counted and not tried again.
    EXPECT_EQ(sink.writes, 1);
}

}  // namespace
