// The stand-in for the RADIUS server's "RADIUS Server API" pipe service.
// Serves message-mode pipe instances on threads, dispatches requests by
// service and operation, logs every request and applies scripted faults.
// Usable inside a test process or from the radsrv program. Win32 only.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wire.h"

namespace radsrv {

// Header statuses of the stand-in's own refusals.
constexpr uint16_t kStatusMalformed = 0x66;       // not a well-formed request
constexpr uint16_t kStatusNotImplemented = 0x6A;  // service/operation not served

struct LoggedRequest {
    uint16_t service;
    uint16_t operation;
    std::vector<WireField> fields;
    bool wellFormed;
    const WireField* Find(uint16_t tag) const;
};

// A change to one reply. Faults queue up and each applies to one reply, in
// the order the replies are sent.
struct ReplyFault {
    bool setHeaderStatus = false;
    uint16_t headerStatus = 0;
    bool setTag1Status = false;  // replaces (or adds) the tag-1 field
    uint16_t tag1Status = 0;
    bool missingEndTag = false;
    bool emptyReply = false;      // write a message of zero bytes
    size_t oversizeBytes = 0;     // pad the reply to this many bytes
    size_t truncateTo = SIZE_MAX; // cut the reply to this many bytes
    unsigned delayMs = 0;         // wait before replying
};

// Values the built-in services report.
struct ServerSettings {
    uint32_t version = 0x13200;         // service 11 operation 2
    uint32_t capabilities = 0x44F;      // service 11 operation 1
    uint32_t requiredAdminVersion = 0;  // service 11 operation 3: refuse older
};

using Handler = std::function<void(const WireRequest&, ReplyWriter&)>;

class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Adds or replaces the handler of one service/operation.
    void Register(uint16_t service, uint16_t operation, Handler handler);

    bool Start(const std::string& pipeName = "RADIUS Server API");
    void Stop();

    ServerSettings& Settings() { return m_settings; }

    std::vector<LoggedRequest> Log() const;
    void ClearLog();
    void QueueFault(const ReplyFault& fault);
    void ClearFaults();

    // One request in, one reply out: logging, dispatch and faults. The pipe
    // threads call it; tests may too.
    std::vector<uint8_t> Answer(const uint8_t* bytes, size_t length, uint32_t connection = 0);

private:
    void RegisterBuiltins();
    void InstanceLoop(HANDLE pipe);
    void ServeClient(HANDLE pipe, uint32_t connection);

    std::string m_pipePath;
    HANDLE m_stopEvent = nullptr;
    std::vector<std::thread> m_threads;  // one per pipe instance
    std::atomic<uint32_t> m_nextConnection{1};

    mutable std::mutex m_lock;  // log, faults, handlers (not held while a handler runs)
    std::map<uint32_t, Handler> m_handlers;
    std::vector<LoggedRequest> m_log;
    std::deque<ReplyFault> m_faults;
    ServerSettings m_settings;
};

}  // namespace radsrv
