// Row selection of the Current Users window (see curusers_select.h).
#include "statistics/curusers_select.h"

#include <cstring>

namespace {

bool Ignored(const CurUsersSelection* s, i32 row) {
    return s->dragging || s->count == 0 || s->flags == nullptr || row < 0 || static_cast<u32>(row) >= s->count;
}

void Toggle(CurUsersSelection* s, u32 row) {
    s->flags[row] = s->flags[row] ? 0 : 1;
    if (s->flags[row]) ++s->selected;
    else --s->selected;
}

void Select(CurUsersSelection* s, u32 row) {
    if (s->flags[row]) return;
    s->flags[row] = 1;
    ++s->selected;
}

void SelectOnly(CurUsersSelection* s, u32 row) {
    CurUsersClearSelection(s);
    Select(s, row);
}

// Rows after the anchor up to row, or from row up to the anchor. Both ends
// are kept below count, so no flag past the table is ever written.
void Extend(CurUsersSelection* s, u32 row) {
    const u32 anchor = s->anchor < s->count ? s->anchor : s->count - 1;
    const u32 first = row > anchor ? anchor + 1 : row;
    const u32 last = row > anchor ? row : anchor;
    for (u32 r = first; r <= last; ++r) Select(s, r);
}

}  // namespace

void CurUsersClearSelection(CurUsersSelection* s) {
    if (s->flags && s->count) std::memset(s->flags, 0, s->count);
    s->selected = 0;
}

bool CurUsersIsSelected(const CurUsersSelection* s, i32 row) {
    return s->flags && row >= 0 && static_cast<u32>(row) < s->count && s->flags[row] != 0;
}

u32 CurUsersOnRow(CurUsersSelection* s, i32 row, i32 modifiers) {
    if (Ignored(s, row)) return 0;
    if (s->firstPending) {
        s->firstPending = false;
        return 0;
    }
    const u32 r = static_cast<u32>(row);
    if (modifiers & kSelToggle) Toggle(s, r);
    else if (modifiers & kSelExtend) Extend(s, r);
    else SelectOnly(s, r);
    s->anchor = r;
    return kSelRepaint | kSelUpdateDelete;
}

u32 CurUsersOnClick(CurUsersSelection* s, i32 row, i32 modifiers) {
    if (Ignored(s, row) || static_cast<u32>(row) != s->anchor) return 0;
    const u32 r = static_cast<u32>(row);
    if (modifiers & kSelToggle) Toggle(s, r);
    else if (!(modifiers & kSelExtend)) SelectOnly(s, r);
    return kSelRepaint | kSelUpdateDelete;
}

u32 CurUsersOnKey(CurUsersSelection* s, i32 row, i32 key, bool deleteEnabled) {
    if (Ignored(s, row)) return 0;
    if (key == kSelKeyDelete) return deleteEnabled ? kSelPostDelete : 0;
    if (key == kSelKeySpace && s->selected == 0) {
        Select(s, static_cast<u32>(row));
        s->anchor = static_cast<u32>(row);
        return kSelRepaint | kSelUpdateDelete;
    }
    return 0;
}
