// The stand-in server's own reading of requests and writing of replies.
// Deliberately independent of the administration program's codec, so a
// fault in one cannot hide behind the same fault in the other. Portable.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace radsrv {

struct WireField {
    uint16_t tag;
    std::vector<uint8_t> data;

    uint16_t AsU16() const;
    uint32_t AsU32() const;
    // Text up to the first NUL (or the whole data when there is none).
    std::string AsText() const;
};

struct WireRequest {
    uint16_t reserved = 0;
    uint16_t service = 0;
    uint16_t operation = 0;
    std::vector<WireField> fields;
    bool wellFormed = false;  // header, whole fields and the end tag, nothing after
    uint32_t connection = 0;  // which pipe connection sent it (set by the server)

    const WireField* Find(uint16_t tag) const;  // first field with the tag
};

// Parses one request message as it arrives on the pipe.
WireRequest ParseRequest(const uint8_t* bytes, size_t length);

// Builds one reply: three header words, fields, end tag.
class ReplyWriter {
public:
    explicit ReplyWriter(uint16_t headerStatus = 0) : m_status(headerStatus) {}
    void SetHeaderStatus(uint16_t status) { m_status = status; }
    uint16_t HeaderStatus() const { return m_status; }

    void Bytes(uint16_t tag, const void* data, size_t length);
    void Text(uint16_t tag, const std::string& text);  // with its NUL
    void U16(uint16_t tag, uint16_t value);
    void U32(uint16_t tag, uint32_t value);
    void Byte(uint16_t tag, uint8_t value);

    // The whole message; withEndTag false leaves the end tag off.
    std::vector<uint8_t> Finish(bool withEndTag = true) const;

private:
    uint16_t m_status;
    std::vector<uint8_t> m_body;
};

}  // namespace radsrv
