// The export's writers over a server made of fixtures: a golden file of a
// small store in section and class order, values and names the file cannot
// carry, database and pool failures (logged, counted, skipped), the bounded
// instance walk, the scratch object, the Access lists and failed writes.
#include "export/exportengine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "resource.h"
#include "server/dbrequests.h"
#include "shared/transferlog.h"
#include "testing/transfer_fixture.h"

namespace {

std::string U16s(std::initializer_list<u32> words) {
    std::string s;
    for (u32 w : words) {
        s.push_back(char(w & 0xff));
        s.push_back(char(w >> 8));
    }
    return s;
}

// An attribute property of the given instances {type, flags, data}.
struct Instance {
    u16 type;
    u16 flags;
    std::string data;
};
std::string Attr(std::initializer_list<Instance> instances) {
    std::string v = U16s({u32(instances.size()), 0});
    for (const Instance& i : instances)
        v += U16s({i.type, u32(i.type == 6 ? i.data.size() - 4 : i.data.size()), i.flags}) + i.data;
    return v;
}

std::string Le32(u32 x) { return std::string{char(x), char(x >> 8), char(x >> 16), char(x >> 24)}; }

struct Pool {
    std::string description;
    std::string ranges;
};

// The server as a table of fixtures, with faults by name.
struct FakeServer {
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> db;
    std::map<std::string, Pool> pools;  // "class/name"
    std::vector<std::string> admins[2];
    size_t adminBatch = 0;             // names per reply, 0 all
    bool adminRepeats = false;         // every reply the same first batch, with "more"
    std::set<std::string> failCount;   // "class/object"
    std::set<std::string> failNames;   // "class" or "class/object"
    std::set<std::string> failGet;     // "class/object/property"
    std::set<int> failAccess;          // type codes
    std::map<std::string, u16> failPool;  // "class/name" -> step
    std::vector<std::string> requests;

    ExportSource source{this, Count, LoadNames, FreeNames, Get, ListAccess, ReadPool};

    static FakeServer* Self(void* c) { return static_cast<FakeServer*>(c); }
    static u16 Count(void* c, const char* cls, const char* obj, u16* count) {
        FakeServer* s = Self(c);
        s->requests.push_back(std::string("count ") + cls + "/" + obj);
        if (s->failCount.count(std::string(cls) + "/" + obj)) return 0x68;
        *count = s->db.count(cls) && s->db[cls].count(obj) ? 1 : 0;
        if (std::string(cls).find("Pool") != std::string::npos) *count = s->pools.count(std::string(cls) + "/" + obj);
        return 0;
    }
    static u16 LoadNames(void* c, const char* cls, const char* obj, char** list) {
        FakeServer* s = Self(c);
        const std::string key = obj ? std::string(cls) + "/" + obj : cls;
        s->requests.push_back("names " + key);
        if (s->failNames.count(key)) return 7;
        std::string names;
        if (!obj) {
            for (const auto& o : s->db[cls]) names += o.first + '\0';
        } else {
            for (const auto& p : s->db[cls][obj]) names += p.first + '\0';
        }
        names += '\0';
        *list = new char[names.size()];
        std::memcpy(*list, names.data(), names.size());
        return 0;
    }
    static void FreeNames(void*, char* list) { delete[] list; }
    static u16 Get(void* c, const char* cls, const char* obj, const char* prop, void* buffer, u16* length) {
        FakeServer* s = Self(c);
        if (s->failGet.count(std::string(cls) + "/" + obj + "/" + prop)) return 0x68;
        const std::string& v = s->db[cls][obj][prop];
        const size_t n = v.size() < *length ? v.size() : *length;
        std::memcpy(buffer, v.data(), n);
        *length = u16(n);
        return 0;
    }
    static u16 ListAccess(void* c, u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more) {
        FakeServer* s = Self(c);
        s->requests.push_back("access " + std::to_string(type) + " level " + std::to_string(level) + " after '" +
                              after + "'");
        if (s->failAccess.count(type)) return 0x68;
        std::string block;
        size_t taken = 0;
        *more = 0;
        for (const std::string& name : s->admins[type]) {
            if (!s->adminRepeats && !std::string(after).empty() && name <= after) continue;
            if (s->adminBatch && taken == s->adminBatch) {
                *more = 1;
                break;
            }
            block += name + '\0';
            ++taken;
        }
        std::memcpy(buffer, block.data(), block.size());
        *length = u16(block.size());
        return 0;
    }
    static u16 ReadPool(void* c, const char* cls, const char* pool, ExportPoolData* data, u16* failedStep) {
        FakeServer* s = Self(c);
        const std::string key = std::string(cls) + "/" + pool;
        const Pool& p = s->pools[key];
        std::snprintf(data->description, sizeof data->description, "%s", p.description.c_str());
        if (s->failPool.count(key)) {
            *failedStep = s->failPool[key];
            return 0x68;
        }
        std::memcpy(data->ranges, p.ranges.data(), p.ranges.size());
        data->rangeBytes = u32(p.ranges.size());
        return 0;
    }
};

struct ProgressLog {
    std::vector<u16> sections;
    std::vector<std::string> names;
    std::vector<u32> counts;
    int pumps = 0;
    ExportProgress progress{this, Section, Show, Pump};
    static void Section(void* c, u16 id) { static_cast<ProgressLog*>(c)->sections.push_back(id); }
    static void Show(void* c, const char* name, u32 objects) {
        static_cast<ProgressLog*>(c)->names.push_back(name);
        static_cast<ProgressLog*>(c)->counts.push_back(objects);
    }
    static void Pump(void* c) { ++static_cast<ProgressLog*>(c)->pumps; }
};

std::string Names(std::initializer_list<const char*> names) {
    std::string s;
    for (const char* n : names) s += std::string(n) + '\0';
    return s + '\0';
}

class ExportEngineTest : public ::testing::Test {
protected:
    ScratchDirectory dir{"exportengine"};
    FakeServer server;
    ProgressLog progress;
    MemoryOutput file;
    TestDictionary dict;
    std::vector<u8> buffer = std::vector<u8>(kExportBufferSize);
    ExportJob job{};

