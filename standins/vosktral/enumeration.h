// One background enumeration of the stand-in account browser (domains or
// hosts): started, running for the fixture's delay on a thread of its own,
// ended done or failed, waited for with a limit, reset. Portable.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "fixture.h"

namespace vosktral {

// The states the library reports; not started counts as failed (nothing
// was enumerated).
constexpr uint16_t kStateFailed = 0;
constexpr uint16_t kStateRunning = 1;
constexpr uint16_t kStateDone = 2;

class Enumeration {
public:
    Enumeration();
    // A running enumeration is abandoned, not waited for: its thread ends on
    // its own (or with the process) and touches only the state it shares.
    ~Enumeration();
    Enumeration(const Enumeration&) = delete;
    Enumeration& operator=(const Enumeration&) = delete;

    // 0 when the settings make the start fail (the state stays as it was);
    // otherwise 1, and a new run begins unless one is running already. A
    // delay of 0 ends the run before Start returns.
    int Start(const EnumSettings& settings);
    uint16_t State() const;
    // 0 when no run is going on at the end of the wait (it ended within ms
    // or had ended before); 1 when it still runs or was never started.
    int Wait(unsigned ms);
    // Ends a running run at once and forgets the result: not started again.
    void Reset();

private:
    struct Shared {
        std::mutex lock;
        std::condition_variable changed;
        uint16_t state = kStateFailed;
        bool started = false;
        unsigned generation = 0;  // a reset or a new run makes older threads stop
    };
    std::shared_ptr<Shared> m_shared;
};

}  // namespace vosktral
