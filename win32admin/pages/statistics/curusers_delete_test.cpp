// The Current Users window's delete pass as a table: Delete All at the
// first question, Keep then Delete, Cancel midway, a question that could
// not be shown, and no selection flags at all.
#include "statistics/curusers_delete.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "testing/sessionrecords.h"

namespace {

// Drives the delete pass with scripted answers instead of a dialog and records which users were
// asked about and which were deleted. A Pass object travels through the context pointer, so the
// two static callbacks share one case's answers and logs. Each table row is then checked against
// both logs, the returned count and the answers left over.
struct Pass {
    std::deque<int> answers;
    std::vector<std::string> asked, deleted;

    static int Ask(void* context, const SessionRecord* record) {
        auto* p = static_cast<Pass*>(context);
        p->asked.push_back(record->userName);
        // Calling front on an empty deque is undefined, so a surplus question is reported as a
        // failure and answered with Cancel, which ends the pass.
        if (p->answers.empty()) {
            ADD_FAILURE() << "asked once too often";
            return kDeleteCancel;
        }
        const int answer = p->answers.front();
        p->answers.pop_front();
        return answer;
    }
    static u16 Delete(void* context, const SessionRecord* record) {
        static_cast<Pass*>(context)->deleted.push_back(record->userName);
        return 7;  // a failed delete is not looked at
    }
};

using Names = std::vector<std::string>;

TEST(CurUsersDeletePass, Table) {
    SessionRecord records[5];
    SessionRecord* rows[5];
    const char* names[5] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        records[i] = sessiontest::User(names[i]);
        rows[i] = &records[i];
    }
    // B, C and E are selected; A and D must never appear in either log. With Keep then Delete All,
    // B is asked and skipped, C is asked and deleted, and E is deleted unasked.
    const u8 flags[5] = {0, 1, 1, 0, 1};
    struct Case {
        const char* what;
        std::deque<int> answers;
        Names asked, deleted;
    } cases[] = {
        {"Delete All deletes the rest without asking", {kDeleteAll}, {"B"}, {"B", "C", "E"}},
        {"Keep skips one, Delete deletes one", {kDeleteKeep, kDeleteOne, kDeleteOne}, {"B", "C", "E"}, {"C", "E"}},
        {"Keep, then Delete All", {kDeleteKeep, kDeleteAll}, {"B", "C"}, {"C", "E"}},
        {"Cancel stops the pass; what was deleted stays", {kDeleteOne, kDeleteCancel}, {"B", "C"}, {"B"}},
        {"a question that could not be shown stops it", {-1}, {"B"}, {}},
    };
    for (const Case& c : cases) {
        Pass pass;
        pass.answers = c.answers;
        const u32 sent = CurUsersDeletePass(rows, flags, 5, Pass::Ask, Pass::Delete, &pass);
        EXPECT_EQ(pass.asked, c.asked) << c.what;
        EXPECT_EQ(pass.deleted, c.deleted) << c.what;
        EXPECT_EQ(sent, c.deleted.size()) << c.what;
        // An answer left over means the pass asked fewer questions than the case scripted.
        EXPECT_TRUE(pass.answers.empty()) << c.what;
    }
    // Without flags the pass returns before its first row, so neither callback runs.
    Pass none;
    EXPECT_EQ(CurUsersDeletePass(rows, nullptr, 5, Pass::Ask, Pass::Delete, &none), 0u);
    EXPECT_TRUE(none.asked.empty());
}

}  // namespace
