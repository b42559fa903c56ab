// The dictionaries loaded from the stand-in over the real pipe: the master
// dictionary whole, batches and both endings on the wire, names cut to 31
// characters, the error boxes through the message-box seam, the measured
// name width and the file list.
#include "model/dictload.h"

#include <cstring>

#include "base/globalblock.h"
#include "model/attrmetrics.h"
#include "model/dictfetch.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"

namespace {

// Runs DictLoad and DictListFiles against a test server whose dictionary settings each test
// adjusts. Requests() turns the server's log into short strings for comparing the wire traffic,
// and seams supplies the answers to message boxes and records what they showed. The window owns
// the boxes and provides the device context for measuring.
struct DictLoadTest : StandinTest {
    gui::Seams seams;
    HWND window = nullptr;
    radsrv::DictionarySettings& Dict() { return server->Settings().dictionary; }
    void SetUp() override {
        StandinTest::SetUp();
        window = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    // Only the master tables are freed here; a test that loads the import dictionary successfully
    // frees it itself.
    void TearDown() override {
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        DestroyWindow(window);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }
    // "op 9=... 10=..." of every logged request.
    static std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& r : Log()) {
            std::string c = std::to_string(r.service) + "/" + std::to_string(r.operation);
            // A field that was not sent leaves no trace in the string, so "5/2" alone is the first
            // request for the master dictionary and "5/4 9=B 10=b2" a resumed one.
            if (r.Find(6)) c += " 6=" + r.Text(6);
            if (r.Find(9)) c += " 9=" + r.Text(9);
            if (r.Find(10)) c += " 10=" + r.Text(10);
            out.push_back(c);
        }
        return out;
    }
    void ExpectOneErrorBox(const std::string& text) {
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(seams.Boxes()[0].text, text);
        EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(seams.Boxes()[0].owner, window);
        EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONERROR));
        // Cleared so that a test can provoke another box and again expect exactly one.
        seams.ClearBoxes();
    }
};

// The values are picked for their edge cases: B has two runs, split by D's value, and "e" differs
// from attribute E only in case. With batches of 2 both lists split into 2, 2 and 1.
radsrv::DictionaryDef FiveAttrs() {
    radsrv::DictionaryDef d;
    d.attrs = {{"A", 1, 1, 4}, {"B", 2, 1, 4}, {"C", 3, 1, 4}, {"D", 4, 1, 4}, {"E", 5, 1, 4}};
    d.values = {{"B", "b1", 1, 0}, {"B", "b2", 2, 0}, {"D", "d1", 1, 0}, {"B", "late", 9, 0}, {"e", "x", 1, 0}};
    return d;
}

