// CAccess: the worker thread that keeps one library object's connection.
#include "access.h"

#include "module.h"
#include "configreader.h"

namespace {
// The worker thread runs a cycle: set up the environment, connect, open the statement pools, sleep
// while the connected flag holds, tear everything down, wait, and try again. Other threads steer
// it through the mutex-guarded stop and connected flags, and each change that must be noticed at
// once is followed by a release of the wake semaphore. The second semaphore is released twice in a
// worker's life: after the first attempt, for Begin, and at the end of the thread, for End.
constexpr long kSemaphoreMaximum = 0xFFFF;
constexpr uint32_t kActivePollMs = 1000;
constexpr uint32_t kBackoffSlackMs = 100;
}  // namespace

// Any failed Create undoes the others and leaves m_bValid at 0, which makes Begin return -1.
CAccess::CAccess() {
    if (m_Mutex.Create() && m_WakeSem.Create(0, kSemaphoreMaximum) &&
        m_hThreadDoneSem.Create(0, kSemaphoreMaximum)) {
        m_bValid = 1;
    } else {
        m_hThreadDoneSem.Close();
        m_WakeSem.Close();
        m_Mutex.Close();
    }
}

CAccess::~CAccess() {
    if (m_bValid) {
        End();
        m_hThreadDoneSem.Close();
        m_WakeSem.Close();
        m_Mutex.Close();
    }
}

void CAccess::OnDatabaseError() {
    ClearConnected();
    m_WakeSem.Release(1);
}

int CAccess::Begin() {
    if (!m_bValid)
        return -1;
    // The thread is not marked started yet, so on failure End skips the wait and only frees the
    // environment.
    if (!m_Thread.Start(ThreadEntry, this)) {
        End();
        return -1;
    }
    m_bThreadStarted = 1;
    m_hThreadDoneSem.Wait(kWaitForever);
    return 0;
}

int CAccess::End() {
    if (m_bThreadStarted) {
        // Stop goes first: from then on SetConnected does nothing, so a worker still busy
        // connecting cannot raise the flag again and sleep without end. The wake comes last, when
        // both flags already read as stopped.
        SetStop();
        ClearConnected();
        m_WakeSem.Release(1);
        if (!m_hThreadDoneSem.Wait(m_nEndWaitMs))
            PlugLog(0, "Database worker thread has not ended after %d ms; still waiting for it",
                    static_cast<int>(m_nEndWaitMs));
        m_Thread.Join();
        m_bThreadStarted = 0;
    }
    Terminate();
    return 0;
}

void CAccess::SetStop() {
    Lock();
    m_bStop = 1;
    Unlock();
}

void CAccess::SetConnected() {
    Lock();
    if (!m_bStop)
        m_bConnected = 1;
    Unlock();
}

void CAccess::ClearConnected() {
    Lock();
    m_bConnected = 0;
    Unlock();
}

bool CAccess::IsConnected() {
    Lock();
    bool connected = m_bConnected != 0;
    Unlock();
    return connected;
}

bool CAccess::IsStopped() {
    Lock();
    bool stopped = m_bStop != 0;
    Unlock();
    return stopped;
}

int CAccess::ActiveCount() {
    Lock();
    int active = m_nActive;
    Unlock();
    return active;
}

unsigned CAccess::ThreadEntry(void* self) {
    static_cast<CAccess*>(self)->Thread();
    return 0;
}

void CAccess::Thread() {
    const uint32_t minimum = static_cast<uint32_t>(m_nReconnectMin) * 1000u;
    const uint32_t maximum = static_cast<uint32_t>(m_nReconnectMax) * 1000u;
    uint32_t delay = 0;
    bool firstReported = false;
    for (;;) {
        int rc = Init();
        if (rc == 0)
            rc = OpenConnection();
        if (rc == 0)
            rc = OpenAll();
        const bool good = rc == 0;

        // Connected before Begin is released, so a request made as soon as
        // LibCreate returns after a good attempt is served. Set once: a
        // request failing right away clears it again, and that must stick.
        if (good) {
            delay = 0;
            SetConnected();
        }
        if (!firstReported) {
            m_hThreadDoneSem.Release(1);
            HostSetStatus(good ? "SQL connection established" : "Initial SQL connect attempt failed");
            firstReported = true;
        }
        if (good) {
            // The flag decides, not the wake, since the semaphore may still hold counts from
            // earlier releases.
            while (IsConnected())
                m_WakeSem.Wait(kWaitForever);
        }

        // The delay runs from here, before the teardown.
        const uint32_t t0 = PlatTickCount();
        // Order matters: cancel running requests, wait until none is active, and only then free
        // the statements and, after them, the connection they belong to.
        CancelAll();
        while (ActiveCount() != 0)
            m_WakeSem.Wait(kActivePollMs);
        CloseAll();
        CloseConnection();

        // With a minimum of 1 s and a maximum of 4 s the delays run 1, 2, 4, 4. The minimum is
        // applied last, so it wins over a smaller maximum.
        delay *= 2;
        if (delay >= maximum)
            delay = maximum;
        if (delay <= minimum)
            delay = minimum;

        if (IsStopped())
            break;
        // Unsigned subtraction keeps elapsed right across a counter wrap. A stray wake only leads
        // to another wait for the rest.
        for (uint32_t elapsed; (elapsed = PlatTickCount() - t0) < delay;) {
            m_WakeSem.Wait(delay - elapsed + kBackoffSlackMs);
            if (IsStopped())
                break;
        }
        if (IsStopped())
            break;
    }
    m_hThreadDoneSem.Release(1);
}

// With neither wait key set, the maximum of 0 lies below the minimum of 20, so every delay is 20
// s.
void CAccess::ReadConnectionSettings(CConfigReader& config) {
    config.ReadText("Settings", "Connect", "", &m_pszConnect, kConfigConnectSize);
    config.ReadInt("Settings", "WaitReconnect", 20, &m_nReconnectMin);
    config.ReadInt("Settings", "MaxWaitReconnect", 0, &m_nReconnectMax);
    config.ReadInt("Settings", "ConnectTimeout", 20, &m_nConnectTimeout);
}
