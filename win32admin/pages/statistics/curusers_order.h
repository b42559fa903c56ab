// The order of the Current Users window's sessions: its seven columns (what
// each shows and how it sorts), the sorted insert into the session set over
// all columns in their current display order, the re-sort after a column
// swap and the row table. Portable.
#pragma once
#include "model/orderedset.h"
#include "server/sessionrecord.h"

constexpr int kSessionColumnCount = 7;

// Column kinds: the field a column shows and sorts by.
constexpr u32 kColumnUserName = 1;
constexpr u32 kColumnClient = 2;
constexpr u32 kColumnPort = 3;
constexpr u32 kColumnPortType = 4;
constexpr u32 kColumnTime = 5;
constexpr u32 kColumnSessionId = 6;
constexpr u32 kColumnIpAddress = 7;

// Cell alignments as the grid takes them.
constexpr u32 kCellAlignLeft = 0;
constexpr u32 kCellAlignRight = 2;

struct SessionColumn {
    char title[32];
    u32 kind;
    u32 alignment;  // passed to the grid with every cell text
};

// The display order of every opening, and the widths that go with it.
extern const SessionColumn kDefaultSessionColumns[kSessionColumnCount];
extern const u32 kDefaultSessionWidths[kSessionColumnCount];

// Compares at most limit characters, folding ASCII letters only (bytes
// 0x80-0xFF compare as they are), stopping at the first NUL: negative, 0 or
// positive.
int CurUsersCompareText(const char* a, const char* b, u32 limit);

// The order of two records over the seven columns in the order given; the
// first unequal column decides. 0 only when all seven sort keys are equal.
int CurUsersCompareRecords(const SessionRecord* key, const SessionRecord* node, const SessionColumn* columns);

// Walks the set's tree from its root: the greatest element ordered before
// key, or NULL; *exact is set when an element equal to key was met.
SessionRecord* CurUsersCompare(OrderedSet* set, const SessionRecord* key, const SessionColumn* columns,
                               bool* exact);

// Links an unlinked node (a record payload of set) in order. An exact match
// is freed instead and false returned: the set keeps each record once.
bool CurUsersInsert(OrderedSet* set, SessionRecord* node, const SessionColumn* columns);

// Moves every element of set into a new set of the same callbacks, in the
// order of columns, and destroys the old head. The new set; NULL (set
// untouched) when the new head cannot be had.
OrderedSet* CurUsersResort(OrderedSet* set, const SessionColumn* columns);

// Fills rows with the first count elements in set order; the number filled.
u32 CurUsersBuildRows(OrderedSet* set, SessionRecord** rows, u32 count);

// The text a column shows for record, or NULL for no record or an unknown kind.
const char* CurUsersCellText(const SessionRecord* record, const SessionColumn* column);

// Exchanges title, kind and alignment of two display positions.
void CurUsersSwapColumns(SessionColumn* columns, int a, int b);
