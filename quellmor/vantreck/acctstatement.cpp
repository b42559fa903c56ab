// CAcctStatement: accounting statements, their filter and built-in values.
#include "acctstatement.h"

#include <cstring>
#include <ctime>

#include "access.h"
#include "module.h"

namespace {
struct BuiltinName {
    const char* name;  // after the '%', compared without case
    int kind;
};
// The position of an entry is its index in m_pBuiltin, so this table must keep the order of the
// enum Builtin. "NASAddress", for example, is the fourth entry and lands in slot 3, which is
// kNasAddress.
constexpr BuiltinName kBuiltins[] = {
    {"TransactionTime", kValueTime}, {"Time", kValueTime},       {"Type", kValueString},
    {"NASAddress", kValueAddress},   {"NASName", kValueString},  {"NASModel", kValueString},
    {"FullName", kValueString},      {"AuthType", kValueString},
};

// The host hands back each attribute the filter holds; the cookie is the
// parameter item of its first occurrence.
int PLUGCALL FilterCallback(void* requestObject, void* cookie, FilterValueRecord* value) {
    // A null data pointer is passed on with length 0, whatever length the record states.
    if (value && cookie)
        static_cast<CRequest*>(requestObject)
            ->SetParameter(static_cast<CParamItem*>(cookie)->m_nIndex, value->data,
                           value->data ? value->length : 0);
    return 1;
}

// When the host gives no text, the parameter stays as ResetParameters left it. The text must end
// in a zero byte, since strlen measures it.
void SetText(CRequest* request, const CParamItem* item, int slot, HostHandle host) {
    char* text = nullptr;
    HostGetText(slot, host, &text);
    if (text)
        request->SetParameter(item->m_nIndex, text, static_cast<int>(strlen(text)));
}
}  // namespace

CAcctStatement::CAcctStatement(const char* name, CAccess* owner, HostHandle instance)
    : CStatement(name, owner), m_hInstance(instance) {}

CAcctStatement::~CAcctStatement() {
    if (m_hFilter)
        HostReleaseFilter(m_hFilter);
}

// The filter has to exist before the template is parsed, because AddParameter registers each '@'
// name with m_hFilter.
int CAcctStatement::Setup(const char* templateText) {
    int rc = HostCreateFilter(m_hInstance, &m_hFilter);
    if (rc != 0) {
        // Cleared so that the destructor does not release a filter whose creation failed.
        m_hFilter = nullptr;
        PlugLog(0, "Failed creating filter (%d)", rc);
        return rc;
    }
    return ParseTemplate(templateText, "@%");
}

int CAcctStatement::AddParameter(const char* name, int index, int sqlType, int length, int scale,
                                 int nullable) {
    if (name[0] == '@') {
        CParamItem* item = AddParameterItem(name, index, 0, sqlType, length, scale, nullable);
        if (!item)
            return -1;
        // A repeated name copies the kind learned at its first occurrence and is not registered
        // again, so the host hands the value back once, for the first item.
        if (item->m_pFirst) {
            item->m_nKind = item->m_pFirst->m_nKind;
            return 0;
        }
        int kind = 0;
        // The item goes to the host as the cookie that FilterCallback gets back, so it must stay
        // alive as long as the filter is enumerated.
        if (HostAddFilterAttribute(m_hFilter, name + 1, item, &kind) != 0)
            return -1;
        item->m_nKind = kind;
        return 0;
    }
    if (name[0] == '%') {
        for (int b = 0; b < kBuiltinCount; ++b) {
            if (!DbEqualNoCase(name + 1, kBuiltins[b].name))
                continue;
            CParamItem* item =
                AddParameterItem(name, index, kBuiltins[b].kind, sqlType, length, scale, nullable);
            if (!item)
                return -1;
            // Only the first occurrence of a built-in is kept, and SetBuiltins sets the value
            // through that item's index.
            if (!m_pBuiltin[b])
                m_pBuiltin[b] = item;
            return 0;
        }
    }
    // Reached for a '%' name that is not in the table and for a name with neither marker.
    return -1;
}

// The host is asked only for values the template names; a null slot means that the built-in does
// not occur.
void CAcctStatement::SetBuiltins(CRequest* request, HostHandle host, const CDbString& typeName) {
    if (const CParamItem* item = m_pBuiltin[kTransactionTime]) {
        uint32_t seconds = 0;
        HostGetTransactionTime(host, &seconds);
        request->SetParameter(item->m_nIndex, &seconds, 4);
    }
    if (const CParamItem* item = m_pBuiltin[kTime]) {
        // This is the clock of the plug-in's own machine, whereas %TransactionTime comes from the
        // host.
        uint32_t now = static_cast<uint32_t>(time(nullptr));
        request->SetParameter(item->m_nIndex, &now, 4);
    }
    if (const CParamItem* item = m_pBuiltin[kType])
        request->SetParameter(item->m_nIndex, typeName.Data(), typeName.Length());
    if (const CParamItem* item = m_pBuiltin[kNasAddress]) {
        uint32_t address = 0;
        HostGetNasAddress(host, &address);
        request->SetParameter(item->m_nIndex, &address, 4);
    }
    if (const CParamItem* item = m_pBuiltin[kNasName])
        SetText(request, item, kSlotGetNasName, host);
    if (const CParamItem* item = m_pBuiltin[kNasModel])
        SetText(request, item, kSlotGetNasModel, host);
    if (const CParamItem* item = m_pBuiltin[kFullName])
        SetText(request, item, kSlotGetFullName, host);
    if (const CParamItem* item = m_pBuiltin[kAuthType])
        SetText(request, item, kSlotGetAuthType, host);
}

// Once Acquire has succeeded, each way out must pass through Release, or the pool loses a request
// for good.
int CAcctStatement::Execute(HostHandle host, const CDbString& typeName) {
    CRequest* request = nullptr;
    int rc = Acquire(&request);
    if (rc != 0)
        return rc;
    // Requests are used again for later records, so this comes before any value is set; an
    // attribute absent from this record must not keep the last one's value.
    request->ResetParameters();
    rc = HostEnumerateAttributes(host, m_hFilter, request, FilterCallback);
    if (rc != 0) {
        PlugLog(0, "Failed doing filter enumeration");
        Release(request);
        return rc;
    }
    SetBuiltins(request, host, typeName);
    rc = request->Execute();
    if (rc != 0)
        PlugLog(0, "Failed executing SQL statement");
    Release(request);
    // A record that was not written is not answered as written.
    return rc == 0 ? 0 : -1;
}
