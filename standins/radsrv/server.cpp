// The stand-in pipe server (see server.h).
#include "server.h"

#include <cstring>

#include "dbservice.h"
#include "dictservice.h"
#include "services.h"

namespace radsrv {

namespace {

// Answers requests over a message-mode named pipe. Start creates eight pipe instances and gives
// each a thread running InstanceLoop, which accepts one client after another and hands it to
// ServeClient. ServeClient gathers whole messages, passes each to Answer and writes back the bytes
// it returns. Answer logs the request, looks up its handler and applies at most one queued fault.
// Log, faults and handler table share m_lock, while the built-in handlers, except those for locks,
// take turns on m_dataLock. Stop ends the waits and joins the threads.
constexpr DWORD kPipeBufferSize = 65536;
constexpr int kInstances = 8;

// The service sits in the high half, so keys cannot collide: service 3 with operation 2 gives
// 0x30002.
uint32_t Key(uint16_t service, uint16_t operation) { return (uint32_t(service) << 16) | operation; }

// Waits for an overlapped operation or the stop event. Returns false when
// stopped or failed; *bytes gets the transferred count.
bool WaitIo(HANDLE pipe, OVERLAPPED* ov, HANDLE stopEvent, DWORD* bytes, DWORD* error) {
    // The operation's event comes first because the wait reports the lowest signalled index: an
    // operation that finishes just as the stop is signalled still counts as finished.
    HANDLE events[2] = {ov->hEvent, stopEvent};
    DWORD w = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    if (w != WAIT_OBJECT_0) {
        CancelIo(pipe);
        // Waits (TRUE) until the cancelled operation has really ended. Until then the system may
        // still write to the caller's OVERLAPPED and buffer, which are about to go out of scope.
        GetOverlappedResult(pipe, ov, bytes, TRUE);
        *error = ERROR_OPERATION_ABORTED;
        return false;
    }
    if (GetOverlappedResult(pipe, ov, bytes, FALSE)) {
        *error = 0;
        return true;
    }
    *error = GetLastError();
    return false;
}

}  // namespace

// Returns the first field with the tag. The pointer refers into this entry's own fields, so keep
// the LoggedRequest alive while using it; Log() hands out copies.
const WireField* LoggedRequest::Find(uint16_t tag) const {
    for (const WireField& f : fields)
        if (f.tag == tag) return &f;
    return nullptr;
}

std::string LoggedRequest::Text(uint16_t tag) const {
    const WireField* f = Find(tag);
    return f ? f->AsText() : "";
}

// Built-ins are registered here and not in Start, so Answer works on a server that has no pipe. A
// later Register for the same pair replaces the built-in.
Server::Server() { RegisterBuiltins(); }

// The threads use this object's members, and destroying a joinable std::thread ends the program,
// so they are joined first.
Server::~Server() { Stop(); }

void Server::RegisterBuiltins() {
    for (uint16_t op : kDbOperations)
        Register(1, op, [this](const WireRequest& in, ReplyWriter& out) {
            std::lock_guard<std::mutex> g(m_dataLock);
            AnswerDatabase(m_db, m_settings, in, out);
        });
    // The lock service may wait for another connection: no data lock here.
    for (uint16_t op : {1, 2})
        Register(10, op, [this](const WireRequest& in, ReplyWriter& out) { AnswerLock(m_locks, m_settings, in, out); });
    auto registerAll = [this](const ServiceEntry* entries, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            // The function pointer is copied so that the handler captures it by value. The loop
            // variable is gone by the time the handler runs.
            ServiceAnswer answer = entries[i].answer;
            Register(entries[i].service, entries[i].operation,
                     [this, answer](const WireRequest& in, ReplyWriter& out) {
                         std::lock_guard<std::mutex> g(m_dataLock);
                         answer(m_settings, in, out);
                     });
        }
    };
    registerAll(kSmallServices, kSmallServiceCount);
    registerAll(kDictionaryServices, kDictionaryServiceCount);
}

void Server::Register(uint16_t service, uint16_t operation, Handler handler) {
    std::lock_guard<std::mutex> g(m_lock);
    m_handlers[Key(service, operation)] = std::move(handler);
}

// Returns a snapshot copied under the lock, so the caller can walk it while pipe threads go on
// logging.
std::vector<LoggedRequest> Server::Log() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_log;
}

void Server::ClearLog() {
    std::lock_guard<std::mutex> g(m_lock);
    m_log.clear();
}

void Server::QueueFault(const ReplyFault& fault) {
    std::lock_guard<std::mutex> g(m_lock);
    m_faults.push_back(fault);
}

void Server::ClearFaults() {
    std::lock_guard<std::mutex> g(m_lock);
    m_faults.clear();
}

