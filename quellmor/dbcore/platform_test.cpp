// The platform layer: counting semaphores with timed waits, the mutex, the
// thread and the millisecond tick (POSIX natively, Win32 under Wine).
#include <gtest/gtest.h>

#include <atomic>

#include "platform.h"

TEST(Platform, SemaphoreCountsAndRespectsItsMaximum) {
    CPlatSemaphore s;
    ASSERT_TRUE(s.Create(2, 3));
    EXPECT_TRUE(s.Wait(0));
    EXPECT_TRUE(s.Wait(0));
    EXPECT_FALSE(s.Wait(0));
    // The count is 0 here, so releasing 3 fills the semaphore exactly and one more must be
    // refused.
    EXPECT_TRUE(s.Release(3));
    EXPECT_FALSE(s.Release(1)) << "past the maximum";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s.Wait(0));
    EXPECT_FALSE(s.Wait(0));
}

TEST(Platform, TimedWaitLastsAboutItsTime) {
    CPlatSemaphore s;
    ASSERT_TRUE(s.Create(0, 0xFFFF));
    uint32_t t0 = PlatTickCount();
    EXPECT_FALSE(s.Wait(200));
    uint32_t waited = PlatTickCount() - t0;
    // The lower bound sits 20 ms under the requested 200 to allow for a coarse tick; the upper one
    // leaves room for a busy machine.
    EXPECT_GE(waited, 180u);
    EXPECT_LT(waited, 1000u);
}

namespace {
struct Shared {
    CPlatMutex mutex;
    CPlatSemaphore go;
    int counter = 0;
};

unsigned Worker(void* p) {
    Shared* s = static_cast<Shared*>(p);
    // Both workers stop at this gate, so their loops are likely to overlap and contend for the
    // mutex.
    s->go.Wait(kWaitForever);
    for (int i = 0; i < 10000; ++i) {
        s->mutex.Lock();
        ++s->counter;
        s->mutex.Unlock();
    }
    return 0;
}
}  // namespace

TEST(Platform, ThreadsMutexAndReleaseWakeWaiters) {
    Shared s;
    ASSERT_TRUE(s.mutex.Create());
    ASSERT_TRUE(s.go.Create(0, 0xFFFF));
    CPlatThread a, b;
    ASSERT_TRUE(a.Start(Worker, &s));
    ASSERT_TRUE(b.Start(Worker, &s));
    EXPECT_TRUE(s.go.Release(2));
    a.Join();
    b.Join();
    // Two workers add 10000 each; an increment lost to a race would leave less.
    EXPECT_EQ(s.counter, 20000);
    // Join clears the handle, so the object no longer counts as started.
    EXPECT_FALSE(a.IsStarted());
}
