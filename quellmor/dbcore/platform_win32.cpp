// The platform layer on Win32: _beginthreadex, a kernel mutex, kernel
// semaphores and GetTickCount.
#include <windows.h>
#include <process.h>

#include <new>

#include "platform.h"

uint32_t PlatTickCount() {
    return GetTickCount();
}

bool CPlatMutex::Create() {
    // FALSE creates the mutex unowned, so the creating thread must call Lock like the others.
    // Without a name it is not shared with other processes by name.
    if (!m_pImpl)
        m_pImpl = CreateMutexA(nullptr, FALSE, nullptr);
    return m_pImpl != nullptr;
}

void CPlatMutex::Close() {
    if (m_pImpl)
        CloseHandle(m_pImpl);
    m_pImpl = nullptr;
}

void CPlatMutex::Lock() {
    // WAIT_ABANDONED also hands the mutex over: it counts as taken.
    WaitForSingleObject(m_pImpl, INFINITE);
}

void CPlatMutex::Unlock() {
    // A kernel mutex can be released only by the thread that owns it, so Lock and Unlock must pair
    // on one thread.
    ReleaseMutex(m_pImpl);
}

bool CPlatSemaphore::Create(long initial, long maximum) {
    if (m_pImpl)
        return false;
    // The counts are not tested here: CreateSemaphoreA returns NULL for an invalid pair, and
    // Create then reports false.
    m_pImpl = CreateSemaphoreA(nullptr, initial, maximum, nullptr);
    return m_pImpl != nullptr;
}

void CPlatSemaphore::Close() {
    if (m_pImpl)
        CloseHandle(m_pImpl);
    m_pImpl = nullptr;
}

bool CPlatSemaphore::Release(long count) {
    // When the count would pass the maximum, ReleaseSemaphore fails and leaves the semaphore as it
    // was.
    return m_pImpl && ReleaseSemaphore(m_pImpl, count, nullptr) != 0;
}

bool CPlatSemaphore::Wait(uint32_t ms) {
    // A timeout and a failed wait both give false; only WAIT_OBJECT_0 means that a count was
    // taken.
    return m_pImpl && WaitForSingleObject(m_pImpl, ms == kWaitForever ? INFINITE : ms) ==
                          WAIT_OBJECT_0;
}

namespace {
struct ThreadStart {
    CPlatThread::Entry entry;
    void* argument;
};

unsigned __stdcall RunThread(void* p) {
    // The new thread owns the block: it copies the arguments and frees it before running the
    // entry. Start must therefore not touch the block once _beginthreadex has succeeded.
    ThreadStart start = *static_cast<ThreadStart*>(p);
    delete static_cast<ThreadStart*>(p);
    return start.entry(start.argument);
}
}  // namespace

bool CPlatThread::Start(Entry entry, void* argument) {
    if (m_pImpl)
        return false;
    ThreadStart* start = new (std::nothrow) ThreadStart{entry, argument};
    if (!start)
        return false;
    uintptr_t h = _beginthreadex(nullptr, 0, RunThread, start, 0, nullptr);
    // _beginthreadex reports failure as 0. No thread exists then to free the block, so it is freed
    // here.
    if (h == 0) {
        delete start;
        return false;
    }
    m_pImpl = reinterpret_cast<void*>(h);
    return true;
}

void CPlatThread::Join() {
    if (!m_pImpl)
        return;
    WaitForSingleObject(m_pImpl, INFINITE);
    // A thread started by _beginthreadex does not close its own handle when it ends.
    CloseHandle(m_pImpl);
    m_pImpl = nullptr;
}