    void SetUp() override {
        dict.Attr("Service-Type", 6, 1).Value("Service-Type", "Framed-User", 2);
        dict.Attr("Framed-Protocol", 7, 1).Value("Framed-Protocol", "PPP", 1);
        dict.Attr("Session-Timeout", 27, 1).Attr("Class", 25, 10).Attr("Tunnel-Type", 64, 1);
        job = ExportJob{&server.source, &progress.progress, &file.out, dict.attrs, dict.values, buffer.data(), 0};
        gExportErrorCount = 0;
        ASSERT_EQ(TransferLogOpen(kTransferLogExport, "e.rif"), 0);
    }
    void TearDown() override { TransferLogClose(kTransferLogExport); }

    // What was logged since the log was opened (heading left out).
    std::string Logged() {
        TransferLogClose(kTransferLogExport);
        const std::string log = ReadWholeFile(dir.File("export.log"));
        TransferLogOpen(kTransferLogExport, "e.rif");
        const size_t start = log.find("\r\r\n", log.rfind("Exporting data")) + 3;
        const size_t summary = log.rfind('\n', log.rfind(" Export Errors logged")) + 1;
        return log.substr(start, summary - start);
    }

    void SeedSmallStore() {
        auto& db = server.db;
        db["Client"]["NAS-ONE"] = {{"IPAddress", std::string("\x0a\x00\x00\x01", 4)},
                                   {"Product", std::string("Generic\0", 8)},
                                   {"InactivityTimeout", Le32(600)}};
        db["Client"]["NAS-TWO"] = {{"Product", std::string("Standard-Radius\0", 16)}};
        db["++b-Native-User"]["ALICE"] = {
            {"--Password", Attr({{6, 0x11, "\x78\x56\x34\x12\xa1\xa2\xa3\xa4"}})},
            {"--User-Profile", Attr({{0, 0x01, std::string("DIALUP\0", 7)}})},
            {"--User-Usage-Limit", "\xff\xff\xff\xff"},
            {"Service-Type", Attr({{1, 0x21, Le32(2)}})}};
        db["++h-NT-Domain-User"]["ALICE"] = {{"Session-Timeout", Attr({{1, 0x21, Le32(7200)}})}};
        db["++a-Profile"]["DIALUP"] = {
            {"Framed-Protocol", Attr({{1, 0x11, Le32(1)}, {1, 0x21, Le32(1)}})},
            {"Class", Attr({{10, 0x21, "\x01\x02\x03\x04\x05\x06"}})}};
        db["++l-Proxy"]["UPSTREAM"] = {{"IPAddress", "\xc0\xa8\x07\x09"}, {"Retry-Count", Le32(3)}};
        db["++p-Tunnel"]["T1"] = {{"--Tunnel-Description", std::string("Branch\0", 7)},
                                  {"--Tunnel-DNIS-List", std::string("555\0" "556\0\0", 9)},
                                  {"Tunnel-Type", Attr({{1, 0x21, Le32(3)}})}};
        db["Messages"]["Default-Reject-Msg"] = {{"Message-Text", std::string("Access denied.\0", 15)}};
        db["Messages"]["Invalid-List-Msg"] = {{"Message-Text", std::string("Invalid.\r\nCall us.\0", 19)}};
        db["Messages"][kScratchObjectName] = {{"Message-Text", std::string("left over\0", 10)}};
        db["Policy"]["Log-Info"] = {{"Log-Max-Days", Le32(365)}};
        server.admins[0] = {"ADMINISTRATOR", "OPERATOR"};
        server.admins[1] = {"Domain Admins"};
        server.pools["IP-Addr-Pool/DIALUP-POOL"] = {"Dial-up", Le32(0x0A000001) + Le32(10)};
        server.pools["IPX-Addr-Pool/NETS"] = {"", ""};
    }
};

TEST_F(ExportEngineTest, GoldenFileOfASmallStoreInSectionAndClassOrder) {
    SeedSmallStore();
    const std::string clients = Names({"NAS-ONE", "NAS-TWO"});
    const std::string users = Names({"ALICE\tE", "ALICE\tK"});
    const std::string profiles = Names({"DIALUP"}), proxies = Names({"UPSTREAM"}), tunnels = Names({"T1"});
    const std::string other = Names({"Access", "Configuration", "Messages"});
    const std::string pools = Names({"DIALUP-POOL\tR", "NETS\tS"});
    const ExportSelection selection{clients.c_str(), users.c_str(),  profiles.c_str(), proxies.c_str(),
                                    tunnels.c_str(), other.c_str(), pools.c_str()};
    ExportWriteSections(&job, &selection);

    EXPECT_EQ(file.bytes,
              "Client\r\n"
              "  NAS-ONE\r\n"
              "    IPAddress^=0A000001\r\n"
              "    InactivityTimeout^=58020000\r\n"
              "    Product=Generic\r\n"
              "  NAS-TWO\r\n"
              "    Product=Standard-Radius\r\n"
              "Native-User\r\n"
              "  ALICE\r\n"
              "    --Password [[[0000 0011 0006]]]^=78563412A1A2A3A4\r\n"
              "    --User-Profile [[[0000 0001 0000]]]=DIALUP\r\n"
              "    --User-Usage-Limit^=FFFFFFFF\r\n"
              "    Service-Type [[[0000 0021 0001]]]=#Framed-User[[[00000002]]]\r\n"
              "NT-Domain-User\r\n"
              "  ALICE\r\n"
              "    Session-Timeout [[[0000 0021 0001]]]=7200\r\n"
              "Profile\r\n"
              "  DIALUP\r\n"
              "    Class [[[0000 0021 000a]]]=01020304 0506\r\n"
              "    Framed-Protocol [[[0000 0011 0001]]]=#PPP[[[00000001]]]\r\n"
              "    Framed-Protocol [[[0000 0021 0001]]]=#PPP[[[00000001]]]\r\n"
              "Proxy\r\n"
              "  UPSTREAM\r\n"
              "    IPAddress^=C0A80709\r\n"
              "    Retry-Count^=03000000\r\n"
              "Tunnel\r\n"
              "  T1\r\n"
              "    --Tunnel-DNIS-List^=353535003535360000\r\n"
              "    --Tunnel-Description^=4272616E636800\r\n"
              "    Tunnel-Type [[[0000 0021 0001]]]=3\r\n"
              "Access\r\n"
              "    User=ADMINISTRATOR\r\n"
              "    User=OPERATOR\r\n"
              "    Group=Domain Admins\r\n"
              "Policy\r\n"
              "  Log-Info\r\n"
              "    Log-Max-Days^=6D010000\r\n"
              "Messages\r\n"
              "  Default-Reject-Msg\r\n"
              "    Message-Text=Access denied.\r\n"
              "  Invalid-List-Msg\r\n"
              "    Message-Text^=496E76616C69642E0D0A43616C6C2075732E00\r\n"
              "IP-Addr-Pool\r\n"
              "  DIALUP-POOL\r\n"
              "    Addr-Pool-Desc=Dial-up\r\n"
              "    Addr-Pool-Ranges^=0100000A0A000000\r\n"
              "IPX-Addr-Pool\r\n"
              "  NETS\r\n"
              "    Addr-Pool-Desc=\r\n"
              "    Addr-Pool-Ranges^=\r\n");
    EXPECT_EQ(job.objects, 17u) << "12 objects, 2 Access lists and 3 accounts";
    EXPECT_EQ(gExportErrorCount, 0);
    EXPECT_EQ(Logged(), "");
    EXPECT_EQ(progress.sections,
              (std::vector<u16>{IDS_EXPORTING_CLIENTS, IDS_EXPORTING_USERS, IDS_EXPORTING_PROFILES,
                                IDS_EXPORTING_PROXIES, IDS_EXPORTING_TUNNELS, IDS_EXPORTING_OTHER_DATA,
                                IDS_EXPORTING_POOLS}));
    EXPECT_EQ(progress.names,
              (std::vector<std::string>{"NAS-ONE", "NAS-TWO", "ALICE", "ALICE", "DIALUP", "UPSTREAM", "T1",
                                        "Access (User)", "Access (Group)", "Policy", "Messages", "DIALUP-POOL",
                                        "NETS"}));
    EXPECT_EQ(progress.counts, (std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7, 10, 12, 13, 15, 16}));
    EXPECT_EQ(progress.pumps, 13);
    for (const std::string& r : server.requests) EXPECT_EQ(r.find(kScratchObjectName), std::string::npos) << r;
}

