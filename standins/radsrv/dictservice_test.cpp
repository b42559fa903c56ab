// The stand-in's dictionary service driven with requests built here:
// batches, resume names, both endings, refusals, the missing count, the
// file list, and the master dictionary's own shape.
#include <gtest/gtest.h>

#include <set>

#include "dictservice.h"
#include "testrequest.h"

using namespace radsrv;
using radsrv::testing::T;

namespace {

// Drives the dictionary service without a server: each test sets switches in the fixture's
// settings, builds a request for service 5 and sends it through Ask. Ask picks the handler by
// operation, lets it write a reply and parses the finished bytes again, so the tests check tags
// and values as they are encoded. The service keeps no position between requests; a test continues
// a listing by naming the last entry it received. The last test leaves the service aside and
// checks the contents of the master dictionary.
WireRequest Req(uint16_t op, std::vector<WireField> fields = {}) { return radsrv::testing::Req(5, op, std::move(fields)); }

struct Reply {
    uint16_t header = 0;
    std::vector<WireField> fields;
    std::vector<uint16_t> Tags() const {
        std::vector<uint16_t> t;
        for (const WireField& f : fields) t.push_back(f.tag);
        return t;
    }
    // The texts of every field with the tag, in order.
    std::vector<std::string> Texts(uint16_t tag) const {
        std::vector<std::string> out;
        for (const WireField& f : fields)
            if (f.tag == tag) out.push_back(f.AsText());
        return out;
    }
};

// The header status is read from the writer, while the fields come from parsing the bytes it
// produced.
Reply Ask(ServerSettings& s, const WireRequest& in) {
    ServiceAnswer answer = nullptr;
    for (size_t i = 0; i < kDictionaryServiceCount; ++i)
        if (kDictionaryServices[i].operation == in.operation) answer = kDictionaryServices[i].answer;
    EXPECT_NE(answer, nullptr);
    ReplyWriter w;
    answer(s, in, w);
    std::vector<uint8_t> bytes = w.Finish();
    WireRequest parsed = ParseRequest(bytes.data(), bytes.size());
    EXPECT_TRUE(parsed.wellFormed);
    return {w.HeaderStatus(), parsed.fields};
}

// Five attributes in batches of two arrive as 2, 2 and 1, and three values as 2 and 1, so both
// listings end in a part-filled batch.
DictionaryDef Small() {
    DictionaryDef d;
    d.attrs = {{"A-One", 1, 0, 1}, {"B-Two", 2, 1, 4}, {"C-Three", 3, 2, 5}, {"D-Four", 4, 1, 4}, {"E-Five", 5, 1, 4}};
    d.values = {{"B-Two", "x", 1, 0}, {"B-Two", "y", 2, 0}, {"D-Four", "z", 9, 0}};
    return d;
}

struct DictServiceTest : ::testing::Test {
    ServerSettings s;
    void SetUp() override {
        s.dictionary.files[""] = Small();
        s.dictionary.batch = 2;
    }
};

TEST_F(DictServiceTest, AttributesComeInBatchesEndedByTag8) {
    Reply r1 = Ask(s, Req(2));
    EXPECT_EQ(r1.header, 0);
    // The count comes first, then four fields and an empty closing tag 14 for each entry. No tag 8
    // follows because three attributes are still to come.
    EXPECT_EQ(r1.Tags(), (std::vector<uint16_t>{15, 9, 11, 12, 13, 14, 9, 11, 12, 13, 14}));
    EXPECT_EQ(r1.fields[0].AsU32(), 2u);
    EXPECT_EQ(r1.Texts(9), (std::vector<std::string>{"A-One", "B-Two"}));
    Reply r2 = Ask(s, Req(2, {T(9, "B-Two")}));
    EXPECT_EQ(r2.Texts(9), (std::vector<std::string>{"C-Three", "D-Four"}));
    // D-Four is at index 3, so the batch starts at 4 and holds one entry; 4 + 1 reaches the size
    // of 5, which brings the tag 8.
    Reply r3 = Ask(s, Req(2, {T(9, "D-Four")}));
    EXPECT_EQ(r3.Tags(), (std::vector<uint16_t>{15, 9, 11, 12, 13, 14, 8}));
    EXPECT_EQ(r3.fields[0].AsU32(), 1u);
}

TEST_F(DictServiceTest, EmptyBatchEndingSendsCountZeroAfterTheLastEntries) {
    s.dictionary.endByEmptyBatch = true;
    Reply r3 = Ask(s, Req(2, {T(9, "D-Four")}));
    EXPECT_EQ(r3.Tags(), (std::vector<uint16_t>{15, 9, 11, 12, 13, 14}));
    // Resuming after the last entry starts at 5 of 5, which leaves a count of 0 and no entries.
    Reply r4 = Ask(s, Req(2, {T(9, "E-Five")}));
    EXPECT_EQ(r4.Tags(), (std::vector<uint16_t>{15}));
    EXPECT_EQ(r4.fields[0].AsU32(), 0u);
}

TEST_F(DictServiceTest, ResumeNamesMatchOverTheirFirst31Characters) {
    const std::string longName(40, 'L');
    // The long name takes the place of B-Two at index 1, so a match on its first 31 characters
    // resumes at C-Three. Without a match the batch would be empty.
    s.dictionary.files[""].attrs[1].name = longName;
    Reply r = Ask(s, Req(2, {T(9, longName.substr(0, 31))}));
    EXPECT_EQ(r.Texts(9), (std::vector<std::string>{"C-Three", "D-Four"}));
    EXPECT_EQ(Ask(s, Req(2)).Texts(9)[1], longName) << "sent whole";
}

TEST_F(DictServiceTest, ValuesResumeAfterTheAttributeAndValueNames) {
    Reply r1 = Ask(s, Req(4));
    EXPECT_EQ(r1.Tags(), (std::vector<uint16_t>{15, 9, 10, 11, 13, 14, 9, 10, 11, 13, 14}));
    Reply r2 = Ask(s, Req(4, {T(9, "B-Two"), T(10, "y")}));
    EXPECT_EQ(r2.Texts(10), (std::vector<std::string>{"z"}));
    EXPECT_EQ(r2.Tags().back(), 8);
    // A value is found by the pair of names, since different attributes may have values of the
    // same name.
    EXPECT_EQ(Ask(s, Req(4, {T(9, "B-Two")})).header, 0x66) << "one resume name alone";
}

TEST_F(DictServiceTest, RefusesOnceOrAlwaysAndCanLeaveOutTheCount) {
    s.dictionary.refuseStatus = 0x6E;
    // The service counts this down in the settings themselves: the first request takes it from 1
    // to 0 and the second is answered. A value of -1 is not counted down.
    s.dictionary.refuseTimes = 1;
    EXPECT_EQ(Ask(s, Req(2)).header, 0x6E);
    EXPECT_EQ(Ask(s, Req(2)).header, 0);
    s.dictionary.refuseTimes = -1;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Ask(s, Req(4)).header, 0x6E);
    s.dictionary.refuseTimes = 0;
    s.dictionary.omitCount = true;
    Reply r = Ask(s, Req(2));
    EXPECT_EQ(r.header, 0);
    EXPECT_EQ(r.Tags().front(), 9);
}

