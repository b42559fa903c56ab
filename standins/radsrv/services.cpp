// The stand-in's small services (see services.h).
#include "services.h"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace radsrv {

namespace {

constexpr uint16_t kMissingField = 0x66;
constexpr uint16_t kNotFound = 7;
constexpr uint16_t kLargestSessionBatch = 72;

// Read once while the program's statics are initialised, so the up time counts from then and not
// from the first request; a steady clock keeps it from jumping when the system time is changed.
const auto kStarted = std::chrono::steady_clock::now();

// An absent field and an empty one both come back as "". A caller that must tell them apart asks
// Find itself.
std::string Text(const WireRequest& in, uint16_t tag) {
    const WireField* f = in.Find(tag);
    return f ? f->AsText() : "";
}

// Names each with its NUL, then a closing NUL when room is left; at most
// max bytes and batch names (0: no limit).
std::string NameBlock(const std::vector<std::string>& names, size_t max, size_t batch, bool* more) {
    std::string block;
    size_t taken = 0;
    *more = false;
    for (const std::string& n : names) {
        // A name goes in whole or not at all, its NUL included. With max 3 and the names A and B,
        // A takes 2 bytes and B would make 4, so B is left out and *more is set. A first name that
        // does not fit leaves no name in the block, still with *more set.
        if (block.size() + n.size() + 1 > max || (batch && taken == batch)) {
            *more = true;
            break;
        }
        block += n;
        block.push_back('\0');
        ++taken;
    }
    // The closing NUL gives way to the limit: with max 2, "A\0" fills the block and gets none, so
    // a reader has to go by the block's length as well.
    if (block.size() < max) block.push_back('\0');
    return block;
}

void Statistics(ServerSettings& s, const WireRequest&, ReplyWriter& out) {
    // A negative upTimeSeconds selects the real clock; zero or more is reported as it stands,
    // which gives tests a fixed value.
    uint32_t up = s.upTimeSeconds >= 0
                      ? uint32_t(s.upTimeSeconds)
                      : uint32_t(std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::steady_clock::now() - kStarted)
                                     .count());
    std::vector<uint8_t> records;
    auto add = [&](uint16_t id, uint32_t value) {
        // Each record is six bytes, low byte first: a 16-bit id and a 32-bit value. Id 1 with
        // value 7 becomes 01 00 07 00 00 00.
        uint8_t r[6] = {uint8_t(id), uint8_t(id >> 8), uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                        uint8_t(value >> 24)};
        records.insert(records.end(), r, r + 6);
    };
    if (!s.omitUpTime) add(0, up);
    for (const StatValue& v : s.statistics) add(v.id, v.value);
    out.Bytes(3, records.data(), records.size());
    // Growth comes after the records are written, so the first reply shows the configured values.
    // With step 2 and growth 1, a counter of 7 is sent as 7 and then as 9.
    for (StatValue& v : s.statistics) v.value += s.statisticsStep * v.growth;
}

void ListAdmins(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    const WireField* type = in.Find(2);
    const WireField* level = in.Find(3);
    const WireField* size = in.Find(6);
    if (!type || !level || !size) return out.U16(1, kMissingField);
    // The last name the client has seen. Only names that sort after it are listed, so paging goes
    // on correctly even if that account has been removed since; "" starts at the beginning.
    std::string after = Text(in, 4);
    std::vector<std::string> names;
    for (const AdminEntry& a : s.admins)
        if (a.type == type->AsU16() && a.level == level->AsU16() && a.name > after) names.push_back(a.name);
    // The block is cut off at a limit and the next request resumes by name, so without this order
    // names would be skipped or repeated between batches.
    std::sort(names.begin(), names.end());
    bool more = false;
    // Even with the asked maximum ignored the block stays within 0xFFFF bytes, because its length
    // is sent as a 16-bit number. adminBatch limits the count of names separately.
    std::string block = NameBlock(names, s.ignoreMaximum ? 0xFFFF : size->AsU16(), s.adminBatch, &more);
    out.U16(1, 0);
    out.Bytes(5, block.data(), block.size());
    out.U16(6, uint16_t(block.size()));
    out.U16(7, more ? 1 : 0);
}

