// Session records and the reading of a batch (see sessionrecord.h).
#include "server/sessionrecord.h"

#include <climits>
#include <cstdlib>

#include "base/convert.h"
#include "wire/replycopy.h"

// Turns the tagged fields of a sessions reply into an array of session records. SessionParseBatch
// takes the count, allocates one block and hands the fields of the current record to
// SessionSetField, which bounds the texts and derives the port, address and sort key from them.
// The sort key puts the year first, so comparing keys as text orders them by time. *status must be
// set before the parse, because a reply without tag 1 leaves it as it was.
void SessionMakeSortKey(const char* timeText, char* key) {
    // 0-based: year 6-9, month 0-1, day 3-4, hh:mm:ss 11-18.
    static const u8 kFrom[16] = {6, 7, 8, 9, 0, 1, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 16; ++i) key[i] = timeText[kFrom[i]];
    for (int i = 16; i < 20; ++i) key[i] = 0;
}

namespace {

// Limits the value where long is wider than 32 bits: "9999999999" gives 2147483647. Text without
// leading digits gives 0.
i32 DecimalOf(const char* text) {
    long v = std::strtol(text, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<i32>(v);
}

}  // namespace

void SessionSetField(SessionRecord* r, u16 tag, const u8* data, u16 length) {
    switch (tag) {
        case 5: ReplyCopyText(r->clientName, sizeof r->clientName, data, length); break;
        case 6: ReplyCopyText(r->userName, sizeof r->userName, data, length); break;
        case 7: ReplyCopyText(r->extraId, sizeof r->extraId, data, length); break;
        case 8: ReplyCopyText(r->sessionId, sizeof r->sessionId, data, length); break;
        case 9:
            ReplyCopyText(r->timeText, sizeof r->timeText, data, length);
            SessionMakeSortKey(r->timeText, r->timeSortKey);
            break;
        case 10:
            ReplyCopyText(r->portText, sizeof r->portText, data, length);
            r->port = DecimalOf(r->portText);
            break;
        case 11: ReplyCopyText(r->portType, sizeof r->portType, data, length); break;
        case 12: {
            ReplyCopyText(r->ipText, sizeof r->ipText, data, length);
            u32 address = 0;
            r->ipAddress = ParseDottedQuad(r->ipText, &address) ? address : 0;
            break;
        }
        default: break;
    }
}

void SessionParseBatch(MsgBuffer* reply, u16* status, SessionRecord** records, u16* count,
                       const BlockAllocator* allocator) {
    *records = nullptr;
    *count = 0;
    bool countSeen = false;  // only the first tag 3 counts
    bool inRecords = false;  // the current record index is set
    u16 index = 0;
    for (;;) {
        u16 tag = 0, length = 0;
        const u8* data = nullptr;
        MsgNextField(reply, &tag, &data, &length);
        if (tag == 0) break;
        if (tag == 1) {
            if (length >= 2) *status = MsgGetU16(data);
        } else if (tag == 3) {
            // Taking a second count would allocate again and lose the first block.
            if (countSeen || length < 2) continue;
            countSeen = true;
            u16 n = MsgGetU16(data);
            // Checked before the allocation, so a refused count leaves nothing to free.
            if (n > kSessionBatchMax) {
                *status = kStatusSessionListFailed;
                return;
            }
            if (n) {
                *records = static_cast<SessionRecord*>(allocator->alloc(u32(n) * sizeof(SessionRecord)));
                if (*records == nullptr) {
                    *status = kStatusSessionListFailed;
                    return;
                }
            }
            *count = n;
            index = 0;
            inRecords = n > 0;
        } else if (tag == 4) {
            // With a count of 2 the second tag 4 makes index 2 and closes the records, so later
            // fields cannot be stored behind the block.
            if (inRecords && ++index == *count) inRecords = false;
        } else if (inRecords) {
            SessionSetField(&(*records)[index], tag, data, length);
        }
    }
    // With 5 announced and 3 ended, index is 3; a fourth record begun but not ended is not
    // counted.
    if (inRecords) *count = index;  // fewer records ended than announced
    // The count can be 0 with a block in hand, when records were announced but none ended, so the
    // block is tested separately.
    if (*status != 0 || *count == 0) {
        if (*records) allocator->free(*records);
        *records = nullptr;
        *count = 0;
    }
}