TEST_F(DictServiceTest, FilesAreListedAndUnknownOnesRefused) {
    s.dictionary.files["vendor.dci"] = Small();
    s.dictionary.files["vendor.dct"] = Small();
    Reply list = Ask(s, Req(6));
    EXPECT_EQ(list.header, 0);
    // The master dictionary is also in the map, under "", and is left out of the list. The order
    // is the map's sorted order.
    EXPECT_EQ(list.Texts(6), (std::vector<std::string>{"vendor.dci", "vendor.dct"}));
    EXPECT_EQ(Ask(s, Req(2, {T(6, "vendor.dci")})).header, 0);
    EXPECT_EQ(Ask(s, Req(2, {T(6, "other.dci")})).header, kDictUnknownFile);
    EXPECT_EQ(Ask(s, Req(4, {T(6, "other.dci")})).header, kDictUnknownFile);
}

TEST(MasterDictionary, HoldsTheStandardAttributesWithTheirNamedValues) {
    DictionaryDef d = MasterDictionary();
    std::set<uint32_t> numbers;
    std::set<std::string> names;
    for (const DictAttrDef& a : d.attrs) {
        // Resume names are compared over 31 characters, so a name within that length is matched
        // whole.
        EXPECT_LE(a.name.size(), 31u) << a.name;
        EXPECT_TRUE(numbers.insert(a.number).second) << a.number;
        names.insert(a.name);
    }
    EXPECT_EQ(d.attrs.size(), 63u) << "53 of RFC 2865 and 2866, 10 tunnel attributes of RFC 2868";
    EXPECT_TRUE(names.count("Framed-IP-Address"));
    EXPECT_TRUE(names.count("Tunnel-Medium-Type"));
    EXPECT_TRUE(names.count("Acct-Terminate-Cause"));
    // Values of one attribute stand together, and each belongs to an attribute.
    std::set<std::string> closed;
    // Holds the attribute of the run being read. A name enters the set when its run begins, so for
    // A, A, B, A the fourth value begins a second run of A and its insert fails.
    std::string current;
    size_t serviceTypes = 0;
    for (const DictValueDef& v : d.values) {
        EXPECT_TRUE(names.count(v.attrName)) << v.attrName;
        if (v.attrName != current) {
            EXPECT_TRUE(closed.insert(v.attrName).second) << v.attrName << " in two runs";
            current = v.attrName;
        }
        if (v.attrName == "Service-Type") ++serviceTypes;
        if (v.attrName == "Framed-Protocol" && v.number == 1) {
            EXPECT_EQ(v.valueName, "PPP");
        }
    }
    EXPECT_EQ(serviceTypes, 11u);
}

}  // namespace
