// CAccess: one library object's connection kept by a worker thread, which
// connects, opens every statement's request pool, sleeps while the
// connection is good, tears down after a database error and reconnects
// after a delay that doubles from WaitReconnect up to MaxWaitReconnect.
#pragma once
#include "dbconnect.h"
#include "platform.h"

class CConfigReader;

// How long End waits for the worker before it says so.
constexpr uint32_t kWorkerEndWaitMs = 180000;

class CAccess : public CDbConnect {
public:
    CAccess();
    ~CAccess() override;

    // Clears the connected flag and wakes the worker, which then rebuilds
    // the connection and every pool.
    void OnDatabaseError() override;

    // Supplied by the module class for all of its statements.
    virtual int OpenAll() = 0;
    virtual void CloseAll() = 0;
    virtual void CancelAll() = 0;

    // Starts the worker and returns once its first connection attempt is
    // over; after a good attempt the object is connected by then. -1 when
    // the kernel objects or the thread could not be made.
    int Begin();
    // Stops the worker: waits up to 180 s for it to say it ended; should it
    // not, logs that and keeps waiting for the thread itself, since nothing
    // may be freed while it runs. Then frees the environment.
    int End();

    // Locked accessors (the mutex is taken without limit).
    void SetStop();
    void SetConnected();  // only while the stop flag is 0
    void ClearConnected();
    bool IsConnected();
    bool IsStopped();
    int ActiveCount();

    // The mutex also guards the active count and the statements' free lists.
    void Lock() { m_Mutex.Lock(); }
    void Unlock() { m_Mutex.Unlock(); }
    // With the mutex held.
    bool ConnectedLocked() const { return m_bConnected != 0; }
    void AddActiveLocked(int delta) { m_nActive += delta; }

protected:
    // The connection keys of section "Settings" that every library reads:
    // Connect, WaitReconnect, MaxWaitReconnect and ConnectTimeout.
    void ReadConnectionSettings(CConfigReader& config);

    int m_nReconnectMin = 30;  // seconds
    int m_nReconnectMax = 0;   // seconds
    uint32_t m_nEndWaitMs = kWorkerEndWaitMs;

private:
    static unsigned ThreadEntry(void* self);
    void Thread();

    CPlatMutex m_Mutex;
    CPlatSemaphore m_WakeSem;
    CPlatSemaphore m_hThreadDoneSem;
    CPlatThread m_Thread;
    int m_bStop = 0;
    int m_bConnected = 0;
    int m_bThreadStarted = 0;
    int m_bValid = 0;
    int m_nActive = 0;
};
