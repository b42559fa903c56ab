// Request objects of the stand-in host: the attributes of one RADIUS
// request (name, kind, value bytes), the NAS data and the transaction time,
// and a record of what the plug-in handed back (profile, full name).
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pluginhost {

// Value kinds as the host reports them to AddFilterAttribute.
enum Kind : int { kInteger = 1, kAddress = 2, kTime = 3, kString = 4, kBinary = 5 };

// The attribute dictionary: names (any case) and their kinds.
class Dictionary {
public:
    Dictionary();  // the common RADIUS accounting and authentication attributes
    void Add(const std::string& name, Kind kind);
    // 0 when the name is unknown.
    int KindOf(const std::string& name) const;

private:
    std::map<std::string, Kind> m_kinds;  // lower-case names
};

struct Attribute {
    std::string name;
    std::vector<unsigned char> bytes;
};

class Host;

struct HostRequest {
    HostRequest() = default;
    // Copies the request and what was handed back (not the lock).
    HostRequest(const HostRequest& other);
    HostRequest& operator=(const HostRequest& other);

    std::vector<Attribute> attributes;
    unsigned char nasAddress[4] = {0, 0, 0, 0};
    std::string nasName, nasModel, fullName, authType;
    uint32_t transactionTime = 0;

    // Bytes as the host keeps them: integers and times in the processor's
    // byte order, addresses first octet first, texts without terminator.
    HostRequest& Integer(const std::string& name, uint32_t value);
    HostRequest& Time(const std::string& name, uint32_t seconds);
    HostRequest& Address(const std::string& name, unsigned a, unsigned b, unsigned c, unsigned d);
    HostRequest& Text(const std::string& name, const std::string& text);
    HostRequest& Bytes(const std::string& name, std::vector<unsigned char> bytes);
    HostRequest& Nas(unsigned a, unsigned b, unsigned c, unsigned d);

    // What the plug-in set (the setters may run on the plug-in's thread).
    std::optional<std::string> Profile() const;
    std::optional<std::string> UserFullName() const;
    void SetProfile(const char* text);
    void SetUserFullName(const char* text);

private:
    mutable std::mutex m_mutex;
    std::optional<std::string> m_profile, m_userFullName;
};

}  // namespace pluginhost
