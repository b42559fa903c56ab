// Tests' canned replies: a reply written out field by field (header words,
// fields, end tag), as the server would send it.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wire/msgcodec.h"

struct ReplyBytes {
    std::vector<uint8_t> bytes;
    explicit ReplyBytes(uint16_t status = 0) { Put16(status), Put16(0), Put16(0); }
    void Put16(uint16_t v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(v >> 8));
    }
    ReplyBytes& Field(uint16_t tag, const std::string& data) {
        Put16(tag);
        Put16(uint16_t(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    ReplyBytes& Text(uint16_t tag, const std::string& t) { return Field(tag, t + std::string(1, '\0')); }
    ReplyBytes& U16(uint16_t tag, uint16_t v) { return Field(tag, std::string{char(v), char(v >> 8)}); }
    ReplyBytes& U32(uint16_t tag, uint32_t v) {
        return Field(tag, std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)});
    }
    // The whole message, with its end tag.
    std::vector<uint8_t> End() const {
        std::vector<uint8_t> b = bytes;
        b.push_back(0), b.push_back(0);
        return b;
    }
};

// The canned reply in a reply buffer, header read (status may be NULL), as
// a request function has it after its transaction.
inline MsgBuffer InReplyBuffer(const ReplyBytes& reply, u16* status = nullptr) {
    static u8 buffer[kMsgBufferSize];
    std::vector<u8> b = reply.End();
    std::memcpy(buffer, b.data(), b.size());
    MsgBuffer m;
    MsgInitReply(&m, buffer, kMsgBufferSize, nullptr);
    m.limit = u16(b.size());
    MsgReadHeader(&m, status, nullptr, nullptr);
    return m;
}
