// The dictionary without a pipe: batch replies read from canned bytes, the
// whole fetch over scripted exchanges and over the stand-in's own service,
// the file list and the lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "dictservice.h"
#include "model/dictfetch.h"
#include "testing/cannedreply.h"
#include "testing/testheap.h"
#include "wire.h"

namespace {

// ---- Canned replies ----

// One attribute entry's fields; a tag left out of `tags` is not sent.
ReplyBytes& Attr(ReplyBytes& r, const std::string& name, u32 number, u32 type, u32 flags,
                 const std::string& tags = "9abcd") {
    // The letters also set the order in which the fields go out: '9' is tag 9 and 'a' to 'd' are
    // tags 11 to 14. The empty field 14 closes the entry.
    for (char t : tags) {
        if (t == '9') r.Text(9, name);
        if (t == 'a') r.U32(11, number);
        if (t == 'b') r.U32(12, type);
        if (t == 'c') r.U32(13, flags);
        if (t == 'd') r.Field(14, "");
    }
    return r;
}

// A value entry carries the value name in tag 10 and has no tag 12; the empty field 14 closes it
// as it does for attributes.
ReplyBytes& Value(ReplyBytes& r, const std::string& attr, const std::string& value, u32 number) {
    return r.Text(9, attr).Text(10, value).U32(11, number).U32(13, 0).Field(14, "");
}

// A NULL table gives an empty list, so a test that failed to build one reports a mismatch instead
// of crashing.
std::vector<std::string> AttrNames(const DictAttrTable* t) {
    std::vector<std::string> out;
    for (u32 i = 0; t && i < t->count; ++i) out.push_back(t->entries[i].name);
    return out;
}

std::vector<std::string> ValueNames(const DictValueTable* t) {
    std::vector<std::string> out;
    for (u32 i = 0; t && i < t->count; ++i)
        out.push_back(std::string(t->entries[i].attrName) + "=" + t->entries[i].valueName);
    return out;
}

using S = std::vector<std::string>;

// The table, its slot count and the resume names live in the fixture, so several reads in one test
// continue from each other as the batches of one fetch do.
struct BatchTest : ::testing::Test {
    DictAttrTable* attrs = nullptr;
    DictValueTable* values = nullptr;
    u32 slots = 0;
    DictResume resume = {};
    void SetUp() override { TestHeap::Reset(); }
    void TearDown() override {
        // The tables have to go back before the live count is checked. Some tests end with both
        // pointers still null, and this call takes that too.
        DictFreeTablesWith(&TestHeap::kAllocator, &attrs, &values);
        EXPECT_EQ(TestHeap::live, 0) << "every table given back";
    }
    DictBatchResult ReadAttrs(const ReplyBytes& r) {
        MsgBuffer m = InReplyBuffer(r);
        return DictReadAttrBatch(&m, &TestHeap::kAllocator, &attrs, &slots, &resume);
    }
    DictBatchResult ReadValues(const ReplyBytes& r) {
        MsgBuffer m = InReplyBuffer(r);
        return DictReadValueBatch(&m, &TestHeap::kAllocator, &values, &slots, &resume);
    }
};

// A name sent ahead of the count field is skipped. The two entries then satisfy the count, and the
// next field, tag 8, makes the batch the last one.
TEST_F(BatchTest, AFullBatchFollowedByTag8IsTheLast) {
    ReplyBytes r;
    r.Text(9, "ignored before the count").U32(15, 2);
    Attr(r, "User-Name", 1, 0, 5);
    Attr(r, "Service-Type", 6, 1, 5);
    r.U16(8, 0);
    EXPECT_EQ(ReadAttrs(r), kDictBatchLast);
    ASSERT_EQ(AttrNames(attrs), (S{"User-Name", "Service-Type"}));
    EXPECT_EQ(attrs->entries[1].number, 6u);
    EXPECT_EQ(attrs->entries[1].type, 1u);
    EXPECT_EQ(attrs->entries[1].flags, 5);
    EXPECT_EQ(attrs->entries[1].hasValues, 0u);
    // Slots are counted in entries, not bytes: two announced plus the spare one in which an entry
    // is built.
    EXPECT_EQ(slots, 3u) << "the count and one spare";
    EXPECT_STREQ(resume.attrName, "Service-Type");
}

// In the first reply tag 99 stands between the last entry and tag 8, so the end mark is not seen.
// In the second, one entry is still owed when tag 8 comes, so it is passed over like any other
// field.
TEST_F(BatchTest, OnlyTheFieldRightAfterTheCountedEntriesIsCheckedForTag8) {
    ReplyBytes a;
    a.U32(15, 1);
    Attr(a, "A", 1, 0, 1);
    a.U16(99, 0).U16(8, 0);
    EXPECT_EQ(ReadAttrs(a), kDictBatchMore);
    ReplyBytes b;
    b.U32(15, 2);
    Attr(b, "B", 2, 0, 1);
    b.U16(8, 0);
    EXPECT_EQ(ReadAttrs(b), kDictBatchMore) << "the fields ran out before the count";
    EXPECT_EQ(AttrNames(attrs), (S{"A", "B"}));
    // One entry already held, two announced and one spare make 4.
    EXPECT_EQ(slots, 4u) << "grown from the entries counted, not the count announced";
}

// An entry counts only if its name, number, type and flags all arrived, the last three as
// four-byte fields. The first four entries each break that in one way. They use up neither a slot
// nor the announced count of 2, which the two good entries then fill.
TEST_F(BatchTest, AnIncompleteEntryIsBuiltAgainInTheSameSlot) {
    ReplyBytes r;
    r.U32(15, 2);
    Attr(r, "No-Type", 1, 0, 1, "9acd");
    r.Text(9, "Short-Number").Field(11, "ab").U32(12, 0).U32(13, 1).Field(14, "");
    r.Text(9, "Wide-Type").U32(11, 3).Field(12, "12345").U32(13, 1).Field(14, "");
    r.Text(9, "Wide-Flags").U32(11, 3).U32(12, 0).Field(13, "12").Field(14, "");
    r.Field(10, "ignored");
    // Forty characters are cut to 31, which leaves the last byte of the 32 for the NUL.
    Attr(r, std::string(40, 'L'), 7, 2, 4);
    Attr(r, "Fits", 8, 0, 0x1FF05, "9abcd");
    EXPECT_EQ(ReadAttrs(r), kDictBatchMore);
    ASSERT_EQ(AttrNames(attrs), (S{std::string(31, 'L'), "Fits"}));
    EXPECT_EQ(attrs->entries[0].number, 7u);
    EXPECT_EQ(attrs->entries[1].flags, 0xFF05) << "low 16 bits kept";
}

// Field sends the characters without a NUL, so the reader has to end the name itself from the
// field's length.
TEST_F(BatchTest, ANameWithoutItsNulEndsAtTheFieldLength) {
    ReplyBytes r;
    r.U32(15, 1).Field(9, "Unterminated").U32(11, 1).U32(12, 0).U32(13, 0).Field(14, "");
    r.U16(8, 0);
    EXPECT_EQ(ReadAttrs(r), kDictBatchLast);
    EXPECT_EQ(AttrNames(attrs), (S{"Unterminated"}));
}

// The second batch needs a larger table, and the entries already read must be carried over to its
// front with their contents.
TEST_F(BatchTest, ASecondBatchKeepsTheFirstInFront) {
    ReplyBytes a;
    a.U32(15, 2);
    Attr(a, "A", 1, 0, 1);
    Attr(a, "B", 2, 0, 1);
    EXPECT_EQ(ReadAttrs(a), kDictBatchMore);
    ReplyBytes b;
    b.U32(15, 1);
    Attr(b, "C", 3, 0, 1);
    b.U16(8, 0);
    EXPECT_EQ(ReadAttrs(b), kDictBatchLast);
    EXPECT_EQ(AttrNames(attrs), (S{"A", "B", "C"}));
    EXPECT_EQ(attrs->entries[0].number, 1u);
}

// A count of 0 ends the phase at once: the entry behind it is not read and no table is allocated.
// A missing count is a separate result, so the caller can tell an empty dictionary from a reply
// that makes no sense.
TEST_F(BatchTest, CountZeroEndsAndNoCountIsReported) {
    ReplyBytes zero;
    zero.U32(15, 0);
    Attr(zero, "Never", 1, 0, 1);
    EXPECT_EQ(ReadAttrs(zero), kDictBatchLast);
    EXPECT_EQ(attrs, nullptr);
    ReplyBytes none;
    Attr(none, "A", 1, 0, 1);
    none.Field(15, "ab");
    EXPECT_EQ(ReadAttrs(none), kDictBatchNoCount) << "a count of the wrong length is no count";
}

TEST_F(BatchTest, ACountWhoseTableWouldNotFitIsRefused) {
    // 0x05555555 is chosen for 32-bit arithmetic: with 48-byte entries, the spare one and the
    // 4-byte header, the size is 2^32 + 36, which would wrap to 36 bytes. The sum has to be done
    // in 64 bits to be refused.
    for (u32 count : {0xFFFFFFFFu, 0x05555555u, 0x7FFFFFFFu}) {
        ReplyBytes r;
        r.U32(15, count);
        EXPECT_EQ(ReadAttrs(r), kDictBatchNoMemory) << count;
        EXPECT_EQ(attrs, nullptr);
        EXPECT_EQ(TestHeap::live, 0);
    }
    ReplyBytes r;
    r.U32(15, 3);
    // With 0 the very first allocation is refused; the fetch tests use 1 to let one succeed and -1
    // for no refusal.
    TestHeap::failAfter = 0;
    EXPECT_EQ(ReadAttrs(r), kDictBatchNoMemory) << "a heap that refuses";
}

// The table is set up by hand with 32767 entries and its spare slot, to avoid reading that many.
// One more entry makes 32768, and the result is the last batch although the reply carries no tag
// 8.
TEST_F(BatchTest, MoreThan32767EntriesEndThePhase) {
    attrs = static_cast<DictAttrTable*>(TestHeap::Alloc(DictAttrTableSize(32767)));
    attrs->count = 32767;
    slots = 32768;
    ReplyBytes r;
    r.U32(15, 1);
    Attr(r, "Last", 1, 0, 1);
    EXPECT_EQ(ReadAttrs(r), kDictBatchLast);
    EXPECT_EQ(attrs->count, 32768u);
    EXPECT_STREQ(attrs->entries[32767].name, "Last");
}

TEST_F(BatchTest, ValueEntriesNeedAllFourTagsAndFollowTheResumeNames) {
    ReplyBytes r;
    r.U32(15, 3);
    Value(r, "Service-Type", "Login", 1);
    // This entry has a number and a stray tag 12 but no flags, so it is dropped and the announced
    // three are made up by the entries around it.
    r.Text(9, "Service-Type").Text(10, "No-Flags").U32(11, 2).U32(12, 7).Field(14, "");
    Value(r, "Service-Type", "Framed", 2);
    Value(r, "Framed-Protocol", std::string(40, 'V'), 1);
    r.U16(8, 0);
    EXPECT_EQ(ReadValues(r), kDictBatchLast);
    EXPECT_EQ(ValueNames(values), (S{"Service-Type=Login", "Service-Type=Framed",
                                     "Framed-Protocol=" + std::string(31, 'V')}));
    // The resume names are kept as cut to 31 characters, the same as in the table.
    EXPECT_STREQ(resume.valueName, std::string(31, 'V').c_str());
    EXPECT_TRUE(resume.haveAttr && resume.haveValue);

    ReplyBytes cut;
    cut.U32(15, 2);
    Value(cut, "A", "x", 1);
    // The reply stops after a new attribute name. That name already replaces the resume name
    // although its entry was not completed.
    cut.Text(9, "B");
    EXPECT_EQ(ReadValues(cut), kDictBatchMore);
    EXPECT_STREQ(resume.attrName, "B");
    EXPECT_FALSE(resume.haveValue) << "a new attribute name clears the value name";
}

// ---- Scripted exchanges ----

struct Sent {
    u16 service, operation;
    std::vector<std::pair<u16, std::string>> fields;
    std::string Text(u16 tag) const {
        for (const auto& f : fields)
            if (f.first == tag) return f.second.substr(0, f.second.find('\0'));
        return "<none>";
    }
    bool Has(u16 tag) const { return Text(tag) != "<none>"; }
};

// Answers each request with the next scripted reply (or the stand-in's
// dictionary service when the script is empty and one is given) and keeps
// what was sent.
struct Script {
    std::deque<std::vector<u8>> replies;
    radsrv::ServerSettings* server = nullptr;
    bool failTransport = false;
    std::vector<Sent> sent;

