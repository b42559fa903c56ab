// The stand-in server's request parser and reply writer (see wire.h).
#include "wire.h"

namespace radsrv {

namespace {

// Turns request bytes into a WireRequest and builds reply bytes, with every number little-endian
// whatever the host's byte order. Both directions use three 16-bit header words, then fields of
// tag, length and data, then a zero tag. ReplyWriter gathers fields in a body and puts the header
// in front only in Finish, so the status may still change after fields were added.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t(v >> 8));
}

}  // namespace

// Data that is too short reads as 0, the same as a stored 0; bytes beyond the second are ignored.
uint16_t WireField::AsU16() const { return data.size() >= 2 ? Le16(data.data()) : 0; }

uint32_t WireField::AsU32() const {
    return data.size() >= 4 ? uint32_t(Le16(data.data())) | (uint32_t(Le16(data.data() + 2)) << 16) : 0;
}

std::string WireField::AsText() const {
    size_t n = 0;
    while (n < data.size() && data[n] != 0) ++n;
    return std::string(data.begin(), data.begin() + n);
}

// The pointer leads into fields and holds only while that vector is unchanged; callers must expect
// NULL for an absent tag.
const WireField* WireRequest::Find(uint16_t tag) const {
    for (const WireField& f : fields)
        if (f.tag == tag) return &f;
    return nullptr;
}

WireRequest ParseRequest(const uint8_t* bytes, size_t length) {
    WireRequest r;
    // Every early return leaves wellFormed false, and fields read before the fault stay in the
    // result.
    if (length < 6) return r;
    r.reserved = Le16(bytes);
    r.service = Le16(bytes + 2);
    r.operation = Le16(bytes + 4);
    size_t p = 6;
    while (p + 2 <= length) {
        uint16_t tag = Le16(bytes + p);
        p += 2;
        if (tag == 0) {
            // One byte after the end tag is enough to refuse: with the tag at offset 6 of 9 bytes,
            // p is 8 and not 9.
            r.wellFormed = (p == length);
            return r;
        }
        if (p + 2 > length) return r;
        uint16_t n = Le16(bytes + p);
        p += 2;
        if (p + n > length) return r;
        r.fields.push_back({tag, std::vector<uint8_t>(bytes + p, bytes + p + n)});
        p += n;
    }
    return r;
}

void ReplyWriter::Bytes(uint16_t tag, const void* data, size_t length) {
    Append16(m_body, tag);
    Append16(m_body, uint16_t(length));
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_body.insert(m_body.end(), p, p + length);
}

// The extra byte is the NUL that c_str() guarantees, so "x" is sent with length 2.
void ReplyWriter::Text(uint16_t tag, const std::string& text) { Bytes(tag, text.c_str(), text.size() + 1); }

void ReplyWriter::U16(uint16_t tag, uint16_t value) {
    uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    Bytes(tag, b, 2);
}

void ReplyWriter::U32(uint16_t tag, uint32_t value) {
    uint8_t b[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    Bytes(tag, b, 4);
}

void ReplyWriter::Byte(uint16_t tag, uint8_t value) { Bytes(tag, &value, 1); }

std::vector<uint8_t> ReplyWriter::Finish(bool withEndTag) const {
    std::vector<uint8_t> out;
    Append16(out, m_status);
    Append16(out, 0);
    Append16(out, 0);
    out.insert(out.end(), m_body.begin(), m_body.end());
    if (withEndTag) Append16(out, 0);
    return out;
}

}  // namespace radsrv
