// A background enumeration of the stand-in account browser: start, the
// states it passes through, waits with a limit and reset.
#include <gtest/gtest.h>

#include "enumeration.h"

using namespace vosktral;

// Follows an enumeration through its life: never started, ended at once, refused, delayed and
// reset. The delayed cases use real time, with waits short enough to catch the run going on or
// long enough to see its end.
TEST(VosktralEnumeration, NotStartedCountsAsFailedAndCannotBeWaitedFor) {
    Enumeration e;
    EXPECT_EQ(e.State(), kStateFailed);
    EXPECT_EQ(e.Wait(10), 1);
}

TEST(VosktralEnumeration, WithoutDelayItIsDoneAtOnce) {
    Enumeration e;
    EXPECT_EQ(e.Start(EnumSettings{}), 1);
    EXPECT_EQ(e.State(), kStateDone);
    EXPECT_EQ(e.Wait(0), 0);
}

TEST(VosktralEnumeration, AFailedStartChangesNothing) {
    Enumeration e;
    EnumSettings fails;
    fails.startFails = true;
    EXPECT_EQ(e.Start(fails), 0);
    EXPECT_EQ(e.State(), kStateFailed);
    ASSERT_EQ(e.Start(EnumSettings{}), 1);
    // Refusing a start after a finished run shows that the old result survives; on a fresh object,
    // failed is also the initial state.
    EXPECT_EQ(e.Start(fails), 0);
    EXPECT_EQ(e.State(), kStateDone);
}

TEST(VosktralEnumeration, RunsForItsDelayThenEndsAsSet) {
    EnumSettings s;
    s.delayMs = 150;
    s.endsFailed = true;
    Enumeration e;
    ASSERT_EQ(e.Start(s), 1);
    EXPECT_EQ(e.State(), kStateRunning);
    EXPECT_EQ(e.Wait(10), 1) << "still running after 10 ms";
    // The 5000 ms are only a limit; the wait returns once the 150 ms run ends.
    EXPECT_EQ(e.Wait(5000), 0);
    EXPECT_EQ(e.State(), kStateFailed);
}

TEST(VosktralEnumeration, ResetEndsARunThatNeverEnds) {
    EnumSettings s;
    s.delayMs = EnumSettings::kNever;
    Enumeration e;
    ASSERT_EQ(e.Start(s), 1);
    EXPECT_EQ(e.Start(s), 1) << "a running enumeration keeps running";
    EXPECT_EQ(e.State(), kStateRunning);
    EXPECT_EQ(e.Wait(20), 1);
    e.Reset();
    EXPECT_EQ(e.State(), kStateFailed);
    // This can end as done only because Reset stopped the endless run; otherwise Start would leave
    // that run going.
    ASSERT_EQ(e.Start(EnumSettings{}), 1);
    EXPECT_EQ(e.State(), kStateDone);
}
