// The stand-in host's function table and its bookkeeping.
#include "host.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "hosttext.h"

namespace pluginhost {
namespace slots {

// Slots of the table, as the host numbers them.
enum : int {
    // The table is indexed by these numbers. A number missing here, such as 3 or 16, keeps the
    // trap that FillTraps put there.
    kGetProfileString = 1,
    kGetProfileInt = 2,
    kLog = 5,
    kSetStatus = 7,
    kRegisterAuthLibrary = 8,
    kRegisterAuthMethod = 9,
    kSetUserProfile = 15,
    kSetUserFullName = 17,
    kCheckPassword = 18,
    kRegisterAcctLibrary = 23,
    kCreateFilter = 24,
    kAddFilterAttribute = 25,
    kReleaseFilter = 26,
    kEnumerateAttributes = 27,
    kGetNasAddress = 28,
    kGetNasName = 29,
    kGetNasModel = 30,
    kGetFullName = 31,
    kGetAuthType = 32,
    kGetTransactionTime = 33,
};

// The host's view of the records it builds.
struct PasswordEntry {
    int type;
    char* text;
};
struct ValueRecord {
    uint32_t reserved;
    const unsigned char* data;
    int length;
};
using EnumCallback = int(HOSTCALL*)(void* requestObject, void* cookie, ValueRecord* value);

struct FilterEntry {
    // Matched against attribute names without regard to case.
    std::string name;
    // Handed back to the callback untouched, so the plug-in can tell which entry matched.
    void* cookie;
};
struct Filter {
    // Kept so that adding to or releasing a filter, which gets only the filter pointer, still
    // reaches the host's dictionary and counters.
    Host* host;
    std::vector<FilterEntry> entries;
};

// Each slot number instantiates a function of its own. A table entry is called without being told
// its index, so the number has to be built into the function for the message to name it.
template <int N>
void HOSTCALL TrapSlot() {
    fprintf(stderr, "pluginhost: the plug-in called unused host slot %d\n", N);
    // abort need not flush open streams, so the message is pushed out first.
    fflush(stderr);
    abort();
}

// The fold expands to one assignment per index, 0 to 47 for a table of 48. It overwrites whatever
// the entries held, so it has to run before the real functions are stored.
template <int... N>
void FillTraps(Proc* table, std::integer_sequence<int, N...>) {
    ((table[N] = &TrapSlot<N>), ...);
}

// The context is what Host::Context() returned, a Host pointer turned into void*, so this cast is
// its exact reverse.
Host* HostOf(void* context) {
    return static_cast<Host*>(context);
}
// A request handle points to a RequestHandle, not to the HostRequest itself. Functions that need
// the host as well cast the handle themselves.
HostRequest* RequestOf(void* handle) {
    return static_cast<RequestHandle*>(handle)->request;
}

int HOSTCALL GetProfileString(void* context, const char* file, const char* section,
                              const char* key, const char* dflt, char* buffer, int size,
                              int* length) {
    Host* host = HostOf(context);
    // A forced code returns before anything is written, so buffer and length keep the caller's
    // contents.
    if (int code = host->faults.profile.load())
        return code;
    return ProfileString(host->Config().Get(file ? file : ""), section, key, dflt, buffer, size,
                         length);
}

int HOSTCALL GetProfileInt(void* context, const char* file, const char* section, const char* key,
                           int dflt, int* value) {
    Host* host = HostOf(context);
    // Even a forced failure stores the default, just as ProfileInt does on its own error returns.
    if (int code = host->faults.profile.load()) {
        *value = dflt;
        return code;
    }
    return ProfileInt(host->Config().Get(file ? file : ""), section, key, dflt, value);
}

void HOSTCALL Log(void* context, int level, const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass over the same arguments needs its own
    // copy, taken beforehand.
    va_copy(again, args);
    int n = vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string text;
    // n is the full length without the NUL, so 511 characters still fit in small and 512 do not.
    // For n = 600 the string grows to 601 to hold the NUL, is formatted again and is cut back to
    // 600.
    if (n >= static_cast<int>(sizeof small)) {
        text.resize(static_cast<size_t>(n) + 1);
        vsnprintf(&text[0], text.size(), format, again);
        text.resize(static_cast<size_t>(n));
    } else if (n >= 0) {
        // A negative n, a formatting error, skips both branches, and an empty entry is logged.
        text = small;
    }
    va_end(again);
    HostOf(context)->Log().Add(level, std::move(text));
}

void HOSTCALL SetStatus(void* context, const char* text) {
    HostOf(context)->AddStatus(text);
}

int HOSTCALL RegisterAuthLibrary(void* context, void* table) {
    // Both library calls share Host::Register, and the slot number records which of them was used.
    return HostOf(context)->Register(kRegisterAuthLibrary, table);
}

int HOSTCALL RegisterAcctLibrary(void* context, void* table) {
    return HostOf(context)->Register(kRegisterAcctLibrary, table);
}

// Takes an instance handle instead of the context, so the host is reached through the instance's
// back pointer.
int HOSTCALL RegisterAuthMethod(void* instance, int zero, int caseFlag, const char* name) {
    Instance* inst = static_cast<Instance*>(instance);
    return inst->host->RegisterMethod(inst, zero, caseFlag, name);
}

void HOSTCALL SetUserProfile(void* request, const char* text) {
    RequestOf(request)->SetProfile(text);
}

void HOSTCALL SetUserFullName(void* request, const char* text) {
    RequestOf(request)->SetUserFullName(text);
}

int HOSTCALL CheckPassword(void* request, PasswordEntry* record, int format, const char* stored,
                           int last) {
    Host* host = static_cast<RequestHandle*>(request)->host;
    // A missing record becomes type 0 with null text, which Host::CheckPassword refuses as an
    // unsupported form and still records.
    return host->CheckPassword(record ? record->type : 0, record ? record->text : nullptr, format,
                               stored, last);
}

int HOSTCALL CreateFilter(void* instance, void** filter) {
    Host* host = static_cast<Instance*>(instance)->host;
    if (int code = host->faults.createFilter.load())
        return code;
    *filter = new Filter{host, {}};
    // Balanced by the -1 in ReleaseFilter, so LiveFilters() returns to 0 once every filter created
    // has been released.
    host->FilterMade(+1);
    return 0;
}

int HOSTCALL AddFilterAttribute(void* filter, const char* name, void* cookie, int* kind) {
    Filter* f = static_cast<Filter*>(filter);
    std::string n = name ? name : "";
    // Counted before the lookup, so requests for unknown names show up in FilterAsks too.
    f->host->CountFilterAsk(n);
    int k = f->host->Dict().KindOf(n);
    // Kind 0 means the dictionary lacks the name. The filter then gains no entry and *kind is left
    // unwritten.
    if (k == 0)
        return kUnknownAttribute;
    f->entries.push_back({n, cookie});
    *kind = k;
    return 0;
}

void HOSTCALL ReleaseFilter(void* filter) {
    Filter* f = static_cast<Filter*>(filter);
    // The host is reached through the filter, so the count has to change before the delete.
    f->host->FilterMade(-1);
    delete f;
}

// Filters are built while a library loads and only read afterwards, so the
// enumeration takes no lock.
int HOSTCALL EnumerateAttributes(void* request, void* filter, void* requestObject,
                                 EnumCallback callback) {
    RequestHandle* handle = static_cast<RequestHandle*>(request);
    if (int code = handle->host->faults.enumerate.load())
        return code;
    Filter* f = static_cast<Filter*>(filter);
    // Calls follow the order of the request's attributes, not of the filter. Attributes A, B, A
    // against entries B, A give the calls A, B, A. A name added twice to the filter gets two calls
    // per matching attribute, each with its own cookie.
    for (const Attribute& a : handle->request->attributes) {
        for (const FilterEntry& e : f->entries) {
            if (!SameNoCase(e.name, a.name))
                continue;
            // The record is a local that points at the attribute's own bytes, so a callback that
            // wants the value later must copy it before returning.
            ValueRecord record{0, a.bytes.data(), static_cast<int>(a.bytes.size())};
            callback(requestObject, e.cookie, &record);
        }
    }
    return 0;
}

int HOSTCALL GetNasAddress(void* request, uint32_t* address) {
    // The four bytes are copied as they are stored, with no byte order conversion.
    memcpy(address, RequestOf(request)->nasAddress, 4);
    return 0;
}

// Lends a pointer into the request's own string, as do the three text getters below. It holds only
// while that string exists unchanged, and the caller must neither free nor write through it; the
// const_cast merely fits the signature.
int HOSTCALL GetNasName(void* request, char** text) {
    *text = const_cast<char*>(RequestOf(request)->nasName.c_str());
    return 0;
}
int HOSTCALL GetNasModel(void* request, char** text) {
    *text = const_cast<char*>(RequestOf(request)->nasModel.c_str());
    return 0;
}
int HOSTCALL GetFullName(void* request, char** text) {
    *text = const_cast<char*>(RequestOf(request)->fullName.c_str());
    return 0;
}
int HOSTCALL GetAuthType(void* request, char** text) {
    *text = const_cast<char*>(RequestOf(request)->authType.c_str());
    return 0;
}

int HOSTCALL GetTransactionTime(void* request, uint32_t* seconds) {
    *seconds = RequestOf(request)->transactionTime;
    return 0;
}

// Erases the signature so that all functions fit one table. The caller has to cast an entry back
// to its real type before calling it.
template <class F>
Proc AsProc(F f) {
    return reinterpret_cast<Proc>(f);
}

}  // namespace slots

using slots::AsProc;

Host::Host() {
    // Traps go in first; the assignments below then replace the slots that are implemented.
    slots::FillTraps(m_table, std::make_integer_sequence<int, kTableSlots>{});
    m_table[slots::kGetProfileString] = AsProc(&slots::GetProfileString);
    m_table[slots::kGetProfileInt] = AsProc(&slots::GetProfileInt);
    m_table[slots::kLog] = AsProc(&slots::Log);
    m_table[slots::kSetStatus] = AsProc(&slots::SetStatus);
    m_table[slots::kRegisterAuthLibrary] = AsProc(&slots::RegisterAuthLibrary);
    m_table[slots::kRegisterAuthMethod] = AsProc(&slots::RegisterAuthMethod);
    m_table[slots::kSetUserProfile] = AsProc(&slots::SetUserProfile);
    m_table[slots::kSetUserFullName] = AsProc(&slots::SetUserFullName);
    m_table[slots::kCheckPassword] = AsProc(&slots::CheckPassword);
    m_table[slots::kRegisterAcctLibrary] = AsProc(&slots::RegisterAcctLibrary);
    m_table[slots::kCreateFilter] = AsProc(&slots::CreateFilter);
    m_table[slots::kAddFilterAttribute] = AsProc(&slots::AddFilterAttribute);
    m_table[slots::kReleaseFilter] = AsProc(&slots::ReleaseFilter);
    m_table[slots::kEnumerateAttributes] = AsProc(&slots::EnumerateAttributes);
    m_table[slots::kGetNasAddress] = AsProc(&slots::GetNasAddress);
    m_table[slots::kGetNasName] = AsProc(&slots::GetNasName);
    m_table[slots::kGetNasModel] = AsProc(&slots::GetNasModel);
    m_table[slots::kGetFullName] = AsProc(&slots::GetFullName);
    m_table[slots::kGetAuthType] = AsProc(&slots::GetAuthType);
    m_table[slots::kGetTransactionTime] = AsProc(&slots::GetTransactionTime);
}

Host::~Host() = default;

Instance* Host::NewInstance(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Held through unique_ptr so the handle given out keeps its address when the vector grows. The
    // host owns it, and callers must not delete it.
    m_instances.push_back(std::make_unique<Instance>(Instance{this, name}));
    return m_instances.back().get();
}

void Host::AddStatus(const char* text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null text is kept as an empty string, so the call still counts towards WaitForStatuses.
    m_statuses.push_back(text ? text : "");
    m_statusAdded.notify_all();
}

std::vector<std::string> Host::Statuses() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_statuses;
}