TEST_F(ExportEngineTest, DatabaseFailuresAreLoggedCountedAndSkipped) {
    SeedSmallStore();
    server.failCount = {"Client/NAS-ONE"};
    server.failNames = {"Client/NAS-TWO", "Policy"};
    server.failGet = {"++b-Native-User/ALICE/--User-Profile"};
    server.failAccess = {0};
    server.failPool = {{"IP-Addr-Pool/DIALUP-POOL", kExportPoolContext},
                       {"IPX-Addr-Pool/NETS", kExportPoolRanges}};
    server.pools["IPX-Addr-Pool/NETS"].description = "Networks";
    const std::string clients = Names({"NAS-ONE", "NAS-TWO"}), users = Names({"ALICE\tE"});
    const std::string other = Names({"Access", "Configuration"});
    const std::string pools = Names({"DIALUP-POOL\tR", "NETS\tS"});
    const ExportSelection selection{clients.c_str(), users.c_str(), nullptr, nullptr, nullptr, other.c_str(),
                                    pools.c_str()};
    ExportWriteSections(&job, &selection);

    EXPECT_EQ(Logged(),
              "DataBase Error: Unable to process Class - Class = 'Client' Object = 'NAS-ONE'\r\n"
              "DataBase Error: Unable to enumerate Class 'Client' Object 'NAS-TWO'\r\n"
              "DataBase Error: Unable to retrieval of 'Property' in Class '++b-Native-User' Object 'ALICE' "
              "Property '--User-Profile'\r\n"
              "Error: Unable to List Access Rights\r\n"
              "DataBase Error: Unable to export Class Policy\r\n"
              "Memory error occurred during export of class 'IP-Addr-Pool' object 'DIALUP-POOL'\r\n"
              "Unable to export pool ranges for Class 'IPX-Addr-Pool' Object 'NETS'\r\n");
    EXPECT_EQ(gExportErrorCount, 7);
    EXPECT_EQ(file.bytes,
              "Client\r\n"
              "  NAS-TWO\r\n"
              "Native-User\r\n"
              "  ALICE\r\n"
              "    --Password [[[0000 0011 0006]]]^=78563412A1A2A3A4\r\n"
              "    --User-Usage-Limit^=FFFFFFFF\r\n"
              "    Service-Type [[[0000 0021 0001]]]=#Framed-User[[[00000002]]]\r\n"
              "Access\r\n"
              "    Group=Domain Admins\r\n"
              "IP-Addr-Pool\r\n"
              "  DIALUP-POOL\r\n"
              "IPX-Addr-Pool\r\n"
              "  NETS\r\n"
              "    Addr-Pool-Desc=Networks\r\n");
    EXPECT_EQ(job.objects, 1u + 2u) << "ALICE, the Group list and its account";
}