TEST_F(DictLoadTest, TheMasterDictionaryLoadsWholeAndMeasuresItsNames) {
    gAttrListFont = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    // A width no measurement should give, so a load that forgot to set it would be noticed.
    gAttrNameWidth = 12345;
    ASSERT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    const radsrv::DictionaryDef master = radsrv::MasterDictionary();
    ASSERT_EQ(gMasterDictAttrs->count, master.attrs.size());
    ASSERT_EQ(gMasterDictValues->count, master.values.size());
    const i32 st = DictFindAttr("Service-Type", gMasterDictAttrs);
    ASSERT_GE(st, 0);
    EXPECT_EQ(gMasterDictAttrs->entries[st].number, 6u);
    EXPECT_EQ(gMasterDictAttrs->entries[st].hasValues, 1u);
    char name[32];
    EXPECT_EQ(DictGetValueName("Framed-Protocol", 1, name, gMasterDictValues), 0);
    EXPECT_STREQ(name, "PPP");
    EXPECT_EQ(DictGetValueNumber("Service-Type", "Framed", gMasterDictValues), 2);
    EXPECT_TRUE(seams.Boxes().empty());

    // The widest name, in the list font on the window's device context.
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, gAttrListFont);
    u32 widest = 0;
    for (u32 i = 0; i < gMasterDictAttrs->count; ++i) {
        SIZE size;
        const char* n = gMasterDictAttrs->entries[i].name;
        GetTextExtentPoint32A(dc, n, int(std::strlen(n)), &size);
        if (u32(size.cx) > widest) widest = u32(size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // Guards the comparison below: if measuring failed on both sides, two zeros would pass as
    // equal.
    EXPECT_GT(widest, 100u);
    EXPECT_EQ(gAttrNameWidth, widest);
    // The font was deselected above, before its deletion; the global is then cleared so that later
    // tests do not select a dead handle.
    DeleteObject(gAttrListFont);
    gAttrListFont = nullptr;
}

TEST_F(DictLoadTest, BatchesOfTwoResumeAfterTheLastNamesEndedByTag8OrAnEmptyBatch) {
    Dict().files[""] = FiveAttrs();
    Dict().batch = 2;
    // The second round loads over the tables of the first, so it also covers DictLoad replacing a
    // loaded dictionary.
    for (bool emptyBatch : {false, true}) {
        Dict().endByEmptyBatch = emptyBatch;
        server->ClearLog();
        ASSERT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
        // The five attributes arrive as A B, C D and E, so the resumed requests name B and D. With
        // an empty batch as the ending, a fourth request after E is needed to learn that nothing
        // follows.
        std::vector<std::string> expect = {"5/2", "5/2 9=B", "5/2 9=D"};
        if (emptyBatch) expect.push_back("5/2 9=E");
        // The values arrive as B/b1 B/b2, D/d1 B/late and e/x; each request carries both names of
        // the last pair.
        expect.insert(expect.end(), {"5/4", "5/4 9=B 10=b2", "5/4 9=B 10=late"});
        if (emptyBatch) expect.push_back("5/4 9=e 10=x");
        EXPECT_EQ(Requests(), expect) << (emptyBatch ? "empty batch" : "tag 8");
        ASSERT_EQ(gMasterDictAttrs->count, 5u);
        for (u32 i = 0; i < 5; ++i) EXPECT_EQ(gMasterDictAttrs->entries[i].number, i + 1);
        ASSERT_EQ(gMasterDictValues->count, 5u);
        EXPECT_STREQ(gMasterDictValues->entries[3].valueName, "late");
        // hasValues ignores case ("e" marks E); DictGetValueName keeps to
        // the first run of B's values.
        EXPECT_EQ(gMasterDictAttrs->entries[4].hasValues, 1u);
        EXPECT_EQ(gMasterDictAttrs->entries[0].hasValues, 0u);
        char name[32];
        // Number 9 is "late", which sits in B's second run behind D's value and is therefore not
        // found.
        EXPECT_EQ(DictGetValueName("B", 9, name, gMasterDictValues), -1);
        // The only value is stored under "e", and this lookup does not match it to "E", unlike the
        // marking of hasValues.
        EXPECT_EQ(DictGetValueName("E", 1, name, gMasterDictValues), -1);
        // The lookup by name does get past D's entry to B's second run.
        EXPECT_EQ(DictGetValueNumber("B", "late", gMasterDictValues), 9);
    }
}

TEST_F(DictLoadTest, AFortyCharacterNameIsKeptAs31AndTheNextBatchStillFollows) {
    radsrv::DictionaryDef d = FiveAttrs();
    // The long name is the second attribute and so the last of the first batch, which makes it the
    // name the next request resumes after.
    d.attrs[1].name = std::string(40, 'N');
    Dict().files[""] = d;
    Dict().batch = 2;
    ASSERT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    EXPECT_EQ(Requests()[1], "5/2 9=" + std::string(31, 'N'));
    ASSERT_EQ(gMasterDictAttrs->count, 5u);
    EXPECT_EQ(std::string(gMasterDictAttrs->entries[1].name), std::string(31, 'N'));
}

// The reply announces 2 entries but carries 3. The first lacks tag 12, so its tag 14 does not
// count it and "First" is built in slot 0 again; "Second" then completes the count and the tag 8
// behind it ends the phase.
TEST_F(DictLoadTest, AnIncompleteEntryOnTheWireIsOverwrittenByTheNext) {
    ReplyBytes r;
    r.U32(15, 2);
    r.Text(9, "No-Type").U32(11, 1).U32(13, 1).Field(14, "");
    r.Text(9, "First").U32(11, 2).U32(12, 0).U32(13, 1).Field(14, "");
    r.Text(9, "Second").U32(11, 3).U32(12, 0).U32(13, 1).Field(14, "");
    r.U16(8, 0);
    Fault(Canned(5, r.End()));
    ASSERT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    ASSERT_EQ(gMasterDictAttrs->count, 2u);
    EXPECT_STREQ(gMasterDictAttrs->entries[0].name, "First");
    EXPECT_STREQ(gMasterDictAttrs->entries[1].name, "Second");
}

TEST_F(DictLoadTest, AMissingCountShowsTheDefinitionBoxAndLeavesNoTables) {
    // Without tag 15 the batch reader returns kDictBatchNoCount, which DictFetch turns into
    // kDictNoDefinition.
    Dict().omitCount = true;
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 0);
    ExpectOneErrorBox("Failed to obtain dictionary definition from server");
    EXPECT_EQ(gMasterDictAttrs, nullptr);
    EXPECT_EQ(gMasterDictValues, nullptr);
}

