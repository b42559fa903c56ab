// Loading and saving attribute lists against the stand-in over the real
// pipe: the request order under the lock, the stored bytes after a round
// trip, fixed properties left alone, the failure paths of the save as one
// table, the first failed read of a load, and one load for editing measured
// in a real window under Xvfb.
#include "model/attrdb.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/attrbind.h"
#include "model/attrmetrics.h"
#include "model/dictload.h"
#include "model/userclass.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "testing/testheap.h"

namespace {

using S = std::vector<std::string>;

// The test heap with exactly one failing allocation: the one after
// `countdown` more have succeeded.
struct OneFailure {
    // Allocations count this down and the one that finds 0 fails. Set to 2, two succeed, the third
    // returns NULL and the count is then -1, so later ones succeed until a test sets it again. The
    // initial -1 means no failure.
    static inline int countdown = -1;
    static void* Alloc(u32 size) { return countdown-- == 0 ? nullptr : TestHeap::Alloc(size); }
    // Blocks are freed through TestHeap as well, so TestHeap::live is back at 0 once everything
    // taken through this allocator is released.
    static constexpr BlockAllocator kAllocator = {Alloc, TestHeap::Free};
};

// The stand-in writes these in its own "attr" form: type, flags, value.
const char kObjects[] =
    "object ++b-Native-User ALICE\n"
    "    --Password = hex 01 00 00 00 00 00 00 00 11 00\n"
    "    --User-Profile = attr 0 0x01 text DEFAULT-PPP\n"
    "    Class = attr 10 0x11 hex 01 02 | 10 0x11 hex 03 | 10 0x21 hex 04\n"
    "    Filter-Id = attr 0 0x21 text abc | 0 0x21 text z\n"
    "    Idle-Timeout = attr 1 0x01 u32 60\n"
    "    Service-Type = attr 1 0x21 u32 2\n"
    "object ++b-Native-User BROKEN\n"
    "    Service-Type = hex 05 00 00 00 01 00 04 00 21 00 02 00 00 00 01 00 09 00 21 00 01\n"
    "object ++b-Native-User PLAIN\n"
    "    --User-Profile = attr 0 0x01 text DEFAULT-PPP\n"
    "object ++p-Tunnel BRANCH\n"
    "    --Tunnel-Description = text Branch\n"
    "    NAS-Port-Type = attr 1 0x11 u32 5\n"
    "    Tunnel-Type = attr 1 0x21 u32 3 | 1 0x21 u32 1\n";

// Binds current as the edited object and saved as its saved copy. AttrSaveLists takes no object
// argument and works on the bound one, so a test names current, loads it and then saves. The
// global bindings point into the fixture and must be undone before it goes away.
struct AttrDbTest : StandinTest {
    gui::Seams seams;
    HWND window = nullptr;
    EditedObject current, saved;
    int modified = 0;