// The caller must hold m_lock, since this changes m_faults. The queue is searched in order and the
// first fault that matches with no skips left is removed and handed out. A match that is skipped
// only counts down, and the same request is still tried against later faults: skip = 1 goes to 0
// on the first match and applies on the second.
bool Server::TakeFault(const WireRequest& request, ReplyFault* fault) {
    auto text = [&](uint16_t tag) {
        const WireField* f = request.Find(tag);
        return f ? f->AsText() : std::string();
    };
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        ReplyFault& f = *it;
        if (f.service && f.service != request.service) continue;
        if (f.operation && f.operation != request.operation) continue;
        if (!f.className.empty() && f.className != text(2)) continue;
        if (!f.objectName.empty() && f.objectName != text(3)) continue;
        if (!f.property.empty() && f.property != text(4)) continue;
        if (f.skip) {
            --f.skip;
            continue;
        }
        *fault = f;
        // f refers to the queue's element, so it has to be copied out before the erase.
        m_faults.erase(it);
        return true;
    }
    return false;
}

std::vector<uint8_t> Server::Answer(const uint8_t* bytes, size_t length, uint32_t connection) {
    WireRequest request = ParseRequest(bytes, length);
    request.connection = connection;
    Handler handler;
    ReplyFault fault;
    bool faulted = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Logged before any check, so malformed and unserved requests appear in the log as well.
        m_log.push_back({request.service, request.operation, request.fields, request.wellFormed, connection,
                         std::vector<uint8_t>(bytes, bytes + length)});
        auto it = m_handlers.find(Key(request.service, request.operation));
        // Copied so that it can run after m_lock is released, even if Register replaces the entry
        // meanwhile. It stays empty for a malformed or unknown request, which is answered by
        // status below.
        if (request.wellFormed && request.reserved == 0 && it != m_handlers.end()) handler = it->second;
        faulted = TakeFault(request, &fault);
    }

    // Replacing faults: the request is not carried out.
    if (faulted && (fault.canned || fault.refuse || fault.lockResult != kLockResultAsIs)) {
        if (fault.delayMs) Sleep(fault.delayMs);
        // A canned reply wins over refuse, and refuse over lockResult. With kLockResultMissing
        // neither field below is written, leaving a reply with header status 0 and no fields.
        if (fault.canned) return fault.cannedReply;
        ReplyWriter w(fault.refuse ? fault.refuseStatus : 0);
        if (fault.refuse) w.U16(1, fault.refuseStatus);
        else if (fault.lockResult >= 0) w.U16(3, uint16_t(fault.lockResult));
        return w.Finish();
    }

    ReplyWriter out;
    if (!request.wellFormed || request.reserved != 0)
        out.SetHeaderStatus(kStatusMalformed);
    else if (!handler)
        out.SetHeaderStatus(kStatusNotImplemented);
    else
        handler(request, out);

    if (!faulted) return out.Finish();

    // The handler has already run, so its changes are in place during the delay. Neither mutex of
    // the server is held here, and other connections carry on.
    if (fault.delayMs) Sleep(fault.delayMs);
    if (fault.emptyReply) return {};
    // Has to come before Finish, which turns the writer's state into bytes.
    if (fault.setHeaderStatus) out.SetHeaderStatus(fault.headerStatus);
    std::vector<uint8_t> reply = out.Finish(!fault.missingEndTag);
    if (fault.setTag1Status) {
        // Replace an existing tag-1 field's value, or add one after the header.
        bool replaced = false;
        // Walks the finished bytes: after the header of three 16-bit words come fields of tag,
        // length and data, low byte first. Tag 0 is the end tag. Only a tag 1 of two bytes is
        // overwritten, so a four-byte one is left and a new field goes in before it.
        for (size_t p = 6; p + 4 <= reply.size();) {
            uint16_t tag = uint16_t(reply[p] | (reply[p + 1] << 8));
            uint16_t n = uint16_t(reply[p + 2] | (reply[p + 3] << 8));
            if (tag == 0) break;
            if (tag == 1 && n == 2) {
                reply[p + 4] = uint8_t(fault.tag1Status);
                reply[p + 5] = uint8_t(fault.tag1Status >> 8);
                replaced = true;
            }
            p += 4 + n;
        }
        if (!replaced) {
            uint8_t f[6] = {1, 0, 2, 0, uint8_t(fault.tag1Status), uint8_t(fault.tag1Status >> 8)};
            reply.insert(reply.begin() + 6, f, f + 6);
        }
    }
    // Padding comes before cutting, so with both set the cut decides: oversizeBytes 100 and
    // truncateTo 4 give 4 bytes. The defaults, 0 and SIZE_MAX, change nothing.
    if (fault.oversizeBytes > reply.size()) reply.resize(fault.oversizeBytes, 0);
    if (fault.truncateTo < reply.size()) reply.resize(fault.truncateTo);
    return reply;
}

