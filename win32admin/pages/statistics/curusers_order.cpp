// Sorting the Current Users window's sessions (see curusers_order.h).
#include "statistics/curusers_order.h"

// Keeps session records in a tree-backed ordered set whose sort keys are the columns, taken from
// left to right as displayed. Inserting searches from the root for the predecessor and links the
// node after it. Swapping columns changes the order itself, so the records must then be moved into
// a new set and the row table rebuilt from it. Cell texts come straight from the record fields.
const SessionColumn kDefaultSessionColumns[kSessionColumnCount] = {
    {.title = "User Name", .kind = kColumnUserName, .alignment = kCellAlignLeft},
    {.title = "RAS Client", .kind = kColumnClient, .alignment = kCellAlignLeft},
    {.title = "Port", .kind = kColumnPort, .alignment = kCellAlignRight},
    {.title = "Port Type", .kind = kColumnPortType, .alignment = kCellAlignLeft},
    {.title = "Time", .kind = kColumnTime, .alignment = kCellAlignLeft},
    {.title = "Session-ID", .kind = kColumnSessionId, .alignment = kCellAlignLeft},
    {.title = "IP Address", .kind = kColumnIpAddress, .alignment = kCellAlignLeft},
};

// Matched by index with the default columns, so the two tables must change together: 50 belongs to
// Port, 145 to Time.
const u32 kDefaultSessionWidths[kSessionColumnCount] = {120, 90, 50, 80, 145, 85, 120};

namespace {

int FoldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Compares instead of subtracting, because an unsigned difference wraps: 1 - 2 would give
// 4294967295 rather than a negative number.
int CompareU32(u32 a, u32 b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Text limits of the sort keys, as the fields hold them.
constexpr u32 kUserNameLimit = 255;
constexpr u32 kClientLimit = 31;
constexpr u32 kPortTypeLimit = 32;
constexpr u32 kTimeKeyLimit = 19;
constexpr u32 kSessionIdLimit = 255;

// Port, time and address sort by other fields than the texts shown, so port 9 comes before port
// 10, which a text comparison would reverse. An unknown kind counts as equal and leaves the
// decision to the next column.
int CompareByKind(const SessionRecord* a, const SessionRecord* b, u32 kind) {
    switch (kind) {
    case kColumnUserName: return CurUsersCompareText(a->userName, b->userName, kUserNameLimit);
    case kColumnClient: return CurUsersCompareText(a->clientName, b->clientName, kClientLimit);
    // The port is held signed but sorts as the unsigned number.
    case kColumnPort: return CompareU32(static_cast<u32>(a->port), static_cast<u32>(b->port));
    case kColumnPortType: return CurUsersCompareText(a->portType, b->portType, kPortTypeLimit);
    case kColumnTime: return CurUsersCompareText(a->timeSortKey, b->timeSortKey, kTimeKeyLimit);
    case kColumnSessionId: return CurUsersCompareText(a->sessionId, b->sessionId, kSessionIdLimit);
    case kColumnIpAddress: return CompareU32(a->ipAddress, b->ipAddress);
    default: return 0;
    }
}

}  // namespace

// A shorter text sorts before its extension: "ab" against "abc" compares 0 with 'C' and gives -67.
// Differences beyond limit are not seen.
int CurUsersCompareText(const char* a, const char* b, u32 limit) {
    for (u32 i = 0; i < limit; ++i) {
        const int x = FoldAscii(static_cast<unsigned char>(a[i]));
        const int y = FoldAscii(static_cast<unsigned char>(b[i]));
        if (x != y) return x - y;
        if (x == 0) return 0;
    }
    return 0;
}

int CurUsersCompareRecords(const SessionRecord* key, const SessionRecord* node, const SessionColumn* columns) {
    for (int i = 0; i < kSessionColumnCount; ++i) {
        const int order = CompareByKind(key, node, columns[i].kind);
        if (order) return order;
    }
    return 0;
}

SessionRecord* CurUsersCompare(OrderedSet* set, const SessionRecord* key, const SessionColumn* columns,
                               bool* exact) {
    *exact = false;
    // Holds the last record at which the search turned right. With 10, 20 and 30 under root 20,
    // key 25 passes 20, turns left at 30 and returns 20. NULL means nothing on the path sorts
    // before the key.
    SessionRecord* before = nullptr;
    void* node = SetGetLeft(set);  // the head's left child is the root
    while (node) {
        auto* record = static_cast<SessionRecord*>(node);
        const int order = CurUsersCompareRecords(key, record, columns);
        if (order == 0) {
            *exact = true;
            return before;
        }
        if (order < 0) {
            node = SetGetLeft(node);
        } else {
            before = record;
            node = SetGetRight(node);
        }
    }
    return before;
}

bool CurUsersInsert(OrderedSet* set, SessionRecord* node, const SessionColumn* columns) {
    bool exact = false;
    SessionRecord* before = CurUsersCompare(set, node, columns, &exact);
    if (exact) {
        // The node is gone after a false result, so the caller must not touch it again.
        SetFreeNode(set, node);
        return false;
    }
    // With no predecessor, SetGetNext is given NULL and yields the first element, so the node is
    // linked at the front.
    SetInsertBefore(set, node, SetGetNext(set, before));
    return true;
}

OrderedSet* CurUsersResort(OrderedSet* set, const SessionColumn* columns) {
    OrderedSet* sorted = SetCreate(set->allocFn, set->freeFn, set->reallocFn, set->userData);
    if (sorted == nullptr) return nullptr;
    // Each round takes the first element out, so the loop ends when the old set is empty. Nodes
    // are relinked rather than copied: record pointers stay valid, but their row numbers do not.
    while (void* node = SetGetNext(set, nullptr)) {
        SetRemoveNode(set, node);
        // The seven sort keys do not change, so no element meets its equal.
        CurUsersInsert(sorted, static_cast<SessionRecord*>(node), columns);
    }
    SetDestroy(set);
    return sorted;
}

// Count bounds the writes to rows; if the set is shorter, the remaining entries keep their old
// values.
u32 CurUsersBuildRows(OrderedSet* set, SessionRecord** rows, u32 count) {
    u32 n = 0;
    for (void* node = SetGetNext(set, nullptr); node && n < count; node = SetGetNext(set, node))
        rows[n++] = static_cast<SessionRecord*>(node);
    return n;
}

const char* CurUsersCellText(const SessionRecord* record, const SessionColumn* column) {
    if (record == nullptr) return nullptr;
    switch (column->kind) {
    case kColumnUserName: return record->userName;
    case kColumnClient: return record->clientName;
    case kColumnPort: return record->portText;
    case kColumnPortType: return record->portType;
    case kColumnTime: return record->timeText;
    case kColumnSessionId: return record->sessionId;
    case kColumnIpAddress: return record->ipText;
    default: return nullptr;
    }
}

// Neither index is checked here, and widths are not part of a column, so the caller has to
// exchange those itself.
void CurUsersSwapColumns(SessionColumn* columns, int a, int b) {
    const SessionColumn kept = columns[a];
    columns[a] = columns[b];
    columns[b] = kept;
}