    void SetUp() override {
        StandinTest::SetUp();
        window = CreateWindowA("STATIC", "attribute lists", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr,
                               nullptr, nullptr);
        Load(kObjects);
        ASSERT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
        // AttrLoadLists expects NULL list pointers, and TearDown frees both objects even when a
        // test never loaded anything.
        std::memset(&current, 0, sizeof current);
        std::memset(&saved, 0, sizeof saved);
        AttrBindObject(nullptr, nullptr, nullptr, &current, &saved, &modified);
        server->ClearLog();
    }
    // Lists are freed first, while the heap they came from is still set, because a test may have
    // installed another one. The heap and the global bindings are reset only afterwards.
    void TearDown() override {
        AttrFreeLists(&current);
        AttrFreeSavedLists(&saved);
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        AttrSetListHeap(nullptr);
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        DestroyWindow(window);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }
    // Copies without a length check, so both names must fit the fixed arrays of EditedObject. It
    // leaves the lists alone; a test that loads again has to free them first.
    void Name(const char* cls, const char* obj) {
        std::strcpy(current.className, cls);
        std::strcpy(current.objectName, obj);
    }
    static std::string Stored(const char* cls, const char* obj, const char* prop) {
        const radsrv::ConfigDb::Values* v = server->Database().Find(cls, obj, prop);
        return v && !v->empty() ? *v->begin() : std::string("<absent>");
    }
    // What the stand-in made of a property in its own text form.
    static std::string Encoded(const std::string& line) {
        // A private database parses the line in the same text form as kObjects, so expected bytes
        // are never spelled out by hand. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        radsrv::ConfigDb db;
        std::string error;
        EXPECT_TRUE(db.LoadText("object C O\n    P = " + line + "\n", &error)) << error;
        return *db.Find("C", "O", "P")->begin();
    }
    // Gives name/state with the state in hex, such as "Class/4". It is also called for lists that
    // may be NULL, so it relies on AttrListCount giving 0 for those.
    static S Items(const AttributeList* list) {
        S out;
        for (u32 i = 0; i < AttrListCount(list); ++i) {
            char b[64];
            std::snprintf(b, sizeof b, "%s/%x", list->items[i].name, unsigned(list->items[i].state));
            out.push_back(b);
        }
        return out;
    }
};

TEST_F(AttrDbTest, AUserRoundTripsThroughTheServerByteForByte) {
    Name("++b-Native-User", "ALICE");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    // Entries read service/operation and, for some, the property. Here 10/1 takes the edit lock,
    // 1/8 fetches the property names, 1/4 reads one property and 10/2 releases the lock.
    EXPECT_EQ(CallsWithProperty(),
              (S{"10/1", "1/8", "1/4 Class", "1/4 Filter-Id", "1/4 Idle-Timeout", "1/4 Service-Type", "10/2"}))
        << "fixed properties are never read";
    auto log = Log();
    EXPECT_EQ(log[1].Text(2), "++b-Native-User");
    EXPECT_EQ(log[1].Text(3), "ALICE");
    // AttrLoadLists passes nullptr as the last argument of DbLoadNameList, and the request then
    // carries no field 4.
    EXPECT_EQ(log[1].Find(4), nullptr);
    // The first property read offers the whole buffer. LoadProperties sets the length again for
    // each property, since the call receives it by pointer and may change it.
    EXPECT_EQ(log[2].Find(7)->AsU16(), 35840);
    // The flags choose the list: the two Class instances with 0x11 land here and the one with 0x21
    // in the return list. Idle-Timeout, with 0x01 alone, is read without error but appears in
    // neither.
    EXPECT_EQ(Items(current.checkList), (S{"Class/4", "Class/4"}));
    EXPECT_EQ(Items(current.returnList), (S{"Class/0", "Filter-Id/0", "Filter-Id/0", "Service-Type/0"}));
    EXPECT_EQ(current.tunnelList, nullptr);
    EXPECT_STREQ(current.returnList->items[3].valueName, "Framed");
    EXPECT_EQ(saved.checkList, nullptr) << "not for editing: no saved copy";

    server->ClearLog();
    ASSERT_EQ(AttrSaveLists(1, 1), 0);
    EXPECT_FALSE(AttrSaveListsShowedBox());
    // 1/6 deletes a leftover scratch object, 1/5 creates it, 1/3 writes one property and 1/9
    // renames. Class is written once although its instances sit in two lists.
    EXPECT_EQ(CallsWithProperty(),
              (S{"10/1", "1/6", "1/5", "1/3 Class", "1/3 Filter-Id", "1/3 Service-Type", "1/9", "10/2"}));
    log = Log();
    EXPECT_EQ(log[1].Text(3), kScratchObjectName);
    EXPECT_EQ(log[3].Text(3), kScratchObjectName);
    EXPECT_EQ(log[6].Text(5), "ALICE");
    // The instances of both lists come together in one value again, check instances first. The
    // state 4 seen on the check items does not keep them from being written.
    EXPECT_EQ(Stored("++b-Native-User", "ALICE", "Class"),
              Encoded("attr 10 0x11 hex 01 02 | 10 0x11 hex 03 | 10 0x21 hex 04"));
    EXPECT_EQ(Stored("++b-Native-User", "ALICE", "Filter-Id"), Encoded("attr 0 0x21 text abc | 0 0x21 text z"));
    EXPECT_EQ(Stored("++b-Native-User", "ALICE", "Service-Type"), Encoded("attr 1 0x21 u32 2"));
    EXPECT_EQ(Stored("++b-Native-User", "ALICE", "Idle-Timeout"), "<absent>") << "the 0x01-only instance is gone";
    EXPECT_FALSE(server->Database().HasObject("++b-Native-User", kScratchObjectName));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
    EXPECT_TRUE(seams.Boxes().empty());
}

// PLAIN has just a "--" property, which the loop skips, so no 1/4 is sent. EMPTY has no property
// at all, so the name list ends at its first byte. Neither case is a failure.
TEST_F(AttrDbTest, ObjectsWithoutAttributesLoadNullLists) {
    Name("++b-Native-User", "PLAIN");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    EXPECT_EQ(current.checkList, nullptr);
    EXPECT_EQ(current.returnList, nullptr);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/8", "10/2"}));
    server->Database().Create("++a-Profile", "EMPTY", nullptr, nullptr);
    Name("++a-Profile", "EMPTY");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    EXPECT_EQ(current.checkList, nullptr);
}

// A value that ends early does not count as a failed read: the load returns 0, keeps the instance
// that was whole and does not insert the cut one.
TEST_F(AttrDbTest, AMalformedValueIsWalkedOnlyAsFarAsItsBytes) {
    Name("++b-Native-User", "BROKEN");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    EXPECT_EQ(Items(current.returnList), (S{"Service-Type/0"})) << "count 5, one whole instance";
}

// The two refusals carry different statuses, 3 and 6, so the result shows which one was kept. With
// equal statuses the test could not tell the first failure from the last.
TEST_F(AttrDbTest, TheLoadReturnsTheFirstFailedReadAndReadsTheRest) {
    Name("++b-Native-User", "ALICE");
    radsrv::ReplyFault f = Refuse(1, 4, 3);
    f.property = "Filter-Id";
    Fault(f);
    f.property = "Service-Type";
    f.refuseStatus = 6;
    Fault(f);
    EXPECT_EQ(AttrLoadLists(window, &current, 0), 3);
    EXPECT_EQ(CallsWithProperty(),
              (S{"10/1", "1/8", "1/4 Class", "1/4 Filter-Id", "1/4 Idle-Timeout", "1/4 Service-Type", "10/2"}));
    EXPECT_EQ(Items(current.returnList), (S{"Class/0"}));
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

// A refused lock was never held, so no 10/2 follows it. A refused name list comes after the lock
// was taken, so it must be released, and with forEditing set the measuring that had begun is ended
// too.
TEST_F(AttrDbTest, ARefusedLockOrNameListEndsTheLoad) {
    Name("++b-Native-User", "ALICE");
    radsrv::ReplyFault lock;
    lock.service = 10;
    lock.lockResult = 2;
    Fault(lock);
    EXPECT_EQ(AttrLoadLists(window, &current, 0), 0x6B);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1"}));
    server->ClearLog();
    Fault(Refuse(1, 8, 7));
    EXPECT_EQ(AttrLoadLists(window, &current, 1), 7);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/8", "10/2"}));
    EXPECT_EQ(current.returnList, nullptr);
}

// All cases save the same loaded lists one after the other, so each also shows that the failure
// before it left the lists and the lock usable.
TEST_F(AttrDbTest, TheSavesFailurePathsAsOneTable) {
    struct Case {
        const char* what;
        radsrv::ReplyFault fault;
        u16 status;
        S requests;
        bool box;
        bool scratchLeft;
        bool objectReplaced;
    };
    radsrv::ReplyFault lock;
    lock.service = 10;
    lock.operation = 1;
    lock.lockResult = 2;
    radsrv::ReplyFault second = Refuse(1, 3, 3);
    // Lets the first write pass, so the refusal hits Filter-Id after Class is already in the
    // scratch object.
    second.skip = 1;
    const Case cases[] = {
        {"the lock refused: nothing touched", lock, 0x6B, {"10/1"}, false, false, false},
        {"the create fails: no box, the lock released",
         Refuse(1, 5, 3),
         3,
         {"10/1", "1/6", "1/5", "10/2"},
         false,
         false,
         false},
        {"the second write fails: box, scratch deleted",
         second,
         3,
         {"10/1", "1/6", "1/5", "1/3 Class", "1/3 Filter-Id", "1/6", "10/2"},
         true,
         false,
         false},
        {"the rename fails: returned, scratch left",
         Refuse(1, 9, 6),
         6,
         {"10/1", "1/6", "1/5", "1/3 Class", "1/3 Filter-Id", "1/3 Service-Type", "1/9", "10/2"},
         false,
         true,
         false},
    };
    Name("++b-Native-User", "ALICE");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    // Idle-Timeout is in none of the loaded lists, so a completed rename would remove it from
    // ALICE. Finding its old bytes therefore proves that the object was not replaced.
    const std::string before = Stored("++b-Native-User", "ALICE", "Idle-Timeout");
    for (const Case& c : cases) {
        server->ClearLog();
        // Gives each case the same start whatever the one before left behind. Going to the
        // database directly keeps this delete out of the expected requests.
        server->Database().Delete("++b-Native-User", kScratchObjectName, nullptr, nullptr);
        Fault(c.fault);
        // An answer is prepared just where a box is expected, because TearDown checks that all
        // prepared answers were used.
        if (c.box) seams.AnswerBoxes({IDOK});
        EXPECT_EQ(AttrSaveLists(1, 1), c.status) << c.what;
        EXPECT_EQ(AttrSaveListsShowedBox(), c.box) << c.what;
        EXPECT_EQ(CallsWithProperty(), c.requests) << c.what;
        EXPECT_EQ(server->Locks().Holder(""), 0u) << c.what;
        EXPECT_EQ(server->Database().HasObject("++b-Native-User", kScratchObjectName), c.scratchLeft) << c.what;
        EXPECT_EQ(Stored("++b-Native-User", "ALICE", "Idle-Timeout"), before) << c.what << ": the object untouched";
        if (c.box) {
            ASSERT_EQ(seams.Boxes().size(), 1u) << c.what;
            EXPECT_EQ(seams.Boxes()[0].text, "Error while saving settings.\n(0003: i/o error)");
            EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
            EXPECT_EQ(seams.Boxes()[0].owner, nullptr);
            seams.ClearBoxes();
        } else {
            EXPECT_TRUE(seams.Boxes().empty()) << c.what;
        }
        // The case with the failing second write stops after Class went out, so marks set up to
        // that point must be removed on the failure path as well.
        for (const AttributeList* l : {current.checkList, current.returnList})
            for (u32 i = 0; i < AttrListCount(l); ++i)
                EXPECT_EQ(l->items[i].state & kAttrStateWritten, 0u) << c.what << ": no mark kept";
    }
    // After the failures a save writes every attribute again.
    server->ClearLog();
    // The failed rename, the last case, left its scratch object behind. The delete at the start of
    // this save has to clear it before the create.
    ASSERT_EQ(AttrSaveLists(1, 1), 0);
    EXPECT_FALSE(AttrSaveListsShowedBox());
    EXPECT_EQ(CallsWithProperty(),
              (S{"10/1", "1/6", "1/5", "1/3 Class", "1/3 Filter-Id", "1/3 Service-Type", "1/9", "10/2"}));
    EXPECT_FALSE(server->Database().HasObject("++b-Native-User", kScratchObjectName));
}

TEST_F(AttrDbTest, WithoutRenameOrReleaseTheScratchObjectAndTheLockAreTheCallers) {
    Name("++p-Tunnel", "BRANCH");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    // Instances flagged 0x21 are in the tunnel list for this object, while those of ALICE went to
    // the return list.
    EXPECT_EQ(Items(current.tunnelList), (S{"Tunnel-Type/0", "Tunnel-Type/0"}));
    EXPECT_EQ(Items(current.checkList), (S{"NAS-Port-Type/0"}));
    server->ClearLog();
    ASSERT_EQ(AttrSaveLists(0, 0), 0);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/6", "1/5", "1/3 NAS-Port-Type", "1/3 Tunnel-Type"}));
    EXPECT_NE(server->Locks().Holder(""), 0u) << "the lock is still held";
    EXPECT_EQ(Stored("++p-Tunnel", kScratchObjectName, "Tunnel-Type"), Encoded("attr 1 0x21 u32 3 | 1 0x21 u32 1"));
    // The length 7 takes in the terminating NUL, which is stored with the text. The scratch object
    // receives attribute properties alone, so this one would be missing had it replaced BRANCH.
    EXPECT_EQ(Stored("++p-Tunnel", "BRANCH", "--Tunnel-Description"), std::string("Branch", 7)) << "not renamed";
    // The save returned 0 without releaseLock, so the lock is the caller's to give back. It must
    // be free before the next save, which takes it itself.
    ASSERT_EQ(SrvReleaseEditLock(), 0);

    // Without rename but releasing: the result is 0 and the lock is given back.
    server->ClearLog();
    ASSERT_EQ(AttrSaveLists(0, 1), 0);
    EXPECT_EQ(CallsWithProperty().back(), "10/2");
    EXPECT_EQ(server->Locks().Holder(""), 0u);
}

// The expected widths are measured here with the same font and window that the load uses, so the
// test does not depend on which font the system really supplies for Arial.
TEST_F(AttrDbTest, AnEditingLoadMeasuresNamesAndMakesTheSavedCopy) {
    gAttrListFont = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(gAttrListFont, nullptr);
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, gAttrListFont);
    auto width = [&](const char* text) {
        SIZE size;
        GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
        return u32(size.cx);
    };
    const u32 tunnelType = width("Tunnel-Type"), nasPortType = width("NAS-Port-Type"), star = width("*");
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // Guards against a font that measures nothing: the width has to be well above the 10 that
    // gAttrNameWidth starts with below, or raising it would prove little.
    ASSERT_GT(tunnelType, 50u);

    Name("++p-Tunnel", "BRANCH");
    gAttrNameWidth = 10;
    gStarColumnWidth = 0;
    ASSERT_EQ(AttrLoadLists(window, &current, 1), 0);
    // The two names come from different lists, NAS-Port-Type from the check list and Tunnel-Type
    // from the tunnel list, and the wider one wins.
    EXPECT_EQ(gAttrNameWidth, tunnelType > nasPortType ? tunnelType : nasPortType);
    EXPECT_EQ(gStarColumnWidth, star + 3);

    EXPECT_STREQ(saved.className, "++p-Tunnel");
    EXPECT_STREQ(saved.objectName, "BRANCH");
    ASSERT_NE(saved.checkList, nullptr);
    EXPECT_NE(saved.checkList, current.checkList) << "its own check list";
    EXPECT_EQ(std::memcmp(saved.checkList, current.checkList, AttrListBlockSize(1)), 0);
    EXPECT_EQ(saved.tunnelList, current.tunnelList) << "the tunnel list is shared";

    // A wider name already measured stays.
    AttrFreeLists(&current);
    // Frees the copy's own check and return lists. The tunnel list it shared belonged to current
    // and went with it just above.
    AttrFreeSavedLists(&saved);
    gAttrNameWidth = 1000;
    ASSERT_EQ(AttrLoadLists(window, &current, 1), 0);
    EXPECT_EQ(gAttrNameWidth, 1000u);
    // The load put the old font back into its device context, so the font can be deleted. The
    // global is cleared so that no later load selects a dead handle.
    DeleteObject(gAttrListFont);
    gAttrListFont = nullptr;
}

TEST_F(AttrDbTest, ASavedCopyThatCannotBeMadeShowsTheBoxOwnedByTheWindow) {
    TestHeap::Reset();
    AttrSetListHeap(&OneFailure::kAllocator);
    Name("++b-Native-User", "ALICE");
    // The six insertions are three of Class, two of Filter-Id and one of Service-Type. The eighth
    // allocation, the copy of the check list, fails, and the ninth, the return list's copy,
    // succeeds. The name list is freed by GlobalBlockFree and does not count here.
    OneFailure::countdown = 7;  // the read buffer and six insertions, then the first copy
    seams.AnswerBoxes({IDOK});
    // A failed copy does not change the load's result: it returns 0, and what remains to tell of
    // it is the box and the NULL list in saved.
    ASSERT_EQ(AttrLoadLists(window, &current, 1), 0);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "out of memory");
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].owner, window);
    seams.ClearBoxes();
    EXPECT_EQ(saved.checkList, nullptr);
    ASSERT_NE(saved.returnList, nullptr);
    EXPECT_EQ(saved.returnList->count, 4);
    AttrFreeLists(&current);
    AttrFreeSavedLists(&saved);
    EXPECT_EQ(TestHeap::live, 0);
}

