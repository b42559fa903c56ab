// Request bytes and reply walks of the message codec.
#include "wire/msgcodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the message codec purely in memory, without a pipe. Request starts a message in its
// constructor, the tests append fields and call MsgEnd, and Wire then cuts out the bytes that
// would be sent, leaving off the 4-byte length word in front. Walk plays the receiving side: it
// loads hand-written reply bytes, sets limit itself and collects the fields.
std::vector<u8> Wire(const MsgBuffer& m) {
    u32 n = MsgRequestLength(&m);
    return std::vector<u8>(m.data + 4, m.data + 4 + n);
}

struct Request {
    u8 buf[kMsgBufferSize];
    MsgBuffer msg;
    Request(u16 service, u16 op, u16 capacity = kMsgBufferSize) {
        // The fill makes untouched bytes recognisable: after a refused append, offset 10, where
        // the first field would start, must still hold 0xEE.
        std::memset(buf, 0xEE, sizeof buf);
        MsgInitRequest(&msg, buf, capacity, nullptr);
        MsgBegin(&msg, 0, service, op);
    }
};

TEST(MsgCodec, KeepAliveIsEightBytesWithLengthWord) {
    Request r(9, 1);
    MsgEnd(&r.msg);
    // The length word and header take 10 bytes and the end tag 2, so the position is 12; minus the
    // 4 bytes of the length word that gives 8.
    EXPECT_EQ(MsgRequestLength(&r.msg), 8u);
    EXPECT_EQ(Wire(r.msg), (std::vector<u8>{0, 0, 9, 0, 1, 0, 0, 0}));
}

TEST(MsgCodec, FieldsAreTaggedLittleEndian) {
    Request r(1, 4);
    MsgAddString(&r.msg, 2, "Client");
    MsgAddString(&r.msg, 3, nullptr);  // NULL text: no field at all
    MsgAddString(&r.msg, 4, "");       // empty text: length 1, one NUL
    MsgAddU16(&r.msg, 5, 0x1234);
    MsgAddU32(&r.msg, 6, 0xA1B2C3D4);
    MsgAddByte(&r.msg, 7, 0x7F);
    MsgAddBytes(&r.msg, 8, nullptr, 3);  // NULL data: nothing
    MsgEnd(&r.msg);
    std::vector<u8> expect = {0, 0, 1, 0, 4, 0,                                  // header
                              2, 0, 7, 0, 'C', 'l', 'i', 'e', 'n', 't', 0,       // text
                              4, 0, 1, 0, 0,                                     // empty text
                              5, 0, 2, 0, 0x34, 0x12,                            // u16
                              6, 0, 4, 0, 0xD4, 0xC3, 0xB2, 0xA1,                // u32
                              7, 0, 1, 0, 0x7F,                                  // byte
                              0, 0};                                             // end tag
    EXPECT_EQ(Wire(r.msg), expect);
    EXPECT_FALSE(r.msg.overflow);
}

TEST(MsgCodec, BuilderRefusesWhatDoesNotFit) {
    // 10 header bytes + field of 4 + 20 + end tag 2 = 36 fits exactly.
    Request exact(1, 5, 36);
    static const u8 block[64] = {};
    MsgAddBytes(&exact.msg, 9, block, 20);
    MsgEnd(&exact.msg);
    EXPECT_FALSE(exact.msg.overflow);
    EXPECT_EQ(MsgRequestLength(&exact.msg), 32u);

    Request over(1, 5, 36);
    // One byte more than the exact fit: 10 + 4 + 21 + 2 = 37 passes the capacity of 36.
    MsgAddBytes(&over.msg, 9, block, 21);
    EXPECT_TRUE(over.msg.overflow);
    EXPECT_EQ(over.buf[10], 0xEE) << "nothing written past the header";
    // On its own this field would fit (10 + 4 + 2 + 2 = 18), so the check after MsgEnd shows that
    // nothing clears overflow once it is set.
    MsgAddU16(&over.msg, 2, 1);  // later small fields stay refused
    MsgEnd(&over.msg);
    EXPECT_TRUE(over.msg.overflow);

    // The largest attribute value a caller sends (35,840 bytes) fits.
    static u8 big[35840];
    Request full(1, 5);
    MsgAddString(&full.msg, 2, "++p-Tunnel");
    // The total is 10 + (4 + 11) + (4 + 35840) + 2 = 35871 bytes, below the 36864 of the buffer.
    MsgAddBytes(&full.msg, 5, big, sizeof big);
    MsgEnd(&full.msg);
    EXPECT_FALSE(full.msg.overflow);
}

