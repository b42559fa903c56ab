// Threads, a mutex, counting semaphores with timed waits and a 32-bit
// millisecond tick, for the plug-ins' worker threads and request pools.
// Win32: _beginthreadex, CreateMutex, CreateSemaphore, GetTickCount.
// POSIX: pthreads; the semaphore is a mutex and a condition variable timed
// on the steady clock, so a change of the wall clock never shortens a wait.
#pragma once
#include <cstdint>

constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

// Milliseconds since an arbitrary start; wraps after 49.7 days, so only
// unsigned differences of two ticks mean anything.
uint32_t PlatTickCount();

class CPlatMutex {
public:
    CPlatMutex() = default;
    CPlatMutex(const CPlatMutex&) = delete;
    CPlatMutex& operator=(const CPlatMutex&) = delete;
    ~CPlatMutex() { Close(); }
    bool Create();
    void Close();
    bool IsCreated() const { return m_pImpl != nullptr; }
    // Waits without limit; a mutex abandoned by its owner counts as taken.
    void Lock();
    void Unlock();

private:
    void* m_pImpl = nullptr;
};

class CPlatSemaphore {
public:
    CPlatSemaphore() = default;
    CPlatSemaphore(const CPlatSemaphore&) = delete;
    CPlatSemaphore& operator=(const CPlatSemaphore&) = delete;
    ~CPlatSemaphore() { Close(); }
    bool Create(long initial, long maximum);
    void Close();
    bool IsCreated() const { return m_pImpl != nullptr; }
    // False when the count would pass the maximum (nothing is released then).
    bool Release(long count = 1);
    // True when a count was taken within ms milliseconds (kWaitForever: no
    // limit).
    bool Wait(uint32_t ms);

private:
    void* m_pImpl = nullptr;
};

class CPlatThread {
public:
    using Entry = unsigned (*)(void* argument);
    CPlatThread() = default;
    CPlatThread(const CPlatThread&) = delete;
    CPlatThread& operator=(const CPlatThread&) = delete;
    ~CPlatThread() { Join(); }
    // Default stack size. False when the thread could not be started.
    bool Start(Entry entry, void* argument);
    // Waits without limit for the thread to end and frees its handle.
    void Join();
    bool IsStarted() const { return m_pImpl != nullptr; }

private:
    void* m_pImpl = nullptr;
};
