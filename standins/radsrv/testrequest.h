// Test helper: requests built field by field, as the stand-in's service
// answers receive them. Shared by the stand-in's tests.
#pragma once
#include <string>
#include <vector>

#include "wire.h"

namespace radsrv::testing {

inline WireField T(uint16_t tag, const std::string& text) {
    WireField f{tag, std::vector<uint8_t>(text.begin(), text.end())};
    f.data.push_back(0);
    return f;
}
inline WireField B(uint16_t tag, const std::string& bytes) {
    return {tag, std::vector<uint8_t>(bytes.begin(), bytes.end())};
}
inline WireField U16(uint16_t tag, uint16_t v) { return {tag, {uint8_t(v), uint8_t(v >> 8)}}; }
inline WireField U32(uint16_t tag, uint32_t v) {
    return {tag, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}};
}

inline WireRequest Req(uint16_t service, uint16_t op, std::vector<WireField> fields, uint32_t connection = 1) {
    WireRequest r;
    r.service = service;
    r.operation = op;
    r.fields = std::move(fields);
    r.wellFormed = true;
    r.connection = connection;
    return r;
}

}  // namespace radsrv::testing