struct Field {
    u16 tag;
    std::vector<u8> data;
};

struct WalkResult {
    u16 status;
    std::vector<Field> fields;
};

// Walks a reply the way a request function does: tag 1 replaces the status.
WalkResult Walk(const std::vector<u8>& bytes, u16 received, u16 capacity = kMsgBufferSize) {
    static u8 buf[kMsgBufferSize];
    // The buffer is static, so without clearing it a walk could see bytes of the previous case.
    std::memset(buf, 0, sizeof buf);
    std::memcpy(buf, bytes.data(), bytes.size());
    MsgBuffer m;
    MsgInitReply(&m, buf, capacity, nullptr);
    // The limit is given apart from the byte count, so a case can place bytes in the buffer that
    // count as not received.
    m.limit = received;
    WalkResult r{};
    MsgReadHeader(&m, &r.status, nullptr, nullptr);
    for (;;) {
        u16 tag = 0, len = 0;
        const u8* data = nullptr;
        MsgNextField(&m, &tag, &data, &len);
        if (tag == 0) break;
        // MsgGetU16 reads two bytes, so a tag 1 in the test data must carry at least that many.
        if (tag == 1)
            r.status = MsgGetU16(data);
        else
            r.fields.push_back({tag, std::vector<u8>(data, data + len)});
    }
    return r;
}

TEST(MsgCodec, ReplyWalkTable) {
    struct Case {
        const char* name;
        std::vector<u8> bytes;
        int received;  // -1: all bytes of the case
        u16 status;
        // Counts the fields other than tag 1, which Walk folds into the status instead of
        // collecting.
        size_t fieldCount;
    };
    const Case cases[] = {
        {"header only", {0x07, 0, 0, 0, 0, 0, 0, 0}, -1, 7, 0},
        {"tag 1 overrides the header", {0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0x6B, 0, 0, 0}, -1, 0x6B, 0},
        {"last tag 1 wins",
         {5, 0, 0, 0, 0, 0, 1, 0, 2, 0, 9, 0, 3, 0, 1, 0, 0xAA, 1, 0, 2, 0, 0, 0, 0, 0},
         -1, 0, 1},
        {"unknown tags are handed on", {0, 0, 0, 0, 0, 0, 40, 0, 3, 0, 1, 2, 3, 0, 0}, -1, 0, 1},
        {"field crossing the received bytes ends the walk",
         {0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 0x41, 4, 0, 10, 0, 1, 2}, -1, 0, 1},
        {"length word cut off", {0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 0x41, 4, 0, 10}, -1, 0, 1},
        // Stale bytes of a longer earlier reply stand behind a reply that
        // lacks its end tag: a stale tag 1 must not turn failure into success.
        {"stale bytes behind a short reply are not read",
         {0x68, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0}, 6, 0x68, 0},
    };
    // In the crossing case 17 bytes are received: the first field ends at offset 11, the data of
    // the second starts at 15 and would run to 25, so one field is counted.
    for (const Case& c : cases) {
        u16 received = c.received < 0 ? u16(c.bytes.size()) : u16(c.received);
        WalkResult r = Walk(c.bytes, received);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.fields.size(), c.fieldCount) << c.name;
    }
}

TEST(MsgCodec, FieldPastCapacityEndsWalkEvenWhenAllReceived) {
    // The field would end at 10 + 65535 = 65545, which wraps to 9 in 16 bits, so a bound check
    // done in u16 would let it through.
    std::vector<u8> bytes = {0, 0, 0, 0, 0, 0, 3, 0, 0xFF, 0xFF};
    WalkResult r = Walk(bytes, kMsgBufferSize, 64);
    EXPECT_TRUE(r.fields.empty());
}

TEST(MsgCodec, HeaderOutputsMayBeNullAndWordsAreRead) {
    u8 buf[16] = {1, 0, 2, 0, 3, 0, 0, 0};
    MsgBuffer m;
    MsgInitReply(&m, buf, sizeof buf, nullptr);
    u16 w1 = 0, w2 = 0;
    MsgReadHeader(&m, nullptr, &w1, &w2);
    EXPECT_EQ(w1, 2);
    EXPECT_EQ(w2, 3);
    EXPECT_EQ(m.position, 6);
}

}  // namespace