// count is the total since the host was made, not the number of new statuses. The condition is
// tested before sleeping, so a count already reached returns true at once; a timeout returns
// false.
bool Host::WaitForStatuses(size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_statusAdded.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_statuses.size() >= count; });
}

// A forced failure leaves the table, slot and count as they were. Otherwise a later registration
// replaces the table and slot of the earlier one, and only the count shows that there were
// several.
int Host::Register(int slot, void* table) {
    if (int code = faults.registerLibrary.load())
        return code;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registeredTable = table;
    m_registeredSlot = slot;
    ++m_registrations;
    return 0;
}

void* Host::RegisteredTable() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registeredTable;
}

int Host::RegisteredSlot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registeredSlot;
}

int Host::Registrations() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_registrations;
}

// Unlike Register, the call is recorded even when a fault code is returned, so Methods() also
// lists the refused ones.
int Host::RegisterMethod(Instance* instance, int zero, int caseFlag, const char* name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods.push_back({instance, zero, caseFlag, name ? name : ""});
    return faults.registerMethod.load();
}

std::vector<MethodRegistration> Host::Methods() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_methods;
}

void Host::CountFilterAsk(const std::string& name) {
    // FilterAsks lowers the name the same way, so asks for "Class" and "CLASS" share one counter.
    std::string lower = LowerAscii(name);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_filterAsks[lower];
}

int Host::FilterAsks(const std::string& name) const {
    std::string lower = LowerAscii(name);
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_filterAsks.find(lower);
    // Uses find because operator[] would insert a zero entry, which a const method cannot do.
    return it == m_filterAsks.end() ? 0 : it->second;
}

// Clear text against clear text only; any other form is refused with its
// own code rather than guessed at.
int Host::CheckPassword(int recordType, const char* given, int format, const char* stored,
                        int last) {
    int result;
    // A forced code wins over the form check, and the form check over the comparison. With type 1
    // and format 1, "abc" against "abd" gives 1; with format 2 the same pair gives 3 without being
    // compared.
    if (int forced = faults.checkPassword.load())
        result = forced;
    else if (recordType != 1 || format != 1 || !given || !stored)
        result = kPasswordFormUnsupported;
    else
        result = strcmp(given, stored) == 0 ? 0 : kPasswordRejected;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Every outcome is recorded, forced ones included. Null texts are stored as empty strings, so
    // the record does not tell the two apart.
    m_checks.push_back({recordType, given ? given : "", format, stored ? stored : "", last, result});
    return result;
}

std::vector<PasswordCheck> Host::PasswordChecks() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_checks;
}

}  // namespace pluginhost
