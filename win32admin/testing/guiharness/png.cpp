// PNG writer: signature, IHDR, one IDAT of stored deflate blocks, IEND.
#include "png.h"

#include <cstdio>

namespace gui {
namespace {

// Builds a whole PNG in memory and then writes it to disk in one go. WritePng puts a filter byte
// before each pixel row, wraps the rows in a zlib stream of uncompressed blocks and hands that to
// PutChunk, which adds length, type and checksum. Crc32 fills its table on first use, taking a
// zero in entry 1 as the sign that it is still empty.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static std::uint32_t table[256];
    if (!table[1])
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((std::uint8_t)(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutU32(out, (std::uint32_t)data.size());
    // Taken after the length field, because the checksum covers type and data but not the length.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// rgb must hold at least width * height * 3 bytes; this is not checked. Returns false when the
// file cannot be opened, fully written or closed.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::vector<std::uint8_t> raw;  // filter byte 0 before each row
    raw.reserve((std::size_t)(width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + (std::size_t)y * width * 3,
                   rgb.begin() + (std::size_t)(y + 1) * width * 3);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Adler-32 over the uncompressed rows, which closes the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, so 100000 bytes become blocks of 65535 and 34465, the
    // second marked last. The pos == 0 test still yields one empty block when there are no rows.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
        std::size_t n = raw.size() - pos > 65535 ? 65535 : raw.size() - pos;
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back((std::uint8_t)(n & 0xFF));
        z.push_back((std::uint8_t)(n >> 8));
        z.push_back((std::uint8_t)(~n & 0xFF));
        z.push_back((std::uint8_t)((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (last) break;
    }
    PutU32(z, (b << 16) | a);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, (std::uint32_t)width);
    PutU32(header, (std::uint32_t)height);
    // Bit depth 8, colour type RGB, then default compression, filtering and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose comes first in the test so that the file is closed even after a short write.
    return std::fclose(file) == 0 && ok;
}

}  // namespace gui
