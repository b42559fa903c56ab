// Service 10 of the stand-in: the server's edit lock, plain and named, shared
// by every connection. An acquire waits (up to the asked time) for another
// connection's lock; a connection's locks end with the connection. Portable.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "settings.h"
#include "wire.h"

namespace radsrv {

// Lock results, the first reply field (tag 3).
constexpr uint16_t kLockGranted = 1;
constexpr uint16_t kLockTimeout = 2;
constexpr uint16_t kLockReleased = 3;
constexpr uint16_t kLockNotHeld = 4;        // release of a lock nobody holds
constexpr uint16_t kLockHeldByOther = 6;    // release of another connection's lock

class EditLocks {
public:
    // name "" is the plain lock. A connection that already holds the lock
    // is granted it again.
    uint16_t Acquire(uint32_t connection, const std::string& name, uint32_t waitMs, bool timeoutAtOnce);
    uint16_t Release(uint32_t connection, const std::string& name);
    void ReleaseAll(uint32_t connection);
    // Ends every wait with a timeout (the server is stopping).
    void Stop();
    // Who holds the lock; 0 when free.
    uint32_t Holder(const std::string& name) const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, uint32_t> m_holders;
    bool m_stopping = false;
};

// Answers 10/1 (acquire) and 10/2 (release): header status 0, then tag 3.
// A named lock (field 2 = 1) needs its name in field 5.
void AnswerLock(EditLocks& locks, const ServerSettings& settings, const WireRequest& in, ReplyWriter& out);

}  // namespace radsrv
