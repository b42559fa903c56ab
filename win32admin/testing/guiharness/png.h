// Minimal PNG writer for test screenshots: 8-bit RGB, stored (uncompressed)
// deflate blocks. Portable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gui {

// rgb holds height rows of width * 3 bytes, top row first.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace gui