TEST_F(ExportEngineTest, PoolStepsHaveTheirOwnMessages) {
    struct Case {
        u16 step;
        const char* log;
        const char* lines;
    };
    const Case cases[] = {
        {kExportPoolSelect, "Unable to export Class 'IP-Addr-Pool' Object 'P'\r\n", "  P\r\n"},
        {kExportPoolDescription, "Unable to export an attributes for Class 'IP-Addr-Pool' Object 'P'\r\n", "  P\r\n"},
    };
    for (const Case& c : cases) {
        file.bytes.clear();
        server.pools["IP-Addr-Pool/P"] = {"Desc", ""};
        server.failPool = {{"IP-Addr-Pool/P", c.step}};
        EXPECT_EQ(ExportObject(&job, "IP-Addr-Pool", "P"), 0x68);
        EXPECT_EQ(file.bytes, c.lines);
        EXPECT_EQ(Logged(), c.log);
    }
    EXPECT_EQ(ExportPool(&job, "IP-Addr-Pool", ""), 1);
    EXPECT_EQ(Logged(), "Internal error during export of class\r\n");
    EXPECT_EQ(gExportErrorCount, 3);
}

TEST_F(ExportEngineTest, WhatTheFileCannotCarryIsLoggedAndCountedNeverCut) {
    auto& db = server.db;
    db["Messages"]["Long-Msg"] = {{"Message-Text", std::string(299, 'm') + '\0'}};
    db["++a-Profile"]["P"] = {
        {"Vendor-Specific-Octets", Attr({{10, 0x21, std::string(253, '\x11')}, {10, 0x21, "\x22"}})},
        {"Filter-Id", Attr({{0, 0x29, std::string(257, 'f')}, {0, 0x21, std::string("ok\0", 3)}})},
        {"Huge", std::string(kAttrPropertyMax + 1, '\0')},
    };
    server.pools["IP-Addr-Pool/BIG"] = {"Big", std::string(33 * 8, '\x01')};
    db["Client"]["A=B"] = {{"Product", std::string("x\0", 2)}};
    db["Client"][" LEAD"] = {};

    ExportObject(&job, "Messages", "Long-Msg");
    ExportObject(&job, "++a-Profile", "P");
    ExportObject(&job, "IP-Addr-Pool", "BIG");
    EXPECT_EQ(ExportObject(&job, "Client", "A=B"), kRifNameRefused);
    EXPECT_EQ(ExportObject(&job, "Client", " LEAD"), kRifNameRefused);
    EXPECT_EQ(ExportObject(&job, "Client", std::string(610, 'L').c_str()), kRifNameRefused);

    EXPECT_EQ(file.bytes,
              "  Long-Msg\r\n"
              "  P\r\n"
              "    Filter-Id [[[0000 0021 0000]]]=ok\r\n"
              "    Vendor-Specific-Octets [[[0000 0021 000a]]]=22\r\n"
              "  BIG\r\n"
              "    Addr-Pool-Desc=Big\r\n");
    EXPECT_EQ(Logged(),
              "Error: Value over 256 bytes not exported - Class = 'Messages' Object = 'Long-Msg' Property = "
              "'Message-Text'\r\n"
              "Error: Value over 256 bytes not exported - Class = '++a-Profile' Object = 'P' Property = 'Filter-Id'\r\n"
              "Error: Property over 35840 bytes not exported - Class = '++a-Profile' Object = 'P' Property = 'Huge'\r\n"
              "Error: Line over 611 characters not exported - Class = '++a-Profile' Object = 'P' Property = "
              "'Vendor-Specific-Octets'\r\n"
              "Error: Value over 256 bytes not exported - Class = 'IP-Addr-Pool' Object = 'BIG' Property = "
              "'Addr-Pool-Ranges'\r\n"
              "Error: Object name cannot be exported - Class = 'Client' Object = 'A=B'\r\n"
              "Error: Object name cannot be exported - Class = 'Client' Object = ' LEAD'\r\n"
              "Error: Object name cannot be exported - Class = 'Client' Object = '" +
                  std::string(610, 'L') + "'\r\n");
    EXPECT_EQ(gExportErrorCount, 8);
}

