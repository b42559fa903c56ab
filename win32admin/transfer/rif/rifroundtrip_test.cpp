// Writer to reader: each stored attribute instance written by the export's
// instance writer and read back by the reader gives the stored bytes again,
// but for the differences the file format has (a text gains its NUL and
// loses its padding).
#include <gtest/gtest.h>

#include <string>

#include "export/exportengine.h"
#include "shared/transferlog.h"
#include "testing/transfer_fixture.h"

namespace {

// One stored instance as a one-instance attribute property.
std::string Stored(u16 type, u16 flags, const std::string& data, u16 w1 = 0) {
    // The instance is five 16-bit words followed by the data: a count of 1, w1, type, length and
    // flags. Stored(1, 0x21, four bytes, 3) gives 01 00 03 00 01 00 04 00 21 00 and then the four
    // bytes, 14 in all.
    std::string v;
    // Low byte first, whatever the byte order of the host. Only the low 16 bits of x survive.
    auto u16le = [&v](u32 x) {
        v.push_back(char(x & 0xff));
        v.push_back(char(x >> 8));
    };
    u16le(1);
    u16le(w1);
    u16le(type);
    // For type 6 the length word leaves out four bytes of the data: 132 bytes are stored with a
    // length of 128. Such data must hold at least four bytes, or the subtraction wraps.
    u16le(u16(type == 6 ? data.size() - 4 : data.size()));
    u16le(flags);
    return v + data;
}

struct RoundTrip {
    const char* what;
    const char* name;
    std::string stored;
    std::string readBack;  // "" when it equals stored
    u16 errors;            // reader errors on the way back
};

class RoundTripTest : public ::testing::Test {
protected:
    ScratchDirectory dir{"rifroundtrip"};
    TestDictionary dict;
    void SetUp() override {
        // Only the value 2 gets a name here, so the case that stores 0x63 has to travel as a plain
        // number.
        dict.Attr("Service-Type", 6, 1).Value("Service-Type", "Framed-User", 2);
        dict.Attr("Framed-IP-Address", 8, 2);
        dict.Attr("Port-Limit", 62, 1);
        gExportErrorCount = 0;
        // A failed ASSERT in SetUp keeps the test body from running, so no trip starts unless both
        // logs are open.
        ASSERT_EQ(TransferLogOpen(kTransferLogExport, "x.rif"), 0);
        ASSERT_EQ(TransferLogOpen(kTransferLogImport, "x.rif"), 0);
    }
    void TearDown() override {
        TransferLogClose(kTransferLogExport);
        TransferLogClose(kTransferLogImport);
    }

