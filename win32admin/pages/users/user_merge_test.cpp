// The profile merge as one table over the rule tables' dictionary (single-
// and multi-valued, orderable, subtracted, stale subtractions, check and
// return lists), the drop and its idempotent re-merge, a failed insertion,
// the profile items' own check against the dictionary, and a stored
// property turned into inherited items.
#include "users/user_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/attredit_fixture.h"

namespace {

using namespace attrtest;
using S = std::vector<std::string>;

// The same pair of operations goes to every call under test, so the blocks they replace are
// counted by TestHeap and an allocation can be made to fail.
const UserListOps kOps = {HeapInsert, HeapRemove};

// A profile instance as the profile load makes it: stored with its list
// flag, marked inherited.
AttributeItem P(const char* name, const std::string& value, u16 listFlag = kAttrFlagReturnList) {
    // With the default flag such an item prints as "s100 f21", and with kAttrFlagCheckList as
    // "s100 f11". The merge picks the target list from that stored flag, not from the name.
    return Inherited(WithFlags(I(name, value), listFlag));
}

// An instance of an attribute the dictionary lacks (a text).
AttributeItem Unknown(const std::string& value) {
    AttributeItem item = I("Filter-Id", value);
    // The item is built as a Filter-Id to get a text value, and only then renamed to something
    // DictFindAttr does not find.
    std::snprintf(item.name, sizeof item.name, "Zz-Unknown");
    return item;
}
AttributeItem PUnknown(const std::string& value) { return Inherited(WithFlags(Unknown(value), kAttrFlagReturnList)); }

struct UserMergeTest : ::testing::Test {
    // The heap's counters are static and shared by the tests, so each test has to start from a
    // reset.
    void SetUp() override { TestHeap::Reset(); }
    void TearDown() override {
        for (AttributeList** l : {&user.checkList, &user.returnList, &user.tunnelList, &profile})
            AttrFreeListWith(&TestHeap::kAllocator, l);
        // The four lists above are the only owners of blocks at this point. A count other than 0
        // means that an insert or remove lost the old block when it replaced it, or that a test
        // dropped a list.
        EXPECT_EQ(TestHeap::live, 0) << "every block freed once";
    }
    // Zeroed, so its list pointers start out NULL and a test fills only the lists it needs.
    EditedObject user = {};
    AttributeList* profile = nullptr;
};

// Expected items read name=value, then s with the state and f with the stored flags, both in hex
// and left out when 0. In the second case c goes in after the own b, a goes in before it, and the
// profile's b only marks the own one with 0x200, which gives a, b, c. In the fifth, the subtracted
// 120 becomes 600 and the profile's flags 0x21 gain 0x02, hence f23.
TEST_F(UserMergeTest, MergeTable) {
    struct Case {
        const char* what;
        std::vector<AttributeItem> check, ret;
        // Tells a missing profile list (NULL) from one that is present. Only the missing one gives
        // 0x40 to a subtraction whose name the dictionary lacks.
        bool hasProfile;
        std::vector<AttributeItem> profile;
        S check2, ret2;
    } cases[] = {
        {"single-valued own instance: it overrides, the profile's is not added",
         {}, {I("Session-Timeout", "100")}, true, {P("Session-Timeout", "3600")},
         {}, {"Session-Timeout=100 s200"}},
        {"multi-valued: the equal own value overrides, the others go in value order",
         {}, {I("Filter-Id", "b")}, true, {P("Filter-Id", "c"), P("Filter-Id", "a"), P("Filter-Id", "b")},
         {}, {"Filter-Id=a s100 f21", "Filter-Id=b s200", "Filter-Id=c s100 f21"}},
        {"orderable with own instances: all override, none of the profile's is added",
         {}, {I("Reply-Message", "z"), I("Reply-Message", "y")}, true, {P("Reply-Message", "a")},
         {}, {"Reply-Message=z s200", "Reply-Message=y s200"}},
        {"orderable without own instances: the profile's are added",
         {}, {I("Session-Timeout", "5")}, true, {P("Reply-Message", "b"), P("Reply-Message", "a")},
         {}, {"Reply-Message=a s100 f21", "Reply-Message=b s100 f21", "Session-Timeout=5"}},
        {"a subtracted single-valued instance takes the profile's value and stays subtracted",
         {}, {Subtracted(I("Session-Timeout", "120"))}, true, {P("Session-Timeout", "600")},
         {}, {"Session-Timeout=600 f23"}},
        {"a subtraction without a match in the profile gets 0x40",
         {}, {Subtracted(I("Filter-Id", "x"))}, true, {P("Filter-Id", "y")},
         {}, {"Filter-Id=x s40 f2", "Filter-Id=y s100 f21"}},
        {"a subtraction of an equal profile value: no 0x40, the stale mark goes",
         {}, {WithState(Subtracted(I("Filter-Id", "y")), kAttrStateLostSubtraction)}, true, {P("Filter-Id", "y")},
         {}, {"Filter-Id=y s200 f2"}},
        {"a single-valued subtraction matches any value of the name",
         {}, {WithState(Subtracted(I("Session-Timeout", "1")), kAttrStateLostSubtraction)}, true,
         {P("Session-Timeout", "2")},
         {}, {"Session-Timeout=2 f23"}},
        {"no profile: every subtraction gets 0x40, also one the dictionary lacks",
         {Subtracted(I("Service-Type", "2"))}, {Subtracted(I("Filter-Id", "x")), Subtracted(Unknown("u"))}, false, {},
         {"Service-Type=2 s40 f2"}, {"Filter-Id=x s40 f2", "Zz-Unknown=u s40 f2"}},
        {"with a profile, a subtraction the dictionary lacks never gets 0x40",
         {}, {Subtracted(Unknown("u"))}, true, {P("Filter-Id", "q")},
         {}, {"Filter-Id=q s100 f21", "Zz-Unknown=u f2"}},
        {"check-list instances of the profile go to the check list",
         {I("Filter-Id", "own")}, {}, true, {P("Service-Type", "2", kAttrFlagCheckList), P("Service-Type", "5")},
         {"Filter-Id=own", "Service-Type=2 s100 f11"}, {"Service-Type=5 s100 f21"}},
        {"an instance of the other list does not override",
         {I("Callback-Number", "1")}, {}, true, {P("Callback-Number", "2")},
         {"Callback-Number=1"}, {"Callback-Number=2 s100 f21"}},
        {"an equal inherited and subtracted instance keeps the profile's out",
         {}, {Inherited(Subtracted(I("Filter-Id", "a")))}, true, {P("Filter-Id", "a")},
         {}, {"Filter-Id=a s100 f2"}},
        {"a name the dictionary lacks is added unless an own equal value is there",
         {}, {Unknown("same")}, true, {PUnknown("x"), PUnknown("same")},
         {}, {"Zz-Unknown=same s200", "Zz-Unknown=x s100 f21"}},
    };
    for (const Case& c : cases) {
        user.checkList = ListOf(c.check);
        user.returnList = ListOf(c.ret);
        profile = c.hasProfile ? ListOf(c.profile) : nullptr;
        // Taken before the merge, since profile items are copied into the user's lists and a
        // change made through the wrong item would show only here.
        const S before = Describe(profile);
        UserMergeProfileWith(&user, profile, SharedDict().attrs(), &kOps);
        EXPECT_EQ(Describe(user.checkList), c.check2) << c.what;
        EXPECT_EQ(Describe(user.returnList), c.ret2) << c.what;
        EXPECT_EQ(Describe(profile), before) << c.what << ": the profile list is not changed";
        // The next round overwrites these three pointers, so the lists must be freed here or the
        // live count in TearDown would not reach 0.
        for (AttributeList** l : {&user.checkList, &user.returnList, &profile})
            AttrFreeListWith(&TestHeap::kAllocator, l);
    }
}

// Callback-Number is single-valued in the return list, so the subtracted "old" is overwritten with
// the profile's item, and its length goes from 300 to 253.
TEST_F(UserMergeTest, ACopiedProfileValueIsClampedToWhatIsHeld) {
    AttributeItem big = P("Filter-Id", "x");
    big.header.length = 300;  // as stored; an item holds 253 bytes
    // Only the name changes, so the copy keeps the length of 300 that was set by hand.
    AttributeItem single = big;
    std::snprintf(single.name, sizeof single.name, "Callback-Number");
    user.returnList = ListOf({Subtracted(I("Callback-Number", "old"))});
    profile = ListOf({single});
    UserMergeProfileWith(&user, profile, SharedDict().attrs(), &kOps);
    ASSERT_EQ(AttrListCount(user.returnList), 1u);
    EXPECT_EQ(user.returnList->items[0].header.length, kAttrValueHeld);
    // The profile's own flags survive the copy and the subtract flag is added to them.
    EXPECT_EQ(user.returnList->items[0].header.flags, kAttrFlagReturnList | kAttrFlagInEffect | kAttrFlagSubtract);
}

// The profile touches each rule once: Service-Type and Filter-Id=b are overridden by own values,
// Reply-Message by its order rule, Session-Timeout fills a subtraction, and the two Framed-Route
// values are inserted as r0, r1 although stored as r1, r0.
TEST_F(UserMergeTest, DropThenMergeIsIdempotent) {
    user.checkList = ListOf({I("Service-Type", "2")});
    user.returnList = ListOf({Subtracted(I("Class", "99")), I("Filter-Id", "b"), I("Reply-Message", "m"),
                              Subtracted(I("Session-Timeout", "1"))});
    profile = ListOf({P("Service-Type", "5", kAttrFlagCheckList), P("Filter-Id", "a"), P("Filter-Id", "b"),
                      P("Session-Timeout", "600"), P("Reply-Message", "p"), P("Framed-Route", "r1"),
                      P("Framed-Route", "r0")});
    UserMergeProfileWith(&user, profile, SharedDict().attrs(), &kOps);
    const S check = Describe(user.checkList), ret = Describe(user.returnList);
    EXPECT_EQ(check, (S{"Service-Type=2 s200"}));
    EXPECT_EQ(ret, (S{"Class=0x99 s40 f2", "Filter-Id=a s100 f21", "Filter-Id=b s200", "Framed-Route=r0 s100 f21",
                      "Framed-Route=r1 s100 f21", "Reply-Message=m s200", "Session-Timeout=600 f23"}));

    // The drop does not bring back the subtracted Session-Timeout=1. It stays at 600, and since
    // the next merge copies the same 600 again, the second result equals the first.
    UserDropInheritedWith(&user, &kOps);
    EXPECT_EQ(Describe(user.checkList), (S{"Service-Type=2"}));
    // Class keeps s40 because the drop clears only 0x200; 0x40 is worked out again by the next
    // merge.
    EXPECT_EQ(Describe(user.returnList),
              (S{"Class=0x99 s40 f2", "Filter-Id=b", "Reply-Message=m", "Session-Timeout=600 f23"}))
        << "own and subtracted instances stay, the override marks go";
    UserMergeProfileWith(&user, profile, SharedDict().attrs(), &kOps);
    EXPECT_EQ(Describe(user.checkList), check);
    EXPECT_EQ(Describe(user.returnList), ret);

    // Dropping the profile ("<no profile>") leaves only the user's own
    // instances, every subtraction stale.
    UserDropInheritedWith(&user, &kOps);
    // Without a profile nothing can match, so Session-Timeout gets 0x40 as well, while its value
    // and flags stay as the earlier merge left them.
    UserMergeProfileWith(&user, nullptr, SharedDict().attrs(), &kOps);
    EXPECT_EQ(Describe(user.returnList),
              (S{"Class=0x99 s40 f2", "Filter-Id=b", "Reply-Message=m", "Session-Timeout=600 s40 f23"}));
}

TEST_F(UserMergeTest, AFailedInsertionEndsTheMerge) {
    user.returnList = ListOf({Subtracted(I("Class", "01"))});
    profile = ListOf({P("Filter-Id", "a"), P("Filter-Id", "b")});
    // With 0 the very next allocation fails, which is the insertion of Filter-Id=a. The merge
    // returns there, so b is not tried either.
    TestHeap::failAfter = 0;
    UserMergeProfileWith(&user, profile, SharedDict().attrs(), &kOps);
    // Failure is switched off again before the result is read.
    TestHeap::failAfter = -1;
    EXPECT_EQ(Describe(user.returnList), (S{"Class=0x01 s40 f2"})) << "the subtraction check ran, nothing was added";
}

TEST_F(UserMergeTest, ProfileItemsAreCheckedAgainstTheDictionary) {
    AttributeItem wrongType = P("Session-Timeout", "7");
    // Session-Timeout is not a text in the dictionary, so changing only the stored type makes the
    // two types differ.
    wrongType.header.type = kAttrText;
    AttributeItem tunnelAttr = P("Tunnel-Type", "3");  // a tunnel-list attribute (0x40) stored in a return list
    struct Case {
        const char* what;
        AttributeItem item;
        // Compared as the whole state, so a case also fails when the check sets a bit it should
        // not.
        u32 state;
        const char* valueName;
    } cases[] = {
        {"not in the dictionary", Unknown("u"), kAttrStateNotInDictionary, ""},
        {"a check-list instance of a return-only attribute", P("Session-Timeout", "1", kAttrFlagCheckList),
         kAttrStateWrongList, ""},
        {"the return list needs the return bit, not the tunnel bit", tunnelAttr, kAttrStateWrongList, "L2TP"},
        {"a stored type that differs: no value check", wrongType, kAttrStateTypeDiffers, ""},
        {"a named value", P("Service-Type", "2"), 0, "Framed"},
        {"a value without a name", P("Service-Type", "9"), kAttrStateNotNamedValue, ""},
        {"an Echo instance is never out of range", WithFlags(P("Service-Type", "9"), kAttrFlagEcho), 0, ""},
        {"neither list flag: checked as the return list", I("Session-Timeout", "1"), 0, ""},
    };
    for (Case& c : cases) {
        AttributeItem item = c.item;
        // P sets 0x100, which is no result of the check; without this the states would not compare
        // equal.
        item.state &= ~kAttrStateInherited;
        // A number no case expects, so the test proves that the check writes the field, be it 0 or
        // the dictionary's number.
        item.number = 12345;
        item.valueName[0] = '\0';
        UserValidateProfileItem(&item, SharedDict().attrs(), SharedDict().values());
        EXPECT_EQ(item.state, c.state) << c.what;
        EXPECT_STREQ(item.valueName, c.valueName) << c.what;
        const i32 at = DictFindAttr(item.name, SharedDict().attrs());
        // An unknown name expects number 0 and the stored type; a known one expects both from its
        // dictionary entry, also when the stored type differs.
        EXPECT_EQ(item.number, at < 0 ? 0u : SharedDict().attrs()->entries[at].number) << c.what;
        EXPECT_EQ(item.type, at < 0 ? u32(item.header.type) : SharedDict().attrs()->entries[at].type) << c.what;
    }
}

// u16 count, u16 w1, then per instance type, length, flags and data.
std::vector<u8> Stored(u16 count, const std::vector<std::vector<u8>>& instances) {
    // The count is written low byte first and is not compared with the instances, so a test can
    // promise more than it stores. The second word is fixed at 7, which the test later finds in
    // dictFlags.
    std::vector<u8> out = {u8(count), u8(count >> 8), 7, 0};
    for (const auto& i : instances) out.insert(out.end(), i.begin(), i.end());
    return out;
}
// Ten bytes: type 1, length 4, flags, then the value, each low byte first. Only the low byte of
// flags is kept, enough for 0x11 and 0x21.
std::vector<u8> Integer(u16 flags, u8 value) { return {1, 0, 4, 0, u8(flags), 0, value, 0, 0, 0}; }

TEST_F(UserMergeTest, AStoredPropertyBecomesInheritedItems) {
    const std::vector<u8> value = Stored(2, {Integer(0x11, 2), Integer(0x21, 5)});
    std::vector<std::string> made;
    // The lambda captures nothing, so it converts to the plain function pointer UserItemMade; the
    // vector reaches it through context.
    auto note = [](void* context, const AttributeItem* item) {
        static_cast<std::vector<std::string>*>(context)->push_back(Describe(*item));
    };
    EXPECT_EQ(UserAddProfileProperty(&profile, "Service-Type", value.data(), u32(value.size()), SharedDict().attrs(),
                                     SharedDict().values(), &kOps, note, &made),
              0);
    // Both instances share one stored property, yet their flags differ. They stay in one profile
    // list here and are split into check and return list only by the merge.
    EXPECT_EQ(Describe(profile), (S{"Service-Type=2 s100 f11", "Service-Type=5 s100 f21"}));
    EXPECT_EQ(made, (S{"Service-Type=2 f11", "Service-Type=5 f21"})) << "measured before the inherited mark";
    EXPECT_EQ(profile->items[0].dictFlags, 7) << "w1";
    EXPECT_STREQ(profile->items[1].valueName, "Outbound");

    // The count promises three; the bytes hold two and a cut header.
    std::vector<u8> cut = Stored(3, {Integer(0x21, 1), Integer(0x21, 9)});
    // The value is now 4 + 10 + 10 + 3 = 27 bytes. The last three are too few for a six-byte
    // instance header, so the walk ends after two items and the status is still 0.
    cut.insert(cut.end(), {1, 0, 4});
    // The callback is optional, so NULL is passed for it from here on.
    EXPECT_EQ(UserAddProfileProperty(&profile, "Session-Timeout", cut.data(), u32(cut.size()), SharedDict().attrs(),
                                     SharedDict().values(), &kOps, nullptr, nullptr),
              0);
    EXPECT_EQ(Describe(profile), (S{"Service-Type=2 s100 f11", "Service-Type=5 s100 f21", "Session-Timeout=1 s100 f21",
                                    "Session-Timeout=9 s100 f21"}));

    // The bytes start like a count of 1, but the second word is incomplete, so the walk does not
    // begin.
    const u8 shortValue[3] = {1, 0, 0};
    EXPECT_EQ(UserAddProfileProperty(&profile, "Filter-Id", shortValue, 3, SharedDict().attrs(),
                                     SharedDict().values(), &kOps, nullptr, nullptr),
              0);
    EXPECT_EQ(AttrListCount(profile), 4u) << "fewer than 4 bytes add nothing";

    // The first of the two instances already fails, so the call returns 0x65 and the list still
    // holds the four items from before.
    TestHeap::failAfter = 0;
    EXPECT_EQ(UserAddProfileProperty(&profile, "Class", value.data(), u32(value.size()), SharedDict().attrs(),
                                     SharedDict().values(), &kOps, nullptr, nullptr),
              0x65);
    TestHeap::failAfter = -1;
    EXPECT_EQ(AttrListCount(profile), 4u);
}

}  // namespace