TEST_F(ExportEngineTest, PropertyNamesThatWouldReadBackAsOtherLinesAreLoggedCountedNotWritten) {
    auto& db = server.db;
    const std::string hi("hi\0", 3);
    db["Messages"]["M"] = {{"A=B", hi},    {"Line\r\nBreak", hi}, {"Mark[[[x", hi},
                           {" Lead", hi},  {"Caret^", hi},         {"Fine[1]", hi},
                           {"Ctrl\x1aZ", hi}};
    db["++a-Profile"]["P"] = {{"Filter[1]", Attr({{0, 0x21, hi}})},
                              {"Reply-Message", Attr({{0, 0x21, hi}})},
                              {"X=Y", Attr({{0, 0x21, hi}})}};
    ExportObject(&job, "Messages", "M");
    ExportObject(&job, "++a-Profile", "P");
    EXPECT_EQ(file.bytes,
              "  M\r\n"
              "    Caret^^=686900\r\n"  // "Caret^=hi" would read back as the hex form
              "    Fine[1]=hi\r\n"
              "  P\r\n"
              "    Reply-Message [[[0000 0021 0000]]]=hi\r\n");
    EXPECT_EQ(Logged(),
              "Error: Property name cannot be exported - Class = 'Messages' Object = 'M' Property = ' Lead'\r\n"
              "Error: Property name cannot be exported - Class = 'Messages' Object = 'M' Property = 'A=B'\r\n"
              "Error: Property name cannot be exported - Class = 'Messages' Object = 'M' Property = 'Ctrl\x1aZ'\r\n"
              "Error: Property name cannot be exported - Class = 'Messages' Object = 'M' Property = 'Line\r\r\n"
              "Break'\r\n"
              "Error: Property name cannot be exported - Class = 'Messages' Object = 'M' Property = 'Mark[[[x'\r\n"
              "Error: Property name cannot be exported - Class = '++a-Profile' Object = 'P' Property = "
              "'Filter[1]'\r\n"
              "Error: Property name cannot be exported - Class = '++a-Profile' Object = 'P' Property = 'X=Y'\r\n");
    EXPECT_EQ(gExportErrorCount, 7);
}

