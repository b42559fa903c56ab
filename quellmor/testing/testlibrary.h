// A minimal module over the database core for the request and pool tests:
// statements whose parameter names say their kind by their second letter
// (%i integer, %a address, %t time, %s string, %b binary), and a library
// object that opens, closes and cancels their pools.
#pragma once
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "access.h"
#include "statement.h"

class CTestStatement : public CStatement {
public:
    CTestStatement(CAccess* owner, int maxRequests, int concurrentTimeout, int queryTimeout, int utc)
        : CStatement("test", owner) {
        m_ParameterMarker.Assign("?");
        m_nMaxRequests = maxRequests;
        m_nConcurrentTimeout = concurrentTimeout;
        m_nQueryTimeout = queryTimeout;
        m_bUtc = utc;
    }
    int AddParameter(const char* name, int index, int sqlType, int length, int scale,
                     int nullable) override {
        static const char kKinds[] = "iatsb";
        const char* k = name[0] ? strchr(kKinds, name[1]) : nullptr;
        if (!k || !*k)
            return -1;
        int kind = static_cast<int>(k - kKinds) + 1;
        return AddParameterItem(name, index, kind, sqlType, length, scale, nullable) ? 0 : -1;
    }
    CRequest* CreateRequest() override {
        ++created;
        return CStatement::CreateRequest();
    }
    // The index of a parameter by name.
    int Index(const char* name) const {
        for (int i = 0; i < ParamCount(); ++i)
            if (strcmp(Param(i)->m_Name.Data(), name) == 0)
                return Param(i)->m_nIndex;
        return -1;
    }
    std::atomic<int> created{0};
};

// A request taken from a pool and given back when the lease ends, so a
// failed assertion never leaves a request counted as active.
class PoolLease {
public:
    explicit PoolLease(CStatement* st) : m_st(st) { result = st->Acquire(&request); }
    ~PoolLease() {
        if (result == 0)
            m_st->Release(request);
    }
    PoolLease(const PoolLease&) = delete;
    PoolLease& operator=(const PoolLease&) = delete;
    CRequest* request = nullptr;
    int result;

private:
    CStatement* m_st;
};

class CTestLibrary : public CAccess {
public:
    explicit CTestLibrary(const std::string& connect, int waitReconnect = 1, int maxWait = 0) {
        m_pszConnect = strdup(connect.c_str());
        m_nReconnectMin = waitReconnect;
        m_nReconnectMax = maxWait;
        m_nConnectTimeout = 2;
    }
    ~CTestLibrary() override { End(); }

    // A statement over the template (markers "%"), or NULL when it fails.
    CTestStatement* AddStatement(const char* templateText, int maxRequests = 1,
                                 int concurrentTimeout = 2, int queryTimeout = 20, int utc = 1) {
        auto st = std::make_unique<CTestStatement>(this, maxRequests, concurrentTimeout,
                                                   queryTimeout, utc);
        if (st->ParseTemplate(templateText, "%") != 0)
            return nullptr;
        statements.push_back(std::move(st));
        return statements.back().get();
    }
    int OpenAll() override {
        for (auto& s : statements)
            if (int rc = s->OpenPool())
                return rc;
        return 0;
    }
    void CloseAll() override {
        for (auto& s : statements)
            s->ClosePool();
    }
    void CancelAll() override {
        for (auto& s : statements)
            s->CancelPool();
    }
    bool WaitConnected(int ms = 5000) {
        for (int waited = 0; !IsConnected(); waited += 10) {
            if (waited >= ms)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::vector<std::unique_ptr<CTestStatement>> statements;
};
