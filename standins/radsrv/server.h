// The stand-in for the RADIUS server's "RADIUS Server API" pipe service.
// Serves message-mode pipe instances on threads, dispatches requests by
// service and operation to the configuration database, the edit lock and
// the small services, logs every request and applies scripted faults.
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

#include "configdb.h"
#include "lockservice.h"
#include "settings.h"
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
    uint32_t connection;
    std::vector<uint8_t> bytes;  // the message as it came
    const WireField* Find(uint16_t tag) const;
    std::string Text(uint16_t tag) const;  // "" when the field is absent
};

// lockResult of a fault that leaves the lock reply alone.
constexpr int kLockResultAsIs = -2;
// lockResult of a lock reply without its result field.
constexpr int kLockResultMissing = -1;

// A change to one reply. Faults queue up; each waits for the first request
// that it matches and applies to that one reply. A fault without matching
// criteria takes the next request.
struct ReplyFault {
    // Matching (0 or empty: any). The texts are fields 2, 3 and 4 of a
    // database request: class, object and property.
    uint16_t service = 0;
    uint16_t operation = 0;
    std::string className;
    std::string objectName;
    std::string property;
    // Matching requests to let pass before this one (1: the second match).
    unsigned skip = 0;

    // Replacements: the request is not carried out.
    bool refuse = false;  // the reply is header and tag 1 = refuseStatus
    uint16_t refuseStatus = 0;
    bool canned = false;  // the reply is cannedReply, byte for byte
    std::vector<uint8_t> cannedReply;
    int lockResult = kLockResultAsIs;  // the lock reply: header 0, tag 3 = this

    // Changes to the reply of a request that is carried out.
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

    // What the services answer from; change them only while no request
    // is in flight.
    ServerSettings& Settings() { return m_settings; }
    ConfigDb& Database() { return m_db; }
    EditLocks& Locks() { return m_locks; }

    std::vector<LoggedRequest> Log() const;
    void ClearLog();
    void QueueFault(const ReplyFault& fault);
    void ClearFaults();

    // One request in, one reply out: logging, dispatch and faults. The pipe
    // threads call it; tests may too.
    std::vector<uint8_t> Answer(const uint8_t* bytes, size_t length, uint32_t connection = 0);

private:
    void RegisterBuiltins();
    bool TakeFault(const WireRequest& request, ReplyFault* fault);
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
    // Held while a handler reads or changes the database or the settings
    // (not while the lock service waits), so connections take turns.
    std::mutex m_dataLock;
    ServerSettings m_settings;
    ConfigDb m_db;
    EditLocks m_locks;
};

}  // namespace radsrv
