// The stand-in host's log: thread-safe, every entry with the milliseconds
// since the host started, the level the plug-in gave and the text. Tests
// read it back; the demo echoes it to a stream.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace pluginhost {

struct LogEntry {
    double ms;  // since the log was made
    int level;
    std::string text;
};

class HostLog {
public:
    HostLog();
    void Add(int level, std::string text);
    std::vector<LogEntry> Entries() const;
    // Entries whose text contains the given part.
    std::vector<LogEntry> Matching(const std::string& part) const;
    size_t Count(const std::string& part) const { return Matching(part).size(); }
    // Waits until at least count entries contain the part; false on timeout.
    bool WaitFor(const std::string& part, size_t count, int timeoutMs) const;
    double NowMs() const;
    void EchoTo(FILE* stream) { m_echo = stream; }

private:
    std::chrono::steady_clock::time_point m_start;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_added;
    std::vector<LogEntry> m_entries;
    FILE* m_echo = nullptr;
};

}  // namespace pluginhost