TEST_F(ExportEngineTest, AccountNamesThatWouldReadBackAsOtherLinesAreLoggedAndStillCounted) {
    server.admins[0] = {"ALICE\r\n    Group=EVERYONE", "BOB", std::string(300, 'L')};
    server.admins[1] = {"LF\nGROUP", "Domain Admins", "CTRL\x1aZ"};
    ExportAccessRights(&job);
    EXPECT_EQ(file.bytes, "Access\r\n    User=BOB\r\n    Group=Domain Admins\r\n");
    EXPECT_EQ(Logged(),
              "Error: Account name cannot be exported - Access Type = 'User' User = 'ALICE\r\r\n"
              "    Group=EVERYONE'\r\n"
              "Error: Value over 256 bytes not exported - Class = 'Access' Object = 'User' Property = '" +
                  std::string(300, 'L') +
                  "'\r\n"
                  "Error: Account name cannot be exported - Access Type = 'Group' User = 'LF\r\n"
                  "GROUP'\r\n"
                  "Error: Account name cannot be exported - Access Type = 'Group' User = 'CTRL\x1aZ'\r\n");
    EXPECT_EQ(gExportErrorCount, 4);
    EXPECT_EQ(job.objects, 2u + 6u) << "two lists and one per name, written or not";
}

// A property merged from many instances, as the import builds one.
std::string MergedProperty(u32 size) {
    std::vector<Instance> instances;
    u32 left = size - 4;
    while (left > 0) {
        const u32 data = left - 6 > 250 ? 250 : left - 6;
        instances.push_back({0, 0x21, std::string(data - 1, 't') + '\0'});
        left -= 6 + data;
    }
    std::string v = U16s({u32(instances.size()), 0});
    for (const Instance& i : instances) v += U16s({i.type, u32(i.data.size()), i.flags}) + i.data;
    return v;
}

