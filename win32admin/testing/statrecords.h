// Test helper: statistics records as the server packs them, 6 bytes each
// {u16 id, u32 value}, low byte first.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace stattest {

inline std::vector<uint8_t> Records(std::initializer_list<std::pair<uint16_t, uint32_t>> counters) {
    std::vector<uint8_t> bytes;
    for (auto [id, value] : counters) {
        const uint8_t r[6] = {uint8_t(id),         uint8_t(id >> 8),     uint8_t(value),
                              uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        bytes.insert(bytes.end(), r, r + 6);
    }
    return bytes;
}

}  // namespace stattest