TEST_F(AttrDbTest, AFailedInsertionDuringTheLoadIsReturnedWithItsBox) {
    TestHeap::Reset();
    AttrSetListHeap(&OneFailure::kAllocator);
    Name("++b-Native-User", "ALICE");
    // The failure ends the Class property: its third instance, meant for the return list, is
    // missing below although memory is available again by then.
    OneFailure::countdown = 2;  // the read buffer, the first Class instance, then the second
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(AttrLoadLists(window, &current, 0), 0x65);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Memory allocation failure");
    seams.ClearBoxes();
    EXPECT_EQ(Items(current.checkList), (S{"Class/4"}));
    EXPECT_EQ(Items(current.returnList), (S{"Filter-Id/0", "Filter-Id/0", "Service-Type/0"}))
        << "the following properties are loaded";
    AttrFreeLists(&current);
    EXPECT_EQ(TestHeap::live, 0);
}

// Every user, profile and tunnel of the sample configuration loads and is
// written back with the same bytes in each attribute property.
TEST_F(AttrDbTest, TheSampleConfigurationRoundTrips) {
    std::string error;
    ASSERT_TRUE(server->Database().LoadFile(SAMPLE_CONFIG, &error)) << error;
    std::vector<std::string> classes = {"++a-Profile", "++p-Tunnel"};
    for (const UserClassEntry& e : UserClassTable) classes.push_back(e.className);
    u32 objects = 0, instances = 0;
    S states;
    for (const std::string& cls : classes) {
        for (const std::string& obj : server->Database().ObjectNames(cls)) {
            // A full copy of the database, taken before the save replaces the object, to compare
            // against afterwards.
            radsrv::ConfigDb before = server->Database();
            Name(cls.c_str(), obj.c_str());
            ASSERT_EQ(AttrLoadLists(window, &current, 0), 0) << obj;
            for (const AttributeList* l : {current.checkList, current.returnList, current.tunnelList}) {
                instances += AttrListCount(l);
                for (u32 i = 0; i < AttrListCount(l); ++i)
                    if (l->items[i].state) states.push_back(obj + " " + Items(l)[i]);
            }
            ASSERT_EQ(AttrSaveLists(1, 1), 0) << obj;
            for (const std::string& prop :
                 {std::string("Class"), std::string("Filter-Id"), std::string("Framed-Protocol"),
                  std::string("Reply-Message"), std::string("Framed-IP-Address"), std::string("Callback-Number"),
                  std::string("Idle-Timeout"), std::string("NAS-Port-Type"), std::string("Tunnel-Type"),
                  std::string("Session-Timeout"),
                  std::string("Tunnel-Server-Endpoint"), std::string("Unix-Shell"), std::string("Service-Type")}) {
                const auto* was = before.Find(cls, obj, prop);
                const auto* now = server->Database().Find(cls, obj, prop);
                // Presence is compared first, so that now can be dereferenced below whenever was
                // is set.
                ASSERT_EQ(was == nullptr, now == nullptr) << obj << " " << prop;
                if (was) EXPECT_EQ(*now, *was) << obj << " " << prop;
            }
            // The next pass loads into the same object, which must have its lists freed by then.
            AttrFreeLists(&current);
            ++objects;
        }
    }
    // The exact totals keep the test from passing on an empty file or class list, where the loops
    // would check nothing.
    EXPECT_EQ(objects, 20u);
    EXPECT_EQ(instances, 36u);
    // The state 1 marks an instance that failed the dictionary check. It is still written back,
    // since Unix-Shell is among the properties compared above.
    EXPECT_EQ(states, (S{"erin Unix-Shell/1"})) << "the sample is what the dictionary allows, but for one";
}

