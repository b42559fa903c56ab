// Test helpers of the import: import.log opened fresh for each test and
// read back without its heading, a small users-file fixture and its
// dictionaries (import, product and master), and the server and the dialogs as
// tables of fixtures for the import passes. Portable.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "import/importengine.h"
#include "shared/transferlog.h"
#include "testing/testheap.h"
#include "testing/transfer_fixture.h"

// import.log in a scratch folder; the counts start at 0.
class ImportLogTest : public ::testing::Test {
protected:
    explicit ImportLogTest(const char* folder = "import") : dir(folder) {}
    void SetUp() override {
        gImportErrorCount = gImportWarningCount = 0;
        ASSERT_EQ(TransferLogOpen(kTransferLogImport, "users.txt"), 0);
    }
    void TearDown() override { TransferLogClose(kTransferLogImport); }

    // The lines logged since the last call (or the open), without the
    // heading; the log starts over.
    std::string Logged() {
        TransferLogClose(kTransferLogImport);
        const std::string log = ReadWholeFile(dir.File("import.log"));
        std::filesystem::remove(dir.File("import.log"));
        TransferLogOpen(kTransferLogImport, "users.txt");
        const size_t start = log.find("\r\r\n", log.find("Importing data")) + 3;
        const size_t summary = log.rfind('\n', log.rfind(" Import Errors logged")) + 1;
        return log.substr(start, summary - start);
    }
    ScratchDirectory dir;
};

// The users-file fixture: three records with passwords (one with an item
// the import dictionary lacks), one without a password, comments and
// continuation lines.
inline constexpr char kUsersFileFixture[] =
    "# test file\n"
    "alice\tPassword = \"secret\", Expiration = \"Jan 12 1999\"\n"
    "\tService-Type = Framed-User,\n"
    "\tFramed-Address = 10.0.0.5\n"
    "\tFilter-Id = \"std filter\"\n"
    "\n"
    "bob Password = \"pw\"\n"
    "    Framed-Protocol = PPP\n"
    "carol\n"
    "    Service-Type = Framed-User\n"
    "dave Password = \"x\", Nonexistent = 1\n";

// The dictionaries of the fixture: a foreign import dictionary, its product
// dictionary (the same numbers under this server's names) and a master
// dictionary that lacks "Expiration".
struct UsersFileDictionaries {
    TestDictionary import, product, master;
    UsersFileDictionaries() {
        import.Attr("Password", 2, 0)
            .Attr("Service-Type", 6, 1)
            .Attr("Framed-Protocol", 7, 1)
            .Attr("Framed-Address", 8, 2)
            .Attr("Filter-Id", 11, 0)
            .Attr("Class", 25, 10)
            .Attr("Idle-Limit", 28, 14)
            .Attr("Port-Limit", 62, 12)
            .Attr("Expiration", 21, 19)
            .Attr("IPX-Network", 23, 20)
            .Attr("Login-Host", 14, 2)
            .Attr("Odd-Type", 99, 7)
            .Attr("Orphan", 200, 0)
            .Value("Service-Type", "Framed-User", 2)
            .Value("Service-Type", "Login-User", 1)
            .Value("Framed-Protocol", "PPP", 1);
        product.Attr("User-Password", 2, 0)
            .Attr("Service-Type", 6, 1)
            .Attr("Framed-Protocol", 7, 1)
            .Attr("Framed-IP-Address", 8, 2)
            .Attr("Filter-Id", 11, 0)
            .Attr("Class", 25, 10)
            .Attr("Idle-Timeout", 28, 1)
            .Attr("Port-Limit", 62, 1)
            .Attr("Expiration", 21, 19)
            .Attr("Framed-IPX-Network", 23, 20)
            .Attr("Login-IP-Host", 14, 2)
            .Attr("Odd-Type", 99, 7);
        master.Attr("User-Password", 2, 0, 0x01)
            .Attr("Service-Type", 6, 1, 0x05)
            .Attr("Framed-Protocol", 7, 1, 0x05)
            .Attr("Framed-IP-Address", 8, 18, 0x04)
            .Attr("Filter-Id", 11, 0, 0x0C)
            .Attr("Class", 25, 10, 0x0C)
            .Attr("Idle-Timeout", 28, 1, 0x04)
            .Attr("Port-Limit", 62, 1, 0x04)
            .Attr("Framed-IPX-Network", 23, 20, 0x04)
            .Attr("Login-IP-Host", 14, 2, 0x04);
    }
    static u32 Salt() { return 0x01020304; }
    UsersFileParse Parse(bool ignoreAttributes = false, bool papOnly = false) const {
        return {import.attrs, import.values, product.attrs, master.attrs, &TestHeap::kAllocator, Salt,
                ignoreAttributes, papOnly};
    }
};

