// A background enumeration of the stand-in account browser (see enumeration.h).
#include "enumeration.h"

#include <chrono>
#include <thread>

namespace vosktral {

// Runs a pretend enumeration as a timed change of state. Start, State, Wait, Reset and the
// detached timer thread meet in one Shared block, guarded by its lock and signalled through
// changed. A generation number ties each thread to its run.
Enumeration::Enumeration() : m_shared(std::make_shared<Shared>()) {}

Enumeration::~Enumeration() = default;

int Enumeration::Start(const EnumSettings& settings) {
    if (settings.startFails) return 0;
    // The thread keeps its own reference, so the state outlives this object if need be.
    std::shared_ptr<Shared> s = m_shared;
    std::unique_lock<std::mutex> g(s->lock);
    if (s->started && s->state == kStateRunning) return 1;
    uint16_t result = settings.endsFailed ? kStateFailed : kStateDone;
    s->started = true;
    // If run 1 is reset (2) and started anew (3), its thread still sees a mismatch, however late
    // it wakes.
    unsigned generation = ++s->generation;
    if (settings.delayMs == 0) {
        s->state = result;
        s->changed.notify_all();
        return 1;
    }
    s->state = kStateRunning;
    unsigned delay = settings.delayMs;
    std::thread([s, generation, delay, result] {
        std::unique_lock<std::mutex> g(s->lock);
        auto stopped = [&] { return s->generation != generation; };
        // The condition is tested before sleeping, so a Reset that came before the thread took the
        // lock is not missed.
        if (delay == EnumSettings::kNever) s->changed.wait(g, stopped);
        else s->changed.wait_for(g, std::chrono::milliseconds(delay), stopped);
        if (stopped()) return;
        s->state = result;
        s->changed.notify_all();
    }).detach();
    return 1;
}

uint16_t Enumeration::State() const {
    std::lock_guard<std::mutex> g(m_shared->lock);
    return m_shared->state;
}

int Enumeration::Wait(unsigned ms) {
    std::unique_lock<std::mutex> g(m_shared->lock);
    if (!m_shared->started) return 1;
    bool ended = m_shared->changed.wait_for(g, std::chrono::milliseconds(ms),
                                            [&] { return m_shared->state != kStateRunning; });
    return ended ? 0 : 1;
}

void Enumeration::Reset() {
    std::lock_guard<std::mutex> g(m_shared->lock);
    ++m_shared->generation;
    m_shared->started = false;
    // Leaving the running state also releases callers blocked in Wait.
    m_shared->state = kStateFailed;
    m_shared->changed.notify_all();
}

}  // namespace vosktral
