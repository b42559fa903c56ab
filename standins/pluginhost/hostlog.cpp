// The stand-in host's timestamped, thread-safe log.
#include "hostlog.h"

namespace pluginhost {

// Stamps each entry with milliseconds from a steady clock and appends it to one list under a
// mutex. Readers get copies, and WaitFor sleeps on a condition variable that Add signals.
HostLog::HostLog() : m_start(std::chrono::steady_clock::now()) {}

double HostLog::NowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
        .count();
}

void HostLog::Add(int level, std::string text) {
    // Taken before the lock, so waiting for the mutex does not count; entries from two threads may
    // be stored slightly out of time order.
    double ms = NowMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_echo)
        fprintf(m_echo, "[%9.3f] %d %s\n", ms / 1000.0, level, text.c_str());
    m_entries.push_back({ms, level, std::move(text)});
    m_added.notify_all();
}

std::vector<LogEntry> HostLog::Entries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

std::vector<LogEntry> HostLog::Matching(const std::string& part) const {
    std::vector<LogEntry> found;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const LogEntry& e : m_entries)
        if (e.text.find(part) != std::string::npos)
            found.push_back(e);
    return found;
}

bool HostLog::WaitFor(const std::string& part, size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate also runs before the first sleep, so entries logged earlier count.
    return m_added.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        size_t n = 0;
        for (const LogEntry& e : m_entries)
            if (e.text.find(part) != std::string::npos)
                ++n;
        return n >= count;
    });
}

}  // namespace pluginhost