    void Reply(const ReplyBytes& r) { replies.push_back(r.End()); }

    // Static, with the script passed as context, because MsgExchange holds a function and a
    // context pointer. A return of 0 means the exchange took place; the server's own refusal comes
    // back separately through headerStatus.
    static u16 Exchange(void* context, MsgBuffer* request, MsgBuffer* reply, u16* headerStatus) {
        Script* s = static_cast<Script*>(context);
        // The request has to be closed before its length is asked for and its bytes are parsed.
        MsgEnd(request);
        const u8* bytes = request->data + 4;
        const u32 n = MsgRequestLength(request);
        radsrv::WireRequest in = radsrv::ParseRequest(bytes, n);
        EXPECT_TRUE(in.wellFormed);
        Sent record{in.service, in.operation, {}};
        for (const auto& f : in.fields) record.fields.push_back({f.tag, std::string(f.data.begin(), f.data.end())});
        // Recorded before the transport failure below, so requests that got no reply are counted
        // as well.
        s->sent.push_back(record);
        if (s->failTransport) return 0x68;
        std::vector<u8> out;
        // Scripted replies come first; the service answers only once the script is used up.
        if (!s->replies.empty()) {
            out = s->replies.front();
            s->replies.pop_front();
        } else if (s->server) {
            for (size_t i = 0; i < radsrv::kDictionaryServiceCount; ++i) {
                if (radsrv::kDictionaryServices[i].operation != in.operation) continue;
                radsrv::ReplyWriter w;
                radsrv::kDictionaryServices[i].answer(*s->server, in, w);
                out = w.Finish();
            }
        } else {
            // Reported as a test failure, and the error return keeps the fetch from reading a
            // reply that was not written.
            ADD_FAILURE() << "a request beyond the script";
            return 0x68;
        }
        std::memcpy(reply->data, out.data(), out.size());
        // The limit and position have to be set before the header is read, since MsgReadHeader
        // works on the buffer they describe. The caller gets the header status from here and goes
        // on with the fields.
        reply->limit = u16(out.size());
        reply->position = 0;
        MsgReadHeader(reply, headerStatus, nullptr, nullptr);
        return 0;
    }
    // The result points at this script, so the script must stay in place while the exchanger is in
    // use. Assigning a new Script to it keeps the address.
    MsgExchange Exchanger() { return {Exchange, this}; }
};

struct FetchTest : ::testing::Test {
    Script script;
    DictAttrTable* attrs = nullptr;
    DictValueTable* values = nullptr;
    void SetUp() override { TestHeap::Reset(); }
    void TearDown() override {
        DictFreeTablesWith(&TestHeap::kAllocator, &attrs, &values);
        EXPECT_EQ(TestHeap::live, 0);
    }
    // Tables from an earlier fetch must be freed before this is called again; tests that fetch
    // twice do so themselves.
    DictFetchResult Fetch(const char* fileName = nullptr) {
        MsgExchange x = script.Exchanger();
        return DictFetch(fileName, &x, &TestHeap::kAllocator, &attrs, &values);
    }
    // Turns each request into one string: service and operation, then the resume names if they
    // were sent. In these tests operation 2 asks for attributes and 4 for values.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const Sent& s : script.sent) {
            std::string c = std::to_string(s.service) + "/" + std::to_string(s.operation);
            if (s.Has(9)) c += " 9=" + s.Text(9);
            if (s.Has(10)) c += " 10=" + s.Text(10);
            out.push_back(c);
        }
        return out;
    }
};

