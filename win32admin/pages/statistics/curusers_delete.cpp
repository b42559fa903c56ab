// The delete pass of the Current Users window (see curusers_delete.h).
#include "statistics/curusers_delete.h"

u32 CurUsersDeletePass(SessionRecord* const* rows, const u8* flags, u32 count, DeleteAskFn ask,
                       DeleteRequestFn request, void* context) {
    if (rows == nullptr || flags == nullptr) return 0;
    u32 sent = 0;
    bool all = false;
    for (u32 row = 0; row < count; ++row) {
        if (!flags[row] || rows[row] == nullptr) continue;
        if (!all) {
            const int answer = ask(context, rows[row]);
            if (answer == kDeleteKeep) continue;
            if (answer == kDeleteAll) all = true;
            // Cancel, or a confirmation that could not be shown: nothing
            // more is deleted without being asked.
            else if (answer != kDeleteOne) break;
        }
        request(context, rows[row]);
        ++sent;
    }
    return sent;
}