    // The line written and the value read back from it.
    std::pair<std::string, std::string> Trip(const char* name, const std::string& stored) {
        // Runs one attribute through the writer into memory, puts the lines a reader needs above
        // it, and parses the result. The pair holds the writer's text without those added lines,
        // then the entry bytes that the reader built.
        MemoryOutput out;
        ExportJob job{};
        job.out = &out.out;
        job.attrs = dict.attrs;
        job.values = dict.values;
        ExportInstances(&job, "++a-Profile", "P", name, reinterpret_cast<const u8*>(stored.data()), u32(stored.size()));
        MemoryInput in;
        // The writer's output is only the attribute line, indented by four spaces. The format
        // line, the section and the profile name give it its parents, so that it arrives at level
        // 2.
        in.bytes = "Radius Import Export Version 1.0\r\nProfile\r\n  P\r\n" + out.bytes;
        RifReader reader{};
        reader.input = in.in;
        // The reader gets the value names but no attribute table, so the stored type has to come
        // from the bracketed words of the line.
        reader.values = dict.values;
        RifReaderRewind(&reader);
        // Nine characters, while a stored instance has at least its ten header bytes, so a trip
        // that yields no attribute line cannot pass for a match.
        std::string back = "<no line>";
        while (RifReadLine(&reader)) {
            RifUpdateLevel(&reader);
            RifParseLine(&reader, 0);
            // Levels 0 and 1 are the section and the profile. The entry is copied by its length
            // because it holds NUL bytes. If several level 2 lines came back, the last would be
            // kept.
            if (reader.level == 2)
                back.assign(reinterpret_cast<const char*>(reader.entry), reader.levels[2].valueLength);
        }
        return {out.bytes, back};
    }
};

TEST_F(RoundTripTest, EveryTypeComesBackAsStored) {
    std::string salt;
    // The bytes wrap at 256 but none repeats within the 132, so a shifted, swapped or lost byte
    // shows up. They include a NUL and values above 0x7f.
    for (int i = 0; i < 132; ++i) salt.push_back(char(i * 7));
    // Data with a NUL inside needs the explicit length, since a plain literal ends at its first
    // NUL. Where the result differs, the expected bytes also go through Stored, so the length word
    // changes with the text: "abc" goes out with 3 and comes back with 4.
    const RoundTrip cases[] = {
        {"text", "Filter-Id", Stored(0, 0x21, std::string("std.ppp\0", 8)), "", 0},
        {"empty text", "Filter-Id", Stored(0, 0x21, std::string("\0", 1)), "", 0},
        {"text without its NUL gains one", "Filter-Id", Stored(0, 0x21, "abc"), Stored(0, 0x21, std::string("abc\0", 4)), 0},
        {"padding is lost", "Filter-Id", Stored(16, 0x21, std::string("ab\0\0", 4)), Stored(16, 0x21, std::string("ab\0", 3)), 0},
        {"text holding CR LF", "Reply-Message", Stored(0, 0x21, std::string("Hi\r\nthere\0", 10)), "", 0},
        {"text with bytes after its NUL", "Reply-Message", Stored(0, 0x21, std::string("a\0b", 3)), "", 0},
        {"integer", "Session-Timeout", Stored(1, 0x21, std::string("\xdc\x05\0\0", 4), 3), "", 0},
        {"integer over 2^31", "Session-Timeout", Stored(1, 0x21, "\xfe\xff\xff\xff"), "", 0},
        {"one byte", "X", Stored(11, 0x21, "\x2a"), "", 0},
        {"two bytes", "X", Stored(12, 0x21, "\x34\x12"), "", 0},
        {"decimal 8", "X", Stored(14, 0x21, "\x07"), "", 0},
        {"decimal 16", "X", Stored(15, 0x21, "\x07\x01"), "", 0},
        {"hex 32", "X", Stored(13, 0x21, "\x01\x02\x03\x04"), "", 0},
        {"date", "X", Stored(19, 0x21, "\x80\x43\x6d\x38"), "", 0},
        {"address", "Framed-IP-Address", Stored(2, 0x21, std::string("\x05\0\0\x0a", 4)), "", 0},
        {"address 0.0.0.0", "Framed-IP-Address", Stored(2, 0x21, std::string(4, '\0')), "", 0},
        {"octets", "Class", Stored(10, 0x21, "\x01\x02\x03\x04\x05\x06\x07"), "", 0},
        {"empty octets", "Class", Stored(10, 0x21, ""), "", 0},
        {"no value", "Callback-Id", Stored(17, 0x29, ""), "", 0},
        {"address or pool: address", "Framed-IP-Address", Stored(18, 0x21, std::string("\0\0\0\0\x07\x01\0\x0a", 8)), "", 0},
        {"address or pool: pool", "Framed-IP-Address", Stored(18, 0x21, std::string("\x01\0\0\0DIALUP\0", 11)), "", 0},
        {"pool name with a LF", "Framed-IP-Address", Stored(18, 0x21, std::string("\x01\0\0\0A\nB\0", 8)), "", 0},
        {"pool name beginning with ^", "Framed-IP-Address", Stored(18, 0x21, std::string("\x01\0\0\0^10.0.0.5\0", 14)),
         "", 0},
        {"IPX or pool: network", "Framed-IPX-Network", Stored(20, 0x21, std::string("\0\0\0\0\xcd\xab\0\0", 8)), "", 0},
        {"IPX or pool: pool", "Framed-IPX-Network", Stored(20, 0x21, std::string("\x01\0\0\0NETS\0", 9)), "", 0},
        {"IPX pool name beginning with ^", "Framed-IPX-Network", Stored(20, 0x21, std::string("\x01\0\0\0^NETS\0", 10)),
         "", 0},
        {"Echo integer", "Session-Timeout", Stored(1, 0x29, std::string("\x10\0\0\0", 4)), "", 0},
        {"Echo address", "Framed-IP-Address", Stored(2, 0x29, "\x01\x02\x03\x04"), "", 0},
        {"Echo without data", "Filter-Id", Stored(0, 0x29, ""), "", 0},
        {"Echo octets", "Class", Stored(10, 0x29, "\xaa\xbb\xcc"), "", 0},
        {"Echo pool", "Framed-IP-Address", Stored(18, 0x29, std::string("\x01\0\0\0P\0", 6)), "", 0},
        {"named value", "Service-Type", Stored(1, 0x11, std::string("\x02\0\0\0", 4)), "", 0},
        {"number without a name", "Service-Type", Stored(1, 0x11, std::string("\x63\0\0\0", 4)), "", 0},
        {"stored type differs from the dictionary's", "Framed-IP-Address", Stored(1, 0x21, std::string("\x05\0\0\0", 4)),
         "", 0},
        {"PAP digest", "--Password", Stored(5, 0x11, std::string(16, '\x5a')), "", 0},
        {"masked password", "--Password", Stored(6, 0x11, salt), "", 0},
        {"flags without a list", "Port-Limit", Stored(1, 0x00, std::string("\x04\0\0\0", 4)), "", 0},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case so that an error is charged to the case that caused it. The export
        // count runs on from SetUp and is checked once after the loop.
        gImportErrorCount = 0;
        const auto [line, back] = Trip(c.name, c.stored);
        // An empty readBack stands for the stored bytes themselves. Hex keeps NULs and control
        // bytes readable in a failure message.
        EXPECT_EQ(HexOf(back), HexOf(c.readBack.empty() ? c.stored : c.readBack)) << line;
        EXPECT_EQ(gImportErrorCount, c.errors) << line;
    }
    EXPECT_EQ(gExportErrorCount, 0);
}

// Pins the exact text, because a round trip would still pass if writer and reader changed the
// format together.
TEST_F(RoundTripTest, LinesAsTheWriterWritesThem) {
    struct Case {
        const char* name;
        std::string stored;
        const char* line;
    };
    const Case cases[] = {
        {"Service-Type", Stored(1, 0x11, std::string("\x02\0\0\0", 4)),
         "    Service-Type [[[0000 0011 0001]]]=#Framed-User[[[00000002]]]\r\n"},
        {"Framed-IP-Address", Stored(18, 0x21, std::string("\0\0\0\0\x05\0\0\x0a", 8)),
         "    Framed-IP-Address [[[0000 0021 0012]]]=^10.0.0.5\r\n"},
        {"Class", Stored(10, 0x21, "\x01\x02\x03\x04\x05\x06", 0x3f), "    Class [[[003f 0021 000a]]]=01020304 0506\r\n"},
        {"Reply-Message", Stored(0, 0x21, std::string("a\r\n\0", 4)), "    Reply-Message [[[0000 0021 0000]]]^=610D0A00\r\n"},
        {"Framed-IP-Address", Stored(1, 0x21, std::string("\x05\0\0\0", 4)),
         "    Framed-IP-Address [[[0000 0021 0001]]]=5\r\n"},
        {"Session-Timeout", Stored(1, 0x29, std::string("\x10\0\0\0", 4)),
         "    Session-Timeout [[[0000 0029 0001]]]^=10000000\r\n"},
        {"Callback-Id", Stored(17, 0x21, ""), "    Callback-Id [[[0000 0021 0011]]]=\r\n"},
        {"Class", Stored(10, 0x21, ""), "    Class [[[0000 0021 000a]]]^=\r\n"},
        {"Framed-IP-Address", Stored(18, 0x21, std::string("\x01\0\0\0^P\0", 7)),
         "    Framed-IP-Address [[[0000 0021 0012]]]^=010000005E5000\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Trip(c.name, c.stored).first, c.line);
}

}  // namespace