// Attribute batches of 2, 2 and 1 (A..E), then values of 2 and 1.
void ScriptTwoTwoOne(Script& s, bool endByEmptyBatch) {
    // Batch b takes its names from index b * 2, so the third batch starts at index 4 and sends "E"
    // with number 5.
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int b = 0; b < 3; ++b) {
        ReplyBytes r;
        int n = b < 2 ? 2 : 1;
        r.U32(15, n);
        for (int i = 0; i < n; ++i) Attr(r, names[b * 2 + i], b * 2 + i + 1, 1, 4);
        if (b == 2 && !endByEmptyBatch) r.U16(8, 0);
        s.Reply(r);
    }
    // In this form none of the batches carries tag 8, so a reply with count 0 has to close each of
    // the two phases.
    if (endByEmptyBatch) s.Reply(ReplyBytes().U32(15, 0));
    ReplyBytes v1;
    v1.U32(15, 2);
    // The attribute name is sent as "b" here and "B" in the next entry, to set the marking, which
    // ignores case, against the lookups, which do not.
    Value(v1, "b", "x", 1);
    Value(v1, "B", "y", 2);
    s.Reply(v1);
    ReplyBytes v2;
    v2.U32(15, 1);
    Value(v2, "D", "z", 3);
    if (!endByEmptyBatch) v2.U16(8, 0);
    s.Reply(v2);
    if (endByEmptyBatch) s.Reply(ReplyBytes().U32(15, 0));
}

