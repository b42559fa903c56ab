// Request objects and the attribute dictionary of the stand-in host.
#include "hostrequest.h"

#include <cstring>

#include "hosttext.h"

namespace pluginhost {
namespace {
// Builds requests as lists of named byte values and keeps a dictionary that maps lower-cased names
// to value kinds. The builder methods append to the list and return the request, so calls can be
// chained. An attribute stores no kind: that has to come from the dictionary by name. Only the
// profile and full name handed back by the plug-in are guarded by the mutex; the other fields are
// read and written without it.
std::vector<unsigned char> U32Bytes(uint32_t v) {
    std::vector<unsigned char> b(4);
    memcpy(b.data(), &v, 4);
    return b;
}
}  // namespace

Dictionary::Dictionary() {
    const std::pair<const char*, Kind> common[] = {
        {"User-Name", kString},          {"User-Password", kString},
        {"NAS-IP-Address", kAddress},    {"NAS-Port", kInteger},
        {"Service-Type", kInteger},      {"Framed-Protocol", kInteger},
        {"Framed-IP-Address", kAddress}, {"Class", kBinary},
        {"Session-Timeout", kInteger},   {"Called-Station-Id", kString},
        {"Calling-Station-Id", kString}, {"NAS-Identifier", kString},
        {"Acct-Status-Type", kInteger},  {"Acct-Delay-Time", kInteger},
        {"Acct-Input-Octets", kInteger}, {"Acct-Output-Octets", kInteger},
        {"Acct-Session-Id", kString},    {"Acct-Authentic", kInteger},
        {"Acct-Session-Time", kInteger}, {"Acct-Input-Packets", kInteger},
        {"Acct-Output-Packets", kInteger}, {"Acct-Terminate-Cause", kInteger},
        {"Event-Timestamp", kTime},      {"NAS-Port-Type", kInteger},
        {"State", kBinary},
    };
    for (const auto& [name, kind] : common)
        Add(name, kind);
}

void Dictionary::Add(const std::string& name, Kind kind) {
    // Adding a name again, in whatever case, replaces its kind.
    m_kinds[LowerAscii(name)] = kind;
}

int Dictionary::KindOf(const std::string& name) const {
    auto it = m_kinds.find(LowerAscii(name));
    // Kinds start at 1, so 0 cannot be mistaken for one.
    return it == m_kinds.end() ? 0 : it->second;
}

HostRequest::HostRequest(const HostRequest& other) {
    *this = other;
}

HostRequest& HostRequest::operator=(const HostRequest& other) {
    if (this == &other)
        return *this;
    attributes = other.attributes;
    memcpy(nasAddress, other.nasAddress, sizeof nasAddress);
    nasName = other.nasName;
    nasModel = other.nasModel;
    fullName = other.fullName;
    authType = other.authType;
    transactionTime = other.transactionTime;
    // The getters lock the other request and release it before this one is locked. The two mutexes
    // are never held together, so two threads copying in opposite directions cannot deadlock.
    auto profile = other.Profile();
    auto name = other.UserFullName();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_profile = profile;
    m_userFullName = name;
    return *this;
}

HostRequest& HostRequest::Integer(const std::string& name, uint32_t value) {
    // Appends without looking for the name, so adding it twice gives two attributes in that order.
    attributes.push_back({name, U32Bytes(value)});
    return *this;
}

HostRequest& HostRequest::Time(const std::string& name, uint32_t seconds) {
    // A time has the same four bytes as an integer.
    return Integer(name, seconds);
}

HostRequest& HostRequest::Address(const std::string& name, unsigned a, unsigned b, unsigned c,
                                  unsigned d) {
    // Each octet keeps its low eight bits: 10, 0, 0, 1 is stored as 0A 00 00 01, and 256 would
    // become 0.
    attributes.push_back({name, {static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                 static_cast<unsigned char>(c), static_cast<unsigned char>(d)}});
    return *this;
}

HostRequest& HostRequest::Text(const std::string& name, const std::string& text) {
    attributes.push_back({name, std::vector<unsigned char>(text.begin(), text.end())});
    return *this;
}

HostRequest& HostRequest::Bytes(const std::string& name, std::vector<unsigned char> bytes) {
    attributes.push_back({name, std::move(bytes)});
    return *this;
}

HostRequest& HostRequest::Nas(unsigned a, unsigned b, unsigned c, unsigned d) {
    nasAddress[0] = static_cast<unsigned char>(a);
    nasAddress[1] = static_cast<unsigned char>(b);
    nasAddress[2] = static_cast<unsigned char>(c);
    nasAddress[3] = static_cast<unsigned char>(d);
    return *this;
}

std::optional<std::string> HostRequest::Profile() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_profile;
}

std::optional<std::string> HostRequest::UserFullName() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userFullName;
}

void HostRequest::SetProfile(const char* text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null is recorded as an empty text, so the optional tells "set to nothing" from "never set".
    m_profile = text ? text : "";
}

void HostRequest::SetUserFullName(const char* text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_userFullName = text ? text : "";
}

}  // namespace pluginhost
