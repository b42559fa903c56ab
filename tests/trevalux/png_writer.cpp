// A minimal PNG writer for screenshots: RGB rows in stored deflate blocks.
#include "png_writer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds a complete PNG in memory and writes it with one call. WritePngBgra turns the pixels into
// raw RGB rows, wraps them uncompressed in a zlib stream, and passes header, data and end mark to
// PutChunk, which adds length and checksum. Nothing is compressed, so the file is slightly larger
// than the raw rows.
std::uint32_t Crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    static std::uint32_t table[256];
    // Entry 1 is nonzero once the table is filled, so it doubles as the mark that it is built;
    // entry 0 stays 0 and could not serve.
    if (!table[1]) {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// PNG and the zlib trailer store numbers with the highest byte first: 258 becomes 0, 0, 1, 2.
void PutU32(std::string* out, std::uint32_t v) {
    out->push_back(static_cast<char>(v >> 24));
    out->push_back(static_cast<char>(v >> 16));
    out->push_back(static_cast<char>(v >> 8));
    out->push_back(static_cast<char>(v));
}

void PutChunk(std::string* out, const char* type, const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data, while the length written before them counts the
    // data alone.
    std::string body = std::string(type, 4) + data;
    out->append(body);
    PutU32(out, Crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

}  // namespace

bool WritePngBgra(const char* path, const unsigned char* pixels, int width, int height) {
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const unsigned char* row = pixels + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            raw.push_back(row[4 * x + 2]);
            raw.push_back(row[4 * x + 1]);
            raw.push_back(row[4 * x + 0]);
        }
    }
    std::string zlib("\x78\x01", 2);
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t offset = 0;
    do {
        // A stored block holds its length in 16 bits. An image of 100 by 300 has 300 * 301 = 90300
        // raw bytes and becomes blocks of 65535 and 24765.
        std::size_t n = raw.size() - offset < 65535 ? raw.size() - offset : 65535;
        bool last = offset + n == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<char>(n & 0xFF));
        zlib.push_back(static_cast<char>(n >> 8));
        // The format wants the length repeated with its bits inverted, which lets a reader check
        // it.
        zlib.push_back(static_cast<char>(~n & 0xFF));
        zlib.push_back(static_cast<char>((~n >> 8) & 0xFF));
        zlib.append(reinterpret_cast<const char*>(raw.data()) + offset, n);
        offset += n;
    } while (offset < raw.size());
    // The checksum is taken over the raw rows, without the block headers, and must follow the last
    // block.
    PutU32(&zlib, (b << 16) | a);

    std::string header;
    PutU32(&header, static_cast<std::uint32_t>(width));
    PutU32(&header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(&png, "IHDR", header);
    PutChunk(&png, "IDAT", zlib);
    PutChunk(&png, "IEND", "");
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Buffered bytes may not be written until the file is closed, so a failing fclose counts as a
    // failure too. It runs even after a short write.
    return std::fclose(file) == 0 && ok;
}