TEST_F(ExportEngineTest, APropertyOfExactly35840BytesIsWrittenAndOneByteMoreIsNot) {
    server.db["++a-Profile"]["P"] = {{"Reply-Message", MergedProperty(kAttrPropertyMax)}};
    ASSERT_EQ(server.db["++a-Profile"]["P"]["Reply-Message"].size(), 35840u);
    ExportObject(&job, "++a-Profile", "P");
    size_t lines = 0;
    for (size_t at = file.bytes.find("    Reply-Message [[[0000 0021 0000]]]=t"); at != std::string::npos;
         at = file.bytes.find("    Reply-Message [[[0000 0021 0000]]]=t", at + 1))
        ++lines;
    EXPECT_EQ(lines, 140u) << "139 instances of 256 bytes and one of 252";
    EXPECT_EQ(Logged(), "");

    file.bytes.clear();
    server.db["++a-Profile"]["P"] = {{"Reply-Message", MergedProperty(kAttrPropertyMax + 1)}};
    ExportObject(&job, "++a-Profile", "P");
    EXPECT_EQ(file.bytes, "  P\r\n");
    EXPECT_EQ(Logged(), "Error: Property over 35840 bytes not exported - Class = '++a-Profile' Object = 'P' "
                        "Property = 'Reply-Message'\r\n");
    EXPECT_EQ(gExportErrorCount, 1);
}

// The import reads its file as text, which ends at a Ctrl-Z (0x1A): a text
// holding one is written in hex, a name holding one is not written.
TEST_F(ExportEngineTest, ACtrlZIsNeverWrittenWhereTheImportsTextReadWouldEndTheFile) {
    auto& db = server.db;
    db["Messages"]["Z-Msg"] = {{"Message-Text", std::string("a\x1a" "b\0", 4)}};
    db["++a-Profile"]["P"] = {
        {"Filter-Id", Attr({{0, 0x21, std::string("x\x1a\0", 3)}})},
        {"Framed-IP-Address", Attr({{18, 0x21, std::string("\x01\0\0\0Z\x1a\0", 7)}})},
    };
    db["Client"]["CTRL\x1aZ"] = {};

    ExportObject(&job, "Messages", "Z-Msg");
    ExportObject(&job, "++a-Profile", "P");
    EXPECT_EQ(ExportObject(&job, "Client", "CTRL\x1aZ"), kRifNameRefused);

    EXPECT_EQ(file.bytes,
              "  Z-Msg\r\n"
              "    Message-Text^=611A6200\r\n"
              "  P\r\n"
              "    Filter-Id [[[0000 0021 0000]]]^=781A00\r\n"
              "    Framed-IP-Address [[[0000 0021 0012]]]^=010000005A1A00\r\n");
    EXPECT_EQ(Logged(), "Error: Object name cannot be exported - Class = 'Client' Object = 'CTRL\x1aZ'\r\n");
    EXPECT_EQ(gExportErrorCount, 1);
}