TEST_F(DictLoadTest, ARefusingServerIsAskedAFewTimesThenTheDefinitionBoxShows) {
    Dict().refuseStatus = 0x6E;
    // One refusal is within the allowed attempts, so the load succeeds and no box appears.
    Dict().refuseTimes = 1;
    ASSERT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 1);
    EXPECT_EQ(Requests()[0], Requests()[1]) << "the same request again";

    // Here the server refuses every attempt. The attribute phase uses up its three sends and the
    // value phase is never started, hence exactly kDictSendAttempts log entries.
    Dict().refuseTimes = -1;
    server->ClearLog();
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 0);
    ExpectOneErrorBox("Failed to obtain dictionary definition from server");
    EXPECT_EQ(Log().size(), kDictSendAttempts);
    EXPECT_EQ(gMasterDictAttrs, nullptr) << "the tables loaded before were dropped";

    // The refusal now comes from the server not knowing the file, and it is retried in the same
    // way.
    Dict().refuseTimes = 0;
    server->ClearLog();
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(DictLoad(window, "unknown.dci", &gImportDictAttrs, &gImportDictValues), 0);
    ExpectOneErrorBox("Failed to obtain dictionary definition from server");
    EXPECT_EQ(Requests(), (std::vector<std::string>(3, "5/2 6=unknown.dci")));
}

TEST_F(DictLoadTest, ACountTooLargeForMemoryShowsTheMemoryBox) {
    // The count passes the range check, as 0 + 0x05555555 is below 0xFFFFFFFF, so the failure has
    // to come from the size calculation or the allocation.
    Fault(Canned(5, ReplyBytes().U32(15, 0x05555555).End()));
    seams.AnswerBoxes({IDOK});
    EXPECT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 0);
    ExpectOneErrorBox("Not enough memory to read the values from the dictionary");
    EXPECT_EQ(gMasterDictAttrs, nullptr);
}

TEST_F(DictLoadTest, AFailedExchangeShowsNothing) {
    // The empty reply makes the exchange itself fail, giving kDictNotSent, the one failure
    // DictLoad reports without a box.
    radsrv::ReplyFault empty;
    empty.service = 5;
    empty.emptyReply = true;
    Fault(empty);
    EXPECT_EQ(DictLoad(window, nullptr, &gMasterDictAttrs, &gMasterDictValues), 0);
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_EQ(gMasterDictAttrs, nullptr);
}

TEST_F(DictLoadTest, AnEmptyDictionaryLoadsAsEmptyTablesWithWidthZero) {
    Dict().files["empty.dci"] = radsrv::DictionaryDef();
    // Must be overwritten with 0: the widest of no names, not the width left from an earlier
    // dictionary.
    gAttrNameWidth = 77;
    ASSERT_EQ(DictLoad(window, "empty.dci", &gImportDictAttrs, &gImportDictValues), 1);
    // Loaded but empty differs from not loaded, which is a null pointer.
    ASSERT_NE(gImportDictAttrs, nullptr);
    ASSERT_NE(gImportDictValues, nullptr);
    EXPECT_EQ(gImportDictAttrs->count, 0u);
    EXPECT_EQ(gImportDictValues->count, 0u);
    EXPECT_EQ(gAttrNameWidth, 0u);
    DictFreeTables(&gImportDictAttrs, &gImportDictValues);
    EXPECT_EQ(gImportDictAttrs, nullptr);
}

TEST_F(DictLoadTest, TheFileListNamesWhatTheServerOffers) {
    Dict().files["vendor.dci"] = FiveAttrs();
    Dict().files["vendor.dct"] = FiveAttrs();
    char* list = nullptr;
    u32 count = 0;
    ASSERT_EQ(DictListFiles(&list, &count), 1);
    EXPECT_EQ(count, 2u);
    // The length is given explicitly because the list contains NULs: two names of 10 characters
    // with their terminators make 22 bytes, and the byte after them is the list's own end.
    EXPECT_EQ(std::string(list, 22), std::string("vendor.dci\0vendor.dct\0", 22));
    EXPECT_EQ(list[22], '\0');
    GlobalBlockFree(list);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"5/6"}));

    // A single refusal is enough here, since the file list is not asked for again.
    Dict().refuseTimes = 1;
    Dict().refuseStatus = 3;
    EXPECT_EQ(DictListFiles(&list, &count), 0);
    // The pointer still held the freed block before the call, so this shows that a failure resets
    // it.
    EXPECT_EQ(list, nullptr);
}

}  // namespace