void SetAdmin(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    const WireField* type = in.Find(2);
    const WireField* level = in.Find(3);
    std::string name = Text(in, 4);
    if (!type || !level || name.empty()) return out.U16(1, kMissingField);
    // Accounts are users (0) or groups (1); rights are granted in full (2)
    // or taken away (0).
    if (type->AsU16() > 1 || (level->AsU16() != 0 && level->AsU16() != 2)) return out.U16(1, kMissingField);
    // Name and type together identify an account, so a user and a group of the same name are
    // separate entries.
    auto it = std::find_if(s.admins.begin(), s.admins.end(),
                           [&](const AdminEntry& a) { return a.name == name && a.type == type->AsU16(); });
    // Taking rights away removes the entry. If there is none, the answer is still 0, so a repeated
    // removal succeeds.
    if (level->AsU16() == 0) {
        if (it != s.admins.end()) s.admins.erase(it);
    } else if (it != s.admins.end()) {
        it->level = level->AsU16();
    } else {
        s.admins.push_back({name, type->AsU16(), level->AsU16()});
    }
    out.U16(1, 0);
}

void AccessLevel(ServerSettings& s, const WireRequest&, ReplyWriter& out) {
    out.U16(1, 0);
    out.U16(4, s.accessLevel);
}

void StatusText(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    const WireField* max = in.Find(2);
    if (!max) return out.U16(1, kMissingField);
    std::string text = s.statusText;
    if (!s.ignoreMaximum && text.size() > max->AsU16()) text.resize(max->AsU16());
    out.U16(1, 0);
    out.U16(2, uint16_t(text.size()));
    out.Bytes(3, text.data(), text.size());
}

using SessionKey = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;

// Both KeyOf overloads must put the texts in the same order, or paging and deletion would match
// the wrong records. Time and address are not part of the key.
SessionKey KeyOf(const SessionEntry& e) { return {e.client, e.user, e.id, e.session, e.port, e.portType}; }

SessionKey KeyOf(const WireRequest& in) {
    return {Text(in, 5), Text(in, 6), Text(in, 7), Text(in, 8), Text(in, 10), Text(in, 11)};
}

void ListSessions(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    const WireField* max = in.Find(2);
    if (!max) return out.U16(1, kMissingField);
    // Pointers are sorted instead of the entries, which leaves the order in the settings alone.
    // They stay valid because the list is not changed here.
    std::vector<const SessionEntry*> order;
    for (const SessionEntry& e : s.sessions) order.push_back(&e);
    std::sort(order.begin(), order.end(), [](auto a, auto b) { return KeyOf(*a) < KeyOf(*b); });
    // A request that names a record continues strictly after it.
    if (in.Find(4)) {
        // Only the presence of tag 4 counts, not its content. The search for the first greater key
        // relies on the sort above and works even when the named record has been deleted
        // meanwhile.
        SessionKey last = KeyOf(in);
        order.erase(order.begin(), std::upper_bound(order.begin(), order.end(), last,
                                                    [](const SessionKey& k, auto e) { return k < KeyOf(*e); }));
    }
    // The smallest of four limits wins: what is left, what was asked, the fixed 72 and the
    // configured batch. Zero is a valid result and gives a reply without records.
    size_t n = std::min<size_t>({order.size(), max->AsU16(), kLargestSessionBatch, s.sessionBatch});
    out.U16(1, 0);
    out.U16(3, uint16_t(n));
    for (size_t i = 0; i < n; ++i) {
        const SessionEntry& e = *order[i];
        out.Text(5, e.client);
        out.Text(6, e.user);
        out.Text(7, e.id);
        out.Text(8, e.session);
        out.Text(9, e.time);
        out.Text(10, e.port);
        out.Text(11, e.portType);
        out.Text(12, e.ip);
        // Tag 4 comes after the texts and ends one record's group of fields.
        out.Byte(4, 0);
    }
}

void DeleteSession(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    if (!in.Find(4)) return out.U16(1, kMissingField);
    SessionKey key = KeyOf(in);
    // The first entry with an equal key is taken, and one request removes one entry.
    auto it = std::find_if(s.sessions.begin(), s.sessions.end(), [&](const SessionEntry& e) { return KeyOf(e) == key; });
    if (it == s.sessions.end()) return out.U16(1, kNotFound);
    s.sessions.erase(it);
    out.U16(1, 0);
}

