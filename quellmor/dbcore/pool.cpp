// The request pool of a statement: up to MaxConcurrent prepared requests,
// built by the worker on every connection and taken by host threads. The
// owner's mutex guards the free list; the semaphore counts idle requests
// not yet promised to a waiting caller. A caller is counted as active from
// before its wait, so nothing is destroyed while anyone waits or runs.
#include "access.h"
#include "module.h"
#include "statement.h"

int CStatement::OpenPool() {
    ClosePool();
    while (m_Requests.Size() < m_nMaxRequests) {
        CRequest* request = CreateRequest();
        if (!request)
            break;
        if (!m_Requests.Add(request))
            break;
        request->m_pNextFree = m_pFreeHead;
        m_pFreeHead = request;
    }
    if (m_Requests.Size() == 0 || !m_PoolSem.Create(m_Requests.Size(), 0xFFFF)) {
        ClosePool();
        return -1;
    }
    m_bPoolOpen = 1;
    return 0;
}

int CStatement::ClosePool() {
    if (m_bPoolOpen) {
        m_PoolSem.Close();
        m_bPoolOpen = 0;
    }
    m_pFreeHead = nullptr;
    m_Requests.RemoveAll();
    return 0;
}

void CStatement::CancelPool() {
    for (int i = 0; i < m_Requests.Size(); ++i)
        m_Requests.Element(i)->Cancel();
}

int CStatement::Acquire(CRequest** request) {
    m_pOwner->Lock();
    if (!m_pOwner->ConnectedLocked()) {
        m_pOwner->Unlock();
        PlugLog(1, "Cannot issue database request - not connected");
        return -1;
    }
    m_pOwner->AddActiveLocked(+1);
    m_pOwner->Unlock();

    const uint32_t ms = m_nConcurrentTimeout > 0 ? static_cast<uint32_t>(m_nConcurrentTimeout) * 1000u : 0;
    if (!m_PoolSem.Wait(ms)) {
        m_pOwner->Lock();
        m_pOwner->AddActiveLocked(-1);
        m_pOwner->Unlock();
        PlugLog(1, "Timeout waiting for request resource");
        return -3;
    }
    m_pOwner->Lock();
    CRequest* r = m_pFreeHead;
    m_pFreeHead = r->m_pNextFree;
    m_pOwner->Unlock();
    *request = r;
    return 0;
}

void CStatement::Release(CRequest* request) {
    m_pOwner->Lock();
    request->m_pNextFree = m_pFreeHead;
    m_pFreeHead = request;
    m_pOwner->AddActiveLocked(-1);
    m_PoolSem.Release(1);
    m_pOwner->Unlock();
}