TEST_F(AttrDbTest, WithoutAWorkBufferTheSaveEndsAtOnceAndTheLoadReadsNothing) {
    Name("++b-Native-User", "ALICE");
    ASSERT_EQ(AttrLoadLists(window, &current, 0), 0);
    server->ClearLog();
    TestHeap::Reset();
    AttrSetListHeap(&OneFailure::kAllocator);
    // The scratch object already exists when the buffer is requested, hence the second 1/6 in the
    // requests below.
    OneFailure::countdown = 0;  // the write buffer
    EXPECT_EQ(AttrSaveLists(1, 1), 0x65);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/6", "1/5", "1/6", "10/2"}))
        << "no write and no rename: the empty scratch object is deleted";
    EXPECT_FALSE(server->Database().HasObject("++b-Native-User", kScratchObjectName));
    EXPECT_EQ(Stored("++b-Native-User", "ALICE", "Idle-Timeout"), Encoded("attr 1 0x01 u32 60")) << "untouched";
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_EQ(server->Locks().Holder(""), 0u);

    // The lists came from the default heap, so that heap must be set again while they are freed.
    // Freeing them through the test heap would mix two allocators.
    AttrSetListHeap(nullptr);
    AttrFreeLists(&current);
    AttrSetListHeap(&OneFailure::kAllocator);
    server->ClearLog();
    OneFailure::countdown = 0;  // the read buffer
    EXPECT_EQ(AttrLoadLists(window, &current, 1), 0x65);
    EXPECT_EQ(CallsWithProperty(), (S{"10/1", "1/8", "10/2"}));
    EXPECT_EQ(current.checkList, nullptr);
    EXPECT_EQ(current.returnList, nullptr);
    EXPECT_EQ(saved.checkList, nullptr) << "no saved copy of a load that read nothing";
    EXPECT_EQ(TestHeap::live, 0);
}

TEST_F(AttrDbTest, NoBoundObjectNoSave) {
    // Without a bound object the save returns before it asks for the lock, so not a single request
    // reaches the server.
    AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(AttrSaveLists(1, 1), 201);
    EXPECT_TRUE(Log().empty());
}

}  // namespace
