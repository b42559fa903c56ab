// CAcctLibrary: configuration, statements, type table and dispatch.
#include "acctlibrary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "module.h"

// End must be called here and not left to a base destructor, where virtual calls would no longer
// reach this class's CloseAll and CancelAll. The type entries go before the statements they point
// at.
CAcctLibrary::~CAcctLibrary() {
    End();  // the worker stops and closes every pool first
    for (CTypeEntry*& head : m_pBuckets) {
        while (head) {
            CTypeEntry* next = head->m_pNext;
            delete head;
            head = next;
        }
    }
    RemoveAll();
}

// The settings are read before the types because each new statement copies them as its defaults.
// The type table is complete before Begin, and Dispatch then walks it without a lock, so it must
// not change until the destructor. A rejected type does not make Load fail.
int CAcctLibrary::Load(HostHandle instance, const char* file, const char* name) {
    m_hInstance = instance;
    SetFileName(file);
    ReadConnectionSettings(*this);
    ReadString("Settings", "ParameterMarker", "?", &m_ParameterMarker, kConfigMarkerSize);
    ReadInt("Settings", "UTC", 0, &m_bUtc);
    ReadInt("Settings", "MaxConcurrent", 1, &m_nMaxRequests);
    ReadInt("Settings", "QueryTimeout", 20, &m_nQueryTimeout);
    ReadInt("Settings", "ConcurrentTimeout", 20, &m_nConcurrentTimeout);

    char* keys = nullptr;
    int length = 0;
    if (ReadKeyList("Type", &keys, kConfigKeyListSize, &length) == 0) {
        // The keys lie one after another, each ending in a zero byte: "1" and "40" take 5 bytes
        // and start at offsets 0 and 2. An empty key or the length ends the walk.
        for (const char* key = keys; key < keys + length && *key; key += strlen(key) + 1)
            LoadType(key);
        free(keys);
    }
    Begin();
    return 0;
}

// One key of [Type]: a type number naming a statement.
void CAcctLibrary::LoadType(const char* key) {
    char* end = nullptr;
    unsigned long number = strtoul(key, &end, 10);
    // The first test catches a key without digits, the second one with trailing text such as
    // "12x". A minus sign passes: "-1" wraps in strtoul and becomes -1 again as an int.
    if (end == key || *end != 0) {
        PlugLog(0, "Invalid Type entry (must be numeric): %s", key);
        return;
    }
    const int type = static_cast<int>(number);
    CDbString statementName;
    ReadString("Type", key, "", &statementName, kConfigTypeValueSize);
    char defaultName[32];
    // The default name comes from the parsed number, not the key text: key "007" gives "7".
    snprintf(defaultName, sizeof defaultName, "%ld", static_cast<long>(type));
    CDbString typeName;
    ReadString("TypeNames", key, defaultName, &typeName, kConfigTypeValueSize);
    // A type with an empty value gets no entry, so Dispatch treats it like an unknown type.
    if (statementName.Length() == 0)
        return;
    CAcctStatement* statement = FindOrCreateStatement(statementName.Data());
    if (!statement)
        return;
    CTypeEntry* entry = new (std::nothrow) CTypeEntry;
    if (!entry)
        return;
    entry->m_nType = type;
    entry->m_pStatement = statement;
    entry->m_TypeName.Assign(typeName.Data(), typeName.Length());
    // The low five bits pick one of 32 buckets, so types 1 and 33 share bucket 1; the unsigned
    // cast puts -1 in bucket 31.
    CTypeEntry*& head = m_pBuckets[static_cast<unsigned>(type) & 0x1F];
    // New entries go in front, so if keys "7" and "07" both exist, the one read later answers for
    // type 7.
    entry->m_pNext = head;
    head = entry;
}

// Types that name the same statement share one object and thus its request limit. Names are
// compared with case.
CAcctStatement* CAcctLibrary::FindOrCreateStatement(const char* name) {
    for (int i = 0; i < Size(); ++i)
        if (strcmp(Element(i)->Name(), name) == 0)
            return Element(i);

    CDbString section;
    section.Append("Type/", 5, 64);
    section.Append(name, static_cast<int>(strlen(name)), 64);
    CAcctStatement* statement = new (std::nothrow) CAcctStatement(name, this, m_hInstance);
    if (!statement)
        return nullptr;
    statement->m_bUtc = m_bUtc;
    // The library's value is the fallback: with MaxConcurrent=4 in Settings and no such key in
    // this section, the statement gets 4. UTC and the marker have no override per statement.
    ReadInt(section.Data(), "MaxConcurrent", m_nMaxRequests, &statement->m_nMaxRequests);
    ReadInt(section.Data(), "QueryTimeout", m_nQueryTimeout, &statement->m_nQueryTimeout);
    ReadInt(section.Data(), "ConcurrentTimeout", m_nConcurrentTimeout,
            &statement->m_nConcurrentTimeout);
    statement->m_ParameterMarker.Assign(m_ParameterMarker.Data(), m_ParameterMarker.Length());
    CDbString sql;
    ReadString(section.Data(), "SQL", "", &sql, kConfigSqlSize);
    // Runs once the marker and limits are in place. A statement that fails here is not in the list
    // yet, so it is deleted directly, and the next type naming it tries again.
    if (statement->Setup(sql.Data()) != 0) {
        delete statement;
        return nullptr;
    }
    return Add(statement) ? statement : nullptr;
}

int CAcctLibrary::Dispatch(HostHandle request, int type) {
    // The type's own name is passed along because a shared statement cannot tell which type led to
    // it. A type without an entry returns 0 and runs nothing.
    for (CTypeEntry* e = m_pBuckets[static_cast<unsigned>(type) & 0x1F]; e; e = e->m_pNext)
        if (e->m_nType == type)
            return e->m_pStatement->Execute(request, e->m_TypeName);
    return 0;
}

// Stops at the first failure and leaves the pools opened so far open. CloseAll visits every
// statement, so ClosePool must also cope with a pool that was never opened.
int CAcctLibrary::OpenAll() {
    for (int i = 0; i < Size(); ++i) {
        int rc = Element(i)->OpenPool();
        if (rc != 0)
            return rc;
    }
    return 0;
}

void CAcctLibrary::CloseAll() {
    for (int i = 0; i < Size(); ++i)
        Element(i)->ClosePool();
}

void CAcctLibrary::CancelAll() {
    for (int i = 0; i < Size(); ++i)
        Element(i)->CancelPool();
}