// The configuration database as a table of fixtures: every request logged
// ("count ++b-Native-User/ALICE", "set ++b-Native-User/abc.../Filter-Id"),
// and each request named in fail answered once with 0x68 instead.
struct FakeImportServer {
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> db;
    std::vector<std::string> calls;
    std::set<std::string> fail;
    std::vector<std::string> grants;  // "account:type:level"
    int reloads = 0;
    const DictAttrTable* attrs = nullptr;
    const DictValueTable* values = nullptr;

    static FakeImportServer* Of(void* c) { return static_cast<FakeImportServer*>(c); }
    static std::string Path(const char* c, const char* o, const char* p = nullptr) {
        return std::string(c) + "/" + o + (p ? std::string("/") + p : "");
    }
    u16 Call(const std::string& call) {
        calls.push_back(call);
        return fail.erase(call) ? 0x68 : 0;
    }
    static u16 Count(void* c, const char* cls, const char* obj, const char* prop, u16* n) {
        auto* s = Of(c);
        if (u16 st = s->Call("count " + Path(cls, obj, prop))) return st;
        *n = 0;
        auto k = s->db.find(cls);
        if (k == s->db.end()) return 0;
        auto o = k->second.find(obj);
        if (o == k->second.end()) return 0;
        *n = !prop || o->second.count(prop) ? 1 : 0;
        return 0;
    }
    static u16 Create(void* c, const char* cls, const char* obj) {
        auto* s = Of(c);
        if (u16 st = s->Call("create " + Path(cls, obj))) return st;
        if (s->db[cls].count(obj)) return 0x69;
        s->db[cls][obj];
        return 0;
    }
    static u16 Remove(void* c, const char* cls, const char* obj) {
        auto* s = Of(c);
        if (u16 st = s->Call("delete " + Path(cls, obj))) return st;
        s->db[cls].erase(obj);
        return 0;
    }
    static u16 Get(void* c, const char* cls, const char* obj, const char* prop, void* buffer, u16* length) {
        auto* s = Of(c);
        if (u16 st = s->Call("get " + Path(cls, obj, prop))) return st;
        const std::string& v = s->db[cls][obj][prop];
        const u16 n = v.size() < *length ? u16(v.size()) : *length;
        std::memcpy(buffer, v.data(), n);
        *length = n;
        return 0;
    }
    static u16 Set(void* c, const char* cls, const char* obj, const char* prop, const void* data, u16 length) {
        auto* s = Of(c);
        if (u16 st = s->Call("set " + Path(cls, obj, prop))) return st;
        if (!s->db[cls].count(obj)) return 7;
        s->db[cls][obj][prop].assign(static_cast<const char*>(data), length);
        return 0;
    }
    static u16 Rename(void* c, const char* cls, const char* from, const char* to) {
        auto* s = Of(c);
        if (u16 st = s->Call("rename " + Path(cls, from) + " " + to)) return st;
        auto& k = s->db[cls];
        if (!k.count(from)) return 7;
        auto moved = k[from];
        k.erase(from);
        k[to] = moved;
        return 0;
    }
    static u16 Lock(void* c) { return Of(c)->Call("lock"); }
    static u16 Unlock(void* c) { return Of(c)->Call("unlock"); }
    static u16 Grant(void* c, const char* account, u16 type, u16 level) {
        auto* s = Of(c);
        if (u16 st = s->Call(std::string("grant ") + account)) return st;
        s->grants.push_back(std::string(account) + ":" + std::to_string(type) + ":" + std::to_string(level));
        return 0;
    }
    static void Reload(void* c, const DictAttrTable** attrs, const DictValueTable** values) {
        auto* s = Of(c);
        s->calls.push_back("dictionary");
        ++s->reloads;
        *attrs = s->attrs;
        *values = s->values;
    }
    ImportTarget Target() {
        return {this, Count, Create, Remove, Get, Set, Rename, Lock, Unlock, Grant, Reload};
    }
    // The requests logged since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
};

