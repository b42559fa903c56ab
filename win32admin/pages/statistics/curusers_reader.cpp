// The Current Users window's batch reader (see curusers_reader.h).
#include "statistics/curusers_reader.h"

#include <cstring>

void CurUsersReaderStart(SessionReader* reader, SessionListFn list, SessionBlockFreeFn freeBlock, void* context) {
    *reader = SessionReader{};
    reader->list = list;
    reader->freeBlock = freeBlock;
    reader->context = context;
}

void CurUsersReaderEnd(SessionReader* reader) {
    if (reader->block) reader->freeBlock(reader->context, reader->block);
    reader->block = nullptr;
    reader->left = 0;
    reader->current = nullptr;
}

bool CurUsersSameIdentity(const SessionRecord* a, const SessionRecord* b) {
    return std::strcmp(a->clientName, b->clientName) == 0 && std::strcmp(a->userName, b->userName) == 0 &&
           std::strcmp(a->extraId, b->extraId) == 0 && std::strcmp(a->sessionId, b->sessionId) == 0 &&
           std::strcmp(a->portText, b->portText) == 0 && std::strcmp(a->portType, b->portType) == 0;
}

const SessionRecord* CurUsersNextRecord(SessionReader* reader) {
    if (reader->left > 0) {
        --reader->left;
        ++reader->current;
        return reader->current;
    }
    SessionRecord* batch = nullptr;
    u16 count = 0;
    const u16 status = reader->list(reader->context, reader->current, &batch, &count);
    const bool stalled = status == 0 && count > 0 && reader->current &&
                         CurUsersSameIdentity(&batch[count - 1], reader->current);
    CurUsersReaderEnd(reader);
    if (status != 0 || count == 0 || batch == nullptr || stalled) {
        if (batch) reader->freeBlock(reader->context, batch);
        return nullptr;
    }
    reader->block = batch;
    reader->current = batch;
    reader->left = static_cast<u16>(count - 1);
    return reader->current;
}

u32 CurUsersReadSessions(OrderedSet* set, const SessionColumn* columns, SessionReader* reader, bool* outOfMemory) {
    u32 count = 0;
    *outOfMemory = false;
    while (const SessionRecord* record = CurUsersNextRecord(reader)) {
        auto* node = static_cast<SessionRecord*>(SetAllocNode(set, sizeof(SessionRecord)));
        if (node == nullptr) {
            *outOfMemory = true;
            CurUsersReaderEnd(reader);
            break;
        }
        std::memcpy(node, record, sizeof(SessionRecord));
        if (CurUsersInsert(set, node, columns)) ++count;
    }
    return count;
}