TEST_F(FetchTest, BatchesEndedByTag8KeepOrderAndSendTheResumeNames) {
    ScriptTwoTwoOne(script, false);
    ASSERT_EQ(Fetch(), kDictFetched);
    // Each follow-up request names the last entry of the batch before it. The first value request
    // carries no names, so what the attribute phase left behind is not sent along.
    EXPECT_EQ(Calls(), (S{"5/2", "5/2 9=B", "5/2 9=D", "5/4", "5/4 9=B 10=y"}));
    EXPECT_EQ(AttrNames(attrs), (S{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(ValueNames(values), (S{"b=x", "B=y", "D=z"}));
    EXPECT_FALSE(script.sent[0].Has(6)) << "no file name for the master dictionary";
    // hasValues ignores case; the lookup does not.
    EXPECT_EQ(attrs->entries[1].hasValues, 1u);
    EXPECT_EQ(attrs->entries[3].hasValues, 1u);
    EXPECT_EQ(attrs->entries[0].hasValues, 0u);
    char name[32];
    EXPECT_EQ(DictGetValueName("B", 1, name, values), -1) << "x belongs to \"b\"";
    EXPECT_STREQ(name, "");
    EXPECT_EQ(DictGetValueName("B", 2, name, values), 0);
    EXPECT_STREQ(name, "y");
}

TEST_F(FetchTest, BatchesEndedByAnEmptyBatchAskOnceMorePerPhase) {
    ScriptTwoTwoOne(script, true);
    ASSERT_EQ(Fetch("vendor.dci"), kDictFetched);
    // Seven requests against five in the test above: the batches with entries are the same, plus
    // one request in each phase that brings the empty batch.
    EXPECT_EQ(Calls(), (S{"5/2", "5/2 9=B", "5/2 9=D", "5/2 9=E", "5/4", "5/4 9=B 10=y", "5/4 9=D 10=z"}));
    EXPECT_EQ(AttrNames(attrs), (S{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(ValueNames(values), (S{"b=x", "B=y", "D=z"}));
    // The file name goes with every request of both phases, not just the first.
    for (const Sent& s : script.sent) EXPECT_EQ(s.Text(6), "vendor.dci");
}

// Both pointers must be set even though no entry came, so that an empty dictionary differs from a
// failed fetch, which leaves them null.
TEST_F(FetchTest, AnEmptyDictionaryGivesTablesOfCountZero) {
    script.Reply(ReplyBytes().U32(15, 0));
    script.Reply(ReplyBytes().U32(15, 0));
    ASSERT_EQ(Fetch(), kDictFetched);
    ASSERT_NE(attrs, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(attrs->count, 0u);
    EXPECT_EQ(values->count, 0u);
}

// The first batch has no tag 8, so a second request follows with resume name A. It is refused
// twice and must go out unchanged each time, until the third send is answered.
TEST_F(FetchTest, ARefusedRequestIsSentAgainTheSameWay) {
    script.Reply(ReplyBytes().U32(15, 1).Text(9, "A").U32(11, 1).U32(12, 0).U32(13, 1).Field(14, ""));
    script.Reply(ReplyBytes(0x6E));
    script.Reply(ReplyBytes(0x6E));
    script.Reply(ReplyBytes().U32(15, 0));
    script.Reply(ReplyBytes().U32(15, 0));
    ASSERT_EQ(Fetch(), kDictFetched);
    EXPECT_EQ(Calls(), (S{"5/2", "5/2 9=A", "5/2 9=A", "5/2 9=A", "5/4"}));
}

TEST_F(FetchTest, AServerThatKeepsRefusingStopsAfterTheBoundedSends) {
    // Five refusals are scripted, more than are expected to be used, so an extra send would show
    // in the count below.
    for (int i = 0; i < 5; ++i) script.Reply(ReplyBytes(0x6E));
    EXPECT_EQ(Fetch(), kDictNoDefinition);
    EXPECT_EQ(script.sent.size(), kDictSendAttempts);
    EXPECT_EQ(attrs, nullptr);
    EXPECT_EQ(values, nullptr);
}

TEST_F(FetchTest, FailuresFreeWhatWasBuilt) {
    struct Case {
        const char* what;
        std::vector<ReplyBytes> replies;
        bool failTransport;
        int failAfter;
        DictFetchResult result;
    };
    ReplyBytes one;
    // A complete attribute phase in one reply: tag 8 ends it, so the next scripted reply answers
    // the first value request.
    Attr(one.U32(15, 1), "A", 1, 0, 1).U16(8, 0);
    ReplyBytes noCount;
    Attr(noCount, "A", 1, 0, 1);
    // A failAfter of 1 lets the attribute table be allocated and refuses the value table. The last
    // row shows that an empty value table needs an allocation too.
    const Case cases[] = {
        {"no count in the attributes", {noCount}, false, -1, kDictNoDefinition},
        {"no count in the values", {one, noCount}, false, -1, kDictNoDefinition},
        {"values refused every time", {one, ReplyBytes(1), ReplyBytes(1), ReplyBytes(1)}, false, -1,
         kDictNoDefinition},
        {"transport fails", {}, true, -1, kDictNotSent},
        {"the value table cannot be had", {one, ReplyBytes().U32(15, 2)}, false, 1, kDictNoMemory},
        {"the empty value table cannot be had", {one, ReplyBytes().U32(15, 0)}, false, 1, kDictNoMemory},
    };
    for (const Case& c : cases) {
        // The heap counters and the script start afresh for every row, so unused replies and the
        // allocation limit do not reach the next one.
        TestHeap::Reset();
        script = Script();
        for (const ReplyBytes& r : c.replies) script.Reply(r);
        script.failTransport = c.failTransport;
        TestHeap::failAfter = c.failAfter;
        EXPECT_EQ(Fetch(), c.result) << c.what;
        EXPECT_EQ(attrs, nullptr) << c.what;
        EXPECT_EQ(values, nullptr) << c.what;
        // In several rows the attribute table was complete when the value phase failed; it has to
        // be given back as well.
        EXPECT_EQ(TestHeap::live, 0) << c.what;
    }
}

// The broken-off entry leaves an attribute name without a value name. A value request needs both
// to resume, so the phase ends with the entries it has, and the fetch still succeeds without a
// third call.
TEST_F(FetchTest, ValuesEndWhenOnlyOneResumeNameIsKnown) {
    ReplyBytes a;
    Attr(a.U32(15, 1), "A", 1, 0, 1).U16(8, 0);
    script.Reply(a);
    ReplyBytes v;
    Value(v.U32(15, 2), "A", "x", 1);
    v.Text(9, "A-Next");  // the batch breaks off after an attribute name
    script.Reply(v);
    ASSERT_EQ(Fetch(), kDictFetched);
    EXPECT_EQ(Calls(), (S{"5/2", "5/4"}));
    EXPECT_EQ(ValueNames(values), (S{"A=x"}));
}

// ---- Against the stand-in's own service, without a pipe ----

TEST_F(FetchTest, TheMasterDictionaryOfTheStandinArrivesWhole) {
    radsrv::ServerSettings server;
    script.server = &server;
    const radsrv::DictionaryDef master = radsrv::MasterDictionary();
    for (bool emptyBatch : {false, true}) {
        server.dictionary.endByEmptyBatch = emptyBatch;
        // The number of requests is checked for each pass, so those of the first must not be
        // counted in the second.
        script.sent.clear();
        ASSERT_EQ(Fetch(), kDictFetched);
        ASSERT_EQ(attrs->count, master.attrs.size());
        ASSERT_EQ(values->count, master.values.size());
        for (size_t i = 0; i < master.attrs.size(); ++i) {
            EXPECT_EQ(attrs->entries[i].name, master.attrs[i].name);
            EXPECT_EQ(attrs->entries[i].number, master.attrs[i].number);
            EXPECT_EQ(attrs->entries[i].type, master.attrs[i].type);
            EXPECT_EQ(attrs->entries[i].flags, master.attrs[i].flags);
        }
        // Each phase rounds up to batches of 16: 63 attributes give (63 + 15) / 16 = 4 requests.
        // Ending by an empty batch adds one request per phase.
        const u32 batches = (u32(master.attrs.size()) + 15) / 16 + (u32(master.values.size()) + 15) / 16;
        EXPECT_EQ(script.sent.size(), batches + (emptyBatch ? 2 : 0));
        EXPECT_EQ(attrs->entries[DictFindAttr("Service-Type", attrs)].hasValues, 1u);
        EXPECT_EQ(attrs->entries[DictFindAttr("User-Name", attrs)].hasValues, 0u);
        // Given back inside the loop, because the next pass stores new tables in the same
        // pointers.
        DictFreeTablesWith(&TestHeap::kAllocator, &attrs, &values);
    }
}

TEST_F(FetchTest, AStandinRefusingOnceIsAskedAgain) {
    radsrv::ServerSettings server;
    server.dictionary.refuseStatus = 0x6E;
    // Two refusals stay within the allowed sends, so the third is answered. Below, -1 refuses
    // without end and the fetch gives up after kDictSendAttempts.
    server.dictionary.refuseTimes = 2;
    script.server = &server;
    ASSERT_EQ(Fetch(), kDictFetched);
    EXPECT_EQ(attrs->count, 63u);
    server.dictionary.refuseTimes = -1;
    DictFreeTablesWith(&TestHeap::kAllocator, &attrs, &values);
    script.sent.clear();
    EXPECT_EQ(Fetch(), kDictNoDefinition);
    EXPECT_EQ(script.sent.size(), kDictSendAttempts);
    server.dictionary.refuseTimes = 0;
    server.dictionary.omitCount = true;
    EXPECT_EQ(Fetch(), kDictNoDefinition);
    server.dictionary.omitCount = false;
    EXPECT_EQ(Fetch("unknown.dci"), kDictNoDefinition);
}

// ---- The file list ----

struct FileListTest : FetchTest {
    char* list = nullptr;
    u32 count = 99;
    void TearDown() override {
        // Freed before the base class runs, because its TearDown expects no live allocation. The
        // list may be null here.
        TestHeap::Free(list);
        FetchTest::TearDown();
    }
    int List() {
        MsgExchange x = script.Exchanger();
        return DictFetchFileList(&x, &TestHeap::kAllocator, &list, &count);
    }
    // The block is a run of NUL-terminated names closed by an empty one, so the walk stops at the
    // first name of length 0. The list must not be null.
    std::string Block() const {
        std::string out;
        for (const char* p = list; *p; p += std::strlen(p) + 1) out += std::string(p) + "|";
        return out;
    }
};

TEST_F(FileListTest, NamesAreCopiedByTheirFieldLength) {
    // The second name has no NUL and is ended by its field length. The two empty names, one of no
    // bytes and one of a lone NUL, are neither stored nor counted; stored, they would end the
    // block before "b.dci".
    script.Reply(ReplyBytes().Text(6, "a.dci").Field(6, "no-nul.dct").Field(6, "").Text(6, "").Text(6, "b.dci"));
    ASSERT_EQ(List(), 1);
    EXPECT_EQ(Block(), "a.dci|no-nul.dct|b.dci|");
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(script.sent[0].operation, 6);
    // The list request carries no fields at all, not even a file name.
    EXPECT_TRUE(script.sent[0].fields.empty());
}

TEST_F(FileListTest, Tag8ReplacesTheHeaderStatus) {
    struct Case {
        u16 header;
        int tag8;  // -1: none
        int result;
    } cases[] = {{0, -1, 1}, {0, 5, 0}, {5, -1, 0}, {5, 0, 1}};
    // Tag 8 decides whenever it is present: a header of 0 with tag 8 of 5 fails, and a header of 5
    // with tag 8 of 0 succeeds. Without it the header status counts.
    for (const Case& c : cases) {
        script = Script();
        ReplyBytes r(c.header);
        r.Text(6, "x.dci");
        if (c.tag8 >= 0) r.U16(8, u16(c.tag8));
        script.Reply(r);
        EXPECT_EQ(List(), c.result) << c.header << " " << c.tag8;
        EXPECT_EQ(list != nullptr, c.result == 1);
        TestHeap::Free(list);
        // The pointer is cleared after the free, or TearDown would free the same block again.
        list = nullptr;
    }
    script = Script();
    script.failTransport = true;
    EXPECT_EQ(List(), 0);
    EXPECT_EQ(list, nullptr);
}

// No files is a success, not a failure: the caller gets a list it can walk and must free, with the
// end mark as its first byte.
TEST_F(FileListTest, AnEmptyListIsOneNul) {
    script.Reply(ReplyBytes());
    ASSERT_EQ(List(), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(list[0], '\0');
}

// ---- Lookups ----

TEST(DictLookup, CaseSensitiveLinearScans) {
    TestHeap::Reset();
    auto* attrs = static_cast<DictAttrTable*>(TestHeap::Alloc(DictAttrTableSize(3)));
    auto* values = static_cast<DictValueTable*>(TestHeap::Alloc(DictValueTableSize(5)));
    const char* attrNames[] = {"Service-Type", "Framed-Protocol", "Alias"};
    // Number 7 is given twice, to show that the lookup by number returns the first holder.
    const u32 numbers[] = {6, 7, 7};
    for (u32 i = 0; i < 3; ++i) {
        std::strcpy(attrs->entries[i].name, attrNames[i]);
        attrs->entries[i].number = numbers[i];
    }
    attrs->count = 3;
    // Service-Type appears in two runs, split by Framed-Protocol, and once in lower case. This
    // separates the lookup that stops at the end of a run from the one that scans the whole table.
    struct V {
        const char* attr;
        const char* value;
        u32 number;
    } vs[] = {{"Service-Type", "Login", 1}, {"Service-Type", "Framed", 2}, {"Framed-Protocol", "PPP", 1},
              {"Service-Type", "Outbound", 5}, {"service-type", "Lower", 9}};
    for (u32 i = 0; i < 5; ++i) {
        std::strcpy(values->entries[i].attrName, vs[i].attr);
        std::strcpy(values->entries[i].valueName, vs[i].value);
        values->entries[i].number = vs[i].number;
    }
    values->count = 5;

    EXPECT_EQ(DictFindAttr("Framed-Protocol", attrs), 1);
    EXPECT_EQ(DictFindAttr("framed-protocol", attrs), -1);
    EXPECT_EQ(DictFindAttr("X", nullptr), -1);
    char name[32] = "untouched";
    EXPECT_EQ(DictGetAttrName(7, name, attrs), 0);
    EXPECT_STREQ(name, "Framed-Protocol") << "the first with that number";
    std::strcpy(name, "untouched");
    EXPECT_EQ(DictGetAttrName(99, name, attrs), -1);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(DictFindFirstValue("Framed-Protocol", values), 2);
    EXPECT_EQ(DictFindFirstValue("Nope", values), -1);
    EXPECT_EQ(DictGetValueName("Service-Type", 2, name, values), 0);
    EXPECT_STREQ(name, "Framed");
    // The number 5 belongs to "Outbound", which stands after the Framed-Protocol entry and so
    // outside the first run. The name found just before is cleared.
    EXPECT_EQ(DictGetValueName("Service-Type", 5, name, values), -1) << "only the first run";
    EXPECT_STREQ(name, "");
    EXPECT_EQ(DictGetValueName("Service-Type", 1, name, nullptr), -1);
    EXPECT_EQ(DictGetValueNumber("Service-Type", "Outbound", values), 5) << "searched everywhere";
    EXPECT_EQ(DictGetValueNumber("Service-Type", "outbound", values), -1);
    EXPECT_EQ(DictGetValueNumber("Service-Type", "Login", nullptr), -1);
    DictMarkValuedAttrs(attrs, values);
    EXPECT_EQ(attrs->entries[0].hasValues, 1u);
    EXPECT_EQ(attrs->entries[1].hasValues, 1u);
    // "Alias" shares number 7 with Framed-Protocol but stays unmarked, since the marking goes by
    // name and not by number.
    EXPECT_EQ(attrs->entries[2].hasValues, 0u);
    TestHeap::Free(attrs);
    TestHeap::Free(values);
    EXPECT_EQ(TestHeap::live, 0);
}

TEST(DictTables, SizesHoldTheSpareEntryAndRefuseOverflow) {
    // The 4 is the count field in front of the entries. Even a table of count 0 has room for one
    // entry.
    EXPECT_EQ(DictAttrTableSize(0), 4 + sizeof(DictAttr));
    EXPECT_EQ(DictValueTableSize(2), 4 + 3 * sizeof(DictValue));
    EXPECT_EQ(DictAttrTableSize(0xFFFFFFFF), 0u);
    // This many entries alone would still fit in 31 bits; it is the spare one that goes over the
    // limit and turns the result into 0.
    EXPECT_EQ(DictValueTableSize(0x7FFFFFFF / sizeof(DictValue)), 0u);
}

}  // namespace
