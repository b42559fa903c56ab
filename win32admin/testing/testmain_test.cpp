// The main of the Win32 test programs: Google Test's watcher of the main
// thread is running before the first test, so no trace of a test (however
// late in the program) starts a thread.
#include <gtest/gtest.h>

#include "testing/testmain.h"

TEST(TestMain, NoThreadStartsDuringTheTests) {
    // Counted before any failure is reported: a report would start the
    // watcher as well.
    const unsigned before = TestThreadCount();
    { SCOPED_TRACE("the first trace of the tests"); }
    const unsigned after = TestThreadCount();
    ASSERT_GT(before, 0u);
    EXPECT_EQ(after, before) << "a trace started a thread while the tests ran";
    EXPECT_TRUE(TestWatcherStartedFirst());
}
