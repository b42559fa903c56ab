// The platform layer on POSIX: pthreads, and a counting semaphore made of a
// mutex and a condition variable that waits on the steady clock.
#include <pthread.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

#include "platform.h"

uint32_t PlatTickCount() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // Dropping the upper half makes the tick wrap. A difference taken in uint32_t stays right
    // across the wrap: 5 - 0xFFFFFFFB is 10.
    return static_cast<uint32_t>(ms);
}

bool CPlatMutex::Create() {
    // A second Create keeps the existing mutex and still returns true, unlike the semaphore's
    // Create.
    if (!m_pImpl)
        m_pImpl = new (std::nothrow) std::mutex;
    return m_pImpl != nullptr;
}

void CPlatMutex::Close() {
    delete static_cast<std::mutex*>(m_pImpl);
    m_pImpl = nullptr;
}

void CPlatMutex::Lock() {
    static_cast<std::mutex*>(m_pImpl)->lock();
}

void CPlatMutex::Unlock() {
    static_cast<std::mutex*>(m_pImpl)->unlock();
}

namespace {
// The mutex guards count, which stays between 0 and maximum; maximum does not change after Create.
struct Semaphore {
    std::mutex mutex;
    std::condition_variable changed;  // steady clock in wait_for
    long count;
    long maximum;
};
}  // namespace

bool CPlatSemaphore::Create(long initial, long maximum) {
    // A second Create is refused, since replacing the semaphore would strand threads waiting on
    // the old one.
    if (m_pImpl || initial < 0 || maximum <= 0 || initial > maximum)
        return false;
    Semaphore* s = new (std::nothrow) Semaphore;
    if (!s)
        return false;
    s->count = initial;
    s->maximum = maximum;
    m_pImpl = s;
    return true;
}

void CPlatSemaphore::Close() {
    delete static_cast<Semaphore*>(m_pImpl);
    m_pImpl = nullptr;
}

bool CPlatSemaphore::Release(long count) {
    Semaphore* s = static_cast<Semaphore*>(m_pImpl);
    if (!s || count <= 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        // Compared by subtraction so that a large count cannot overflow a long. With maximum 3 and
        // count 1, releasing 3 is refused because only 2 fit.
        if (count > s->maximum - s->count)
            return false;
        s->count += count;
    }
    // One new count can satisfy just one waiter; several counts may satisfy several, so all are
    // woken and those that find nothing wait again.
    if (count == 1)
        s->changed.notify_one();
    else
        s->changed.notify_all();
    return true;
}

bool CPlatSemaphore::Wait(uint32_t ms) {
    Semaphore* s = static_cast<Semaphore*>(m_pImpl);
    if (!s)
        return false;
    std::unique_lock<std::mutex> lock(s->mutex);
    auto available = [s] { return s->count > 0; };
    // The predicate is tested again after each wakeup, so a spurious one takes nothing. With ms 0
    // a count already there is still taken.
    if (ms == kWaitForever)
        s->changed.wait(lock, available);
    else if (!s->changed.wait_for(lock, std::chrono::milliseconds(ms), available))
        return false;
    // The lock is held again here, so two waiters cannot take the same count.
    --s->count;
    return true;
}

namespace {
// Lives on the heap from Start until Join, because it carries both the thread's arguments and the
// handle to join.
struct ThreadStart {
    CPlatThread::Entry entry;
    void* argument;
    pthread_t thread;
};

void* RunThread(void* p) {
    ThreadStart* start = static_cast<ThreadStart*>(p);
    // The entry's return value is dropped; Join does not report it.
    start->entry(start->argument);
    return nullptr;
}
}  // namespace

bool CPlatThread::Start(Entry entry, void* argument) {
    if (m_pImpl)
        return false;
    ThreadStart* start = new (std::nothrow) ThreadStart{entry, argument, {}};
    if (!start)
        return false;
    // The new thread may run before pthread_create has stored the handle, so RunThread must not
    // read start->thread.
    if (pthread_create(&start->thread, nullptr, RunThread, start) != 0) {
        delete start;
        return false;
    }
    m_pImpl = start;
    return true;
}

void CPlatThread::Join() {
    ThreadStart* start = static_cast<ThreadStart*>(m_pImpl);
    if (!start)
        return;
    // The thread reads its arguments from this block, so it may be freed only after the join.
    pthread_join(start->thread, nullptr);
    delete start;
    m_pImpl = nullptr;
}