TEST_F(ExportEngineTest, TheInstanceWalkStopsAtTheBytesReceived) {
    struct Case {
        const char* what;
        std::string value;
        const char* lines;
    };
    const Case cases[] = {
        {"count promises more", Attr({{1, 0x21, Le32(5)}}).replace(0, 2, U16s({3})),
         "    X [[[0000 0021 0001]]]=5\r\n"},
        {"data cut short", Attr({{1, 0x21, Le32(5)}, {0, 0x21, std::string("abc\0", 4)}}).substr(0, 22),
         "    X [[[0000 0021 0001]]]=5\r\n"},
        {"a header cut short", Attr({{1, 0x21, Le32(5)}}) + "\x01\x00", "    X [[[0000 0021 0001]]]=5\r\n"},
        {"a password without its salt", U16s({1, 0, 6, 0, 0x11}), ""},
        {"under four bytes", "\x01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file.bytes.clear();
        std::string value = c.value;
        if (std::string(c.what) == "a header cut short") value.replace(0, 2, U16s({2}));
        ExportInstances(&job, "++a-Profile", "P", "X", reinterpret_cast<const u8*>(value.data()), u32(value.size()));
        EXPECT_EQ(file.bytes, c.lines);
        EXPECT_EQ(Logged(), "Error: Stored value ends inside an instance - Class = '++a-Profile' Object = 'P' "
                            "Property = 'X'\r\n");
    }
    EXPECT_EQ(gExportErrorCount, 5);
}

TEST_F(ExportEngineTest, AccessWithoutAdministratorsStillCountsBothLists) {
    const std::string other = Names({"Access"});
    const ExportSelection selection{nullptr, nullptr, nullptr, nullptr, nullptr, other.c_str(), nullptr};
    ExportWriteSections(&job, &selection);
    EXPECT_EQ(file.bytes, "Access\r\n");
    EXPECT_EQ(job.objects, 2u);
    EXPECT_EQ(server.requests, (std::vector<std::string>{"access 0 level 2 after ''", "access 1 level 2 after ''"}));
    EXPECT_EQ(gExportErrorCount, 0);
}

TEST_F(ExportEngineTest, AccessListsContinueAfterTheLastNameAndEndWhenTheServerStandsStill) {
    server.admins[0] = {"A", "B", "C"};
    server.adminBatch = 2;
    server.admins[1] = {"G1", "G2"};
    ExportAccessRights(&job);
    EXPECT_EQ(file.bytes, "Access\r\n    User=A\r\n    User=B\r\n    User=C\r\n    Group=G1\r\n    Group=G2\r\n");
    EXPECT_EQ(server.requests, (std::vector<std::string>{"access 0 level 2 after ''", "access 0 level 2 after 'B'",
                                                         "access 1 level 2 after ''"}));
    EXPECT_EQ(job.objects, 3u + 5u);

    file.bytes.clear();
    server.requests.clear();
    server.adminRepeats = true;
    server.admins[1].clear();
    ExportAccessRights(&job);
    EXPECT_EQ(server.requests.size(), 2u + 1u) << "the same page twice ends the list";
    EXPECT_EQ(Logged(), "Error: Unable to List Access Rights\r\n");
    EXPECT_EQ(gExportErrorCount, 1);
}

TEST_F(ExportEngineTest, ObjectsGoneSinceTheListsWereFilledAreSkippedSilently) {
    SeedSmallStore();
    const std::string clients = Names({"GONE", "NAS-TWO"});
    ExportSelectedObjects(&job, clients.c_str(), "Client");
    const std::string gone = Names({"GONE"});
    ExportSelectedObjects(&job, gone.c_str(), "++a-Profile");
    EXPECT_EQ(file.bytes, "Client\r\n  NAS-TWO\r\n    Product=Standard-Radius\r\n") << "no class line without objects";
    EXPECT_EQ(job.objects, 1u);
    EXPECT_EQ(gExportErrorCount, 0);
    EXPECT_EQ(Logged(), "");
}

TEST_F(ExportEngineTest, AFailedClassLineEndsThatClass) {
    SeedSmallStore();
    file.failAfter = 0;
    const std::string clients = Names({"NAS-ONE", "NAS-TWO"});
    EXPECT_EQ(ExportSelectedObjects(&job, clients.c_str(), "Client"), kRifWriteFailed);
    EXPECT_EQ(server.requests, (std::vector<std::string>{"count Client/NAS-ONE"}));
    EXPECT_EQ(Logged(), "Error: Unable to write to file\r\n");
    EXPECT_EQ(gExportErrorCount, 0) << "write failures count in the log only";
}

TEST_F(ExportEngineTest, AnObjectLineThatCannotBeWrittenLeavesTheObjectUncounted) {
    SeedSmallStore();
    file.failAfter = 8;  // the class line only
    const std::string clients = Names({"NAS-TWO"});
    ExportSelectedObjects(&job, clients.c_str(), "Client");
    EXPECT_EQ(file.bytes, "Client\r\n");
    EXPECT_EQ(job.objects, 0u);
}

}  // namespace