// Header status only; tag 1 (u32) is the entry count here.
void Products(ServerSettings& s, const WireRequest&, ReplyWriter& out) {
    out.U32(1, uint32_t(s.products.size()));
    for (const ProductItem& p : s.products) {
        out.Text(5, p.name);
        out.U32(10, p.helpContext);
        // An empty tag 9 ends each product's group, so two products make 1 + 2 * 3 = 7 fields.
        out.Bytes(9, nullptr, 0);
    }
}

void KeepAlive(ServerSettings&, const WireRequest&, ReplyWriter& out) { out.U16(1, 0); }

void Capabilities(ServerSettings& s, const WireRequest&, ReplyWriter& out) {
    out.U16(1, 0);
    out.U32(2, s.capabilities);
}

void Version(ServerSettings& s, const WireRequest&, ReplyWriter& out) {
    out.U16(1, 0);
    out.U32(3, s.version);
}

void CheckAdmin(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    const WireField* admin = in.Find(3);
    // A request without a version counts as version 0 and is refused as soon as any minimum above
    // 0 is set.
    uint32_t adminVersion = admin ? admin->AsU32() : 0;
    bool tooOld = adminVersion < s.requiredAdminVersion;
    out.U16(1, tooOld ? 1 : 0);
    if (tooOld) out.U32(3, s.requiredAdminVersion);
}

void MethodList(const std::vector<std::string>& names, ReplyWriter& out) {
    bool more = false;
    // The whole list goes into one reply: there is no batch limit, and the reply has no field to
    // say that more follows.
    std::string block = NameBlock(names, 0xFFFF, 0, &more);
    out.U16(1, 0);
    out.Bytes(5, block.data(), block.size());
}

void ActiveMethods(ServerSettings& s, const WireRequest&, ReplyWriter& out) { MethodList(s.activeMethods, out); }
void InactiveMethods(ServerSettings& s, const WireRequest&, ReplyWriter& out) { MethodList(s.inactiveMethods, out); }

// The new active list: names each with its NUL, ended by an empty name.
// Every name must be a known method, none twice.
void SetActiveMethods(ServerSettings& s, const WireRequest& in, ReplyWriter& out) {
    const WireField* data = in.Find(5);
    if (!data) return out.U16(1, kMissingField);
    // The known methods are the two current lists together, so a request can move and reorder
    // methods but not add new ones.
    std::vector<std::string> known = s.activeMethods;
    known.insert(known.end(), s.inactiveMethods.begin(), s.inactiveMethods.end());
    std::vector<std::string> active;
    size_t p = 0;
    const std::vector<uint8_t>& d = data->data;
    // Stops at an empty name or at the end of the data, so "A\0B" without its last NUL still gives
    // A and B. Data that starts with a NUL, or has no bytes, makes the active list empty.
    while (p < d.size() && d[p] != 0) {
        size_t e = p;
        while (e < d.size() && d[e] != 0) ++e;
        std::string name(d.begin() + p, d.begin() + e);
        // Both refusals return before the settings are touched, so a bad list changes nothing.
        if (std::find(known.begin(), known.end(), name) == known.end()) return out.U16(1, kNotFound);
        if (std::find(active.begin(), active.end(), name) != active.end()) return out.U16(1, kMissingField);
        active.push_back(name);
        p = e + 1;
    }
    std::vector<std::string> inactive;
    // Every known method that was not named becomes inactive, those formerly active first. From
    // active A, B and inactive C, the request C, A leaves B inactive.
    for (const std::string& k : known)
        if (std::find(active.begin(), active.end(), k) == active.end()) inactive.push_back(k);
    s.activeMethods = active;
    s.inactiveMethods = inactive;
    out.U16(1, 0);
}

}  // namespace

// The table has external linkage only because services.h declares it extern; a const array would
// otherwise be private to its source file.
const ServiceEntry kSmallServices[] = {
    {2, 1, Statistics},     {3, 1, ListAdmins},      {3, 2, SetAdmin},        {4, 5, AccessLevel},
    {6, 1, StatusText},     {7, 1, ListSessions},    {7, 2, DeleteSession},   {8, 2, Products},
    {9, 1, KeepAlive},      {11, 1, Capabilities},   {11, 2, Version},        {11, 3, CheckAdmin},
    {12, 3, ActiveMethods}, {12, 4, InactiveMethods}, {12, 5, SetActiveMethods},
};
// Computed here because users of the header see an array without a size and cannot apply sizeof to
// it.
const size_t kSmallServiceCount = sizeof kSmallServices / sizeof kSmallServices[0];

}  // namespace radsrv
