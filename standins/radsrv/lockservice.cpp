// Service 10 of the stand-in (see lockservice.h).
#include "lockservice.h"

#include <chrono>

namespace radsrv {

// Keeps a map from lock name to the connection holding it, guarded by one mutex, and answers the
// acquire and release requests on it. Acquire grants a lock that is free or already the caller's;
// otherwise it sleeps on the condition variable until a release, Stop or the deadline. AnswerLock
// checks the request fields and turns them into a key for these calls.
uint16_t EditLocks::Acquire(uint32_t connection, const std::string& name, uint32_t waitMs, bool timeoutAtOnce) {
    std::unique_lock<std::mutex> g(m_mutex);
    auto free = [&] {
        auto it = m_holders.find(name);
        return it == m_holders.end() || it->second == connection;
    };
    if (!free()) {
        if (timeoutAtOnce) return kLockTimeout;
        // The deadline is fixed once, so wakeups caused by other locks do not lengthen the wait.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        if (!m_changed.wait_until(g, until, [&] { return m_stopping || free(); }) || m_stopping)
            return kLockTimeout;
    }
    // Holds are not counted: after two acquires by one connection, a single release frees the
    // lock.
    m_holders[name] = connection;
    return kLockGranted;
}

uint16_t EditLocks::Release(uint32_t connection, const std::string& name) {
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_holders.find(name);
    if (it == m_holders.end()) return kLockNotHeld;
    if (it->second != connection) return kLockHeldByOther;
    m_holders.erase(it);
    // Waiters for all names share one condition variable; waking just one could pick a waiter for
    // a different lock.
    m_changed.notify_all();
    return kLockReleased;
}

void EditLocks::ReleaseAll(uint32_t connection) {
    std::lock_guard<std::mutex> g(m_mutex);
    for (auto it = m_holders.begin(); it != m_holders.end();)
        it = it->second == connection ? m_holders.erase(it) : std::next(it);
    m_changed.notify_all();
}

void EditLocks::Stop() {
    std::lock_guard<std::mutex> g(m_mutex);
    m_stopping = true;
    m_changed.notify_all();
}

uint32_t EditLocks::Holder(const std::string& name) const {
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_holders.find(name);
    return it == m_holders.end() ? 0 : it->second;
}

void AnswerLock(EditLocks& locks, const ServerSettings& settings, const WireRequest& in, ReplyWriter& out) {
    const WireField* kind = in.Find(2);
    const WireField* wait = in.Find(4);
    const WireField* name = in.Find(5);
    bool named = kind && kind->AsU16() == 1;
    if (!kind || kind->AsU16() > 1 || (named && (!name || name->AsText().empty()))) {
        out.SetHeaderStatus(0x66);
        return;
    }
    // Named locks live beside the plain lock: "" is never a host name.
    std::string key = named ? "host:" + name->AsText() : "";
    // Without a wait field the time is 0, so a lock held elsewhere times out at once.
    uint16_t result = in.operation == 1
                          ? locks.Acquire(in.connection, key, wait ? wait->AsU32() : 0, settings.lockTimeoutAtOnce)
                          : locks.Release(in.connection, key);
    out.U16(3, result);
}

}  // namespace radsrv