// Returns true at once when already started, and the new name is then ignored. After a failure
// everything opened so far is closed and m_stopEvent is null again, so Start may be called anew.
bool Server::Start(const std::string& pipeName) {
    if (m_stopEvent) return true;
    m_pipePath = "\\\\.\\pipe\\" + pipeName;
    // Manual reset: one SetEvent wakes every pipe thread and stays signalled for waits that begin
    // later.
    m_stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!m_stopEvent) return false;
    // Every instance exists before Start returns, so clients may connect at
    // once; each thread serves its instance's clients one after the other.
    std::vector<HANDLE> instances;
    for (int i = 0; i < kInstances; ++i) {
        HANDLE h = CreateNamedPipeA(m_pipePath.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                    PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                    PIPE_UNLIMITED_INSTANCES, kPipeBufferSize, kPipeBufferSize, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            for (HANDLE x : instances) CloseHandle(x);
            CloseHandle(m_stopEvent);
            m_stopEvent = nullptr;
            return false;
        }
        instances.push_back(h);
    }
    // Threads start only once all instances exist, so the failure path above has none to join.
    for (HANDLE h : instances) m_threads.emplace_back([this, h] { InstanceLoop(h); });
    return true;
}

// Owns the pipe handle and closes it when the stop event ends the loop.
void Server::InstanceLoop(HANDLE pipe) {
    for (;;) {
        OVERLAPPED ov = {};
        ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        BOOL ok = ConnectNamedPipe(pipe, &ov);
        DWORD error = ok ? 0 : GetLastError();
        // ERROR_PIPE_CONNECTED means that a client arrived between the creation of the instance
        // and this call. It is a success although the call returns FALSE, and there is nothing to
        // wait for.
        bool connected = ok || error == ERROR_PIPE_CONNECTED;
        if (!connected && error == ERROR_IO_PENDING) {
            DWORD bytes = 0;
            connected = WaitIo(pipe, &ov, m_stopEvent, &bytes, &error);
        }
        CloseHandle(ov.hEvent);
        if (WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0) break;
        if (connected) {
            uint32_t id = m_nextConnection.fetch_add(1);
            ServeClient(pipe, id);
        }
        // An instance must be disconnected before ConnectNamedPipe can accept its next client.
        DisconnectNamedPipe(pipe);
    }
    CloseHandle(pipe);
}

void Server::ServeClient(HANDLE pipe, uint32_t connection) {
    std::vector<uint8_t> buffer(kPipeBufferSize);
    for (;;) {
        std::vector<uint8_t> message;
        DWORD error = 0;
        // Read one whole message, however many reads it takes.
        do {
            OVERLAPPED ov = {};
            ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            DWORD got = 0;
            BOOL ok = ReadFile(pipe, buffer.data(), DWORD(buffer.size()), &got, &ov);
            error = ok ? 0 : GetLastError();
            if (!ok && error == ERROR_IO_PENDING) {
                // WaitIo also returns false when a pending read filled the buffer but the message
                // goes on. That is no failure here: got holds a valid count and the loop reads the
                // rest. A message of 100000 bytes takes reads of 65536 and 34464.
                if (!WaitIo(pipe, &ov, m_stopEvent, &got, &error) && error != ERROR_MORE_DATA) got = 0;
            } else if (ok || error == ERROR_MORE_DATA) {
                GetOverlappedResult(pipe, &ov, &got, FALSE);
            }
            CloseHandle(ov.hEvent);
            if (error != 0 && error != ERROR_MORE_DATA) break;
            message.insert(message.end(), buffer.begin(), buffer.begin() + got);
        } while (error == ERROR_MORE_DATA);
        // The client has closed its end, the read failed or the server is stopping. A partly read
        // message is dropped unanswered.
        if (error != 0) break;

        std::vector<uint8_t> reply = Answer(message.data(), message.size(), connection);

        OVERLAPPED ov = {};
        ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        DWORD written = 0;
        BOOL ok = WriteFile(pipe, reply.data(), DWORD(reply.size()), &written, &ov);
        error = ok ? 0 : GetLastError();
        if (!ok && error == ERROR_IO_PENDING) ok = WaitIo(pipe, &ov, m_stopEvent, &written, &error);
        CloseHandle(ov.hEvent);
        if (!ok) break;
    }
    // A client that goes away gives up its locks.
    m_locks.ReleaseAll(connection);
}

void Server::Stop() {
    if (!m_stopEvent) return;
    // A thread inside a handler does not watch m_stopEvent, so the lock service, which can wait,
    // is told separately and before the joins.
    m_locks.Stop();
    SetEvent(m_stopEvent);
    for (std::thread& t : m_threads) t.join();
    m_threads.clear();
    // Closed only after the joins because the threads wait on this handle. The null value makes a
    // second Stop return early and lets Start run again.
    CloseHandle(m_stopEvent);
    m_stopEvent = nullptr;
}

}  // namespace radsrv