// The selection lists and the Import Status dialog as fixtures: the lists
// by id in the order added, the selected texts, the status dialog's events
// and the answers its buttons give, one per question.
struct FakeImportUi {
    std::map<u16, std::vector<std::string>> lists;
    std::set<std::pair<u16, std::string>> selected;
    std::vector<std::string> events;  // "open", "importing Profile : DIALUP", "replace ...", "close"
    std::deque<u16> answers;
    bool disabled = false;
    bool quit = false;    // the pump reports a WM_QUIT
    bool noStatus = false;  // the Import Status dialog cannot be created
    bool asking = false;  // a question is open

    static FakeImportUi* Of(void* c) { return static_cast<FakeImportUi*>(c); }
    static void Reset(void* c, u16 list) { Of(c)->lists[list].clear(); }
    static void Add(void* c, u16 list, const char* text) { Of(c)->lists[list].push_back(text); }
    static void AddUnique(void* c, u16 list, const char* text) {
        auto& l = Of(c)->lists[list];
        for (const auto& t : l)
            if (strcasecmp_ascii(t, text)) return;
        l.push_back(text);
    }
    static bool Selected(void* c, u16 list, const char* text) {
        for (const auto& s : Of(c)->selected)
            if (s.first == list && strcasecmp_ascii(s.second, text)) return true;
        return false;
    }
    static void Disable(void* c) { Of(c)->disabled = true; }
    static bool Open(void* c) {
        Of(c)->events.push_back(Of(c)->noStatus ? "open failed" : "open");
        return !Of(c)->noStatus;
    }
    static void Close(void* c) { Of(c)->events.push_back("close"); }
    static void Importing(void* c, const char* cls, const char* obj) {
        Of(c)->events.push_back(std::string("importing ") + cls + " : " + obj);
    }
    static void Ask(void* c, const char* cls, const char* obj) {
        Of(c)->events.push_back(std::string("replace ") + cls + " : " + obj);
        Of(c)->asking = true;
    }
    static bool Pump(void* c) {
        auto* u = Of(c);
        if (u->quit) return false;
        if (u->asking && u->answers.empty()) {
            ADD_FAILURE() << "a Replace question that no answer was scripted for: cancelled";
            return false;
        }
        if (u->asking) {
            ImportChoice = u->answers.front();
            u->answers.pop_front();
            u->asking = false;
        }
        return true;
    }
    static bool strcasecmp_ascii(const std::string& a, const char* b) {
        if (a.size() != std::strlen(b)) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'a' && x <= 'z') x = char(x - 32);
            if (y >= 'a' && y <= 'z') y = char(y - 32);
            if (x != y) return false;
        }
        return true;
    }
    void SelectAll() {
        for (const auto& [id, texts] : lists)
            for (const auto& t : texts) selected.insert({id, t});
    }
    ImportUi Ui() { return {this, Reset, Add, AddUnique, Selected, Disable, Open, Close, Importing, Ask, Pump}; }
};
