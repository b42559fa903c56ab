// The bound editor state and the program's list operations under Wine: Save
// and Reset in a real dialog follow the modified flag and give the focus
// back to the name combo box; failed allocations show their boxes; the free
// operations touch only the bound objects, and the saved tunnel list is left
// to whoever made it.
#include "model/attrbind.h"

#include <cstring>

#include "resource.h"
#include "testing/attrlists_test_ids.h"
#include "testing/guiharness/guiharness.h"
#include "testing/testheap.h"

namespace {

// Each test runs on a counting heap installed as the list heap, with a current and a saved object
// that start out zeroed. TearDown frees the lists still held by either object and expects no live
// block, so a test that shares a list or plants a fake pointer must clear it before it ends.
// Message boxes are recorded by the harness and compared with the expected text. Allocation
// failures are switched on and off through the test heap.
INT_PTR CALLBACK FixtureProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

AttributeItem Item(const char* name) {
    AttributeItem item = {};
    // The item starts zeroed and the last byte is not copied into, so the name stays terminated.
    std::strncpy(item.name, name, sizeof item.name - 1);
    item.header = {1, 4, 0x21};
    return item;
}

struct AttrBindTest : gui::GuiTest {
    void SetUp() override {
        TestHeap::Reset();
        AttrSetListHeap(&TestHeap::kAllocator);
        std::memset(&current, 0, sizeof current);
        std::memset(&saved, 0, sizeof saved);
    }
    void TearDown() override {
        // A list held by both objects would be freed twice here.
        for (EditedObject* o : {&current, &saved})
            for (AttributeList** l : {&o->checkList, &o->returnList, &o->tunnelList})
                if (*l) AttrFreeList(l);
        EXPECT_EQ(TestHeap::live, 0) << "every list freed exactly once";
        // The heap is restored only after the lists are gone, because AttrFreeList uses whichever
        // heap is installed at that moment.
        AttrSetListHeap(nullptr);
        // The globals may point at members of this fixture, which end with the test.
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        if (page) DestroyWindow(page);
        gui::GuiTest::TearDown();
    }
    void Open(u16 templateId) {
        page = gui::OpenDialog(templateId, FixtureProc);
        ASSERT_NE(page, nullptr);
    }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(page, id)) != 0; }
    // Exactly one box is expected, and the record is cleared afterwards so that the next check
    // again counts from none.
    void ExpectBox(const char* text) {
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(seams.Boxes()[0].text, text);
        EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(seams.Boxes()[0].owner, nullptr);
        EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONERROR));
        seams.ClearBoxes();
    }
    HWND page = nullptr;
    EditedObject current, saved;
};

TEST_F(AttrBindTest, SaveAndResetFollowTheModifiedFlag) {
    Open(IDD_ATTR_EDITOR_FIXTURE);
    int flag = 0;
    // The buttons are put in the state that belongs to a flag of 0, since the function acts only
    // on a change.
    EnableWindow(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE), FALSE);
    EnableWindow(GetDlgItem(page, IDC_ATTR_EDITOR_RESET), FALSE);
    AttrSetModified(page, 1, &flag);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(Enabled(IDC_ATTR_EDITOR_SAVE));
    EXPECT_TRUE(Enabled(IDC_ATTR_EDITOR_RESET));

    SetFocus(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE));
    ASSERT_EQ(gui::FocusId(), IDC_ATTR_EDITOR_SAVE);
    AttrSetModified(page, 0, &flag);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(Enabled(IDC_ATTR_EDITOR_SAVE));
    EXPECT_FALSE(Enabled(IDC_ATTR_EDITOR_RESET));
    EXPECT_EQ(gui::FocusId(), IDC_ATTR_EDITOR_NAME) << "the focus leaves the disabled button first";

    // Flags that already agree: nothing happens, not even the buttons.
    flag = 2;
    // Both values are non-zero, so the call returns before storing: the flag keeps its 2 and Save
    // stays disabled from the step before.
    AttrSetModified(page, 1, &flag);
    EXPECT_EQ(flag, 2);
    EXPECT_FALSE(Enabled(IDC_ATTR_EDITOR_SAVE));
    flag = 0;
    // Save is enabled by hand against the flag; a call that tried to set the buttons again would
    // disable it.
    EnableWindow(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE), TRUE);
    AttrSetModified(page, 0, &flag);
    EXPECT_TRUE(Enabled(IDC_ATTR_EDITOR_SAVE));
}

TEST_F(AttrBindTest, TheFocusGoesToTheTunnelComboWhereThereIsNoNameCombo) {
    Open(IDD_ATTR_TUNNEL_FIXTURE);
    int flag = 0;
    // The value is stored as given, not reduced to 1.
    AttrSetModified(page, 5, &flag);
    EXPECT_EQ(flag, 5);
    SetFocus(GetDlgItem(page, IDC_ATTR_EDITOR_RESET));
    AttrSetModified(page, 0, &flag);
    EXPECT_EQ(gui::FocusId(), IDC_ATTR_EDITOR_TUNNEL_NAME);

    // Clearing while the focus is elsewhere leaves it there.
    AttrSetModified(page, 1, &flag);
    SetFocus(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE));
    // Only the focus at the moment of the call matters, not that Save held it just before.
    SetFocus(GetDlgItem(page, IDC_ATTR_EDITOR_TUNNEL_NAME));
    AttrSetModified(page, 0, &flag);
    EXPECT_EQ(gui::FocusId(), IDC_ATTR_EDITOR_TUNNEL_NAME);
    EXPECT_FALSE(Enabled(IDC_ATTR_EDITOR_SAVE));
}

TEST_F(AttrBindTest, BindingSetsTheEditorState) {
    int modified = 0;
    // The handle is only stored and compared, so it need not name a real window.
    HWND panel = reinterpret_cast<HWND>(0x1234);
    AttrBindObject(nullptr, nullptr, panel, &current, &saved, &modified);
    EXPECT_EQ(gEditedObject, &current);
    EXPECT_EQ(gEditedObjectSaved, &saved);
    EXPECT_EQ(gEditedModified, &modified);
    EXPECT_EQ(gAttrCheckPanel, nullptr);
    EXPECT_EQ(gAttrTunnelPanel, panel);
}

TEST_F(AttrBindTest, FailedAllocationsShowTheirBoxesAndChangeNothing) {
    const AttributeItem a = Item("A"), b = Item("B");
    ASSERT_EQ(AttrInsertItem(&a, 0, &current.returnList), 1);
    AttributeList* before = current.returnList;
    // The list holds one item, so 0 and 1 are the valid places to insert.
    EXPECT_EQ(AttrInsertItem(&b, 2, &current.returnList), 0) << "an index above the count";
    EXPECT_TRUE(seams.Boxes().empty()) << "refused without a box";

    // One answer for each box to come: the failed insert, the failed removal and the failed copy.
    seams.AnswerBoxes({IDOK, IDOK, IDOK});
    // With 0 the next allocation fails; -1 lets allocations succeed again.
    TestHeap::failAfter = 0;
    EXPECT_EQ(AttrInsertItem(&b, 1, &current.returnList), 0);
    ExpectBox("Memory allocation failure");
    TestHeap::failAfter = -1;
    ASSERT_EQ(AttrInsertItem(&b, 1, &current.returnList), 1) << "the next allocation succeeds";
    // An insertion can replace the list's block, so the pointer is taken again before the removal
    // is tested.
    before = current.returnList;
    TestHeap::failAfter = 0;
    // Taking one of two items out also needs a block, so a removal can run out of memory too.
    EXPECT_EQ(AttrRemoveItem(0, &current.returnList), 0);
    ExpectBox("Memory allocation failure");
    EXPECT_EQ(current.returnList, before);
    EXPECT_EQ(current.returnList->count, 2);
    TestHeap::failAfter = -1;

    TestHeap::failAfter = 0;
    // Freeing or reading this address would crash, so the test also shows that the old pointer is
    // merely overwritten. The other two lists of current are NULL and are not copied, which is why
    // only one box appears.
    saved.returnList = reinterpret_cast<AttributeList*>(1);  // replaced, never freed
    AttrCopyLists(&saved, &current);
    EXPECT_EQ(saved.returnList, nullptr) << "a failed copy leaves NULL";
    ExpectBox("out of memory");
    TestHeap::failAfter = -1;
    EXPECT_EQ(AttrRemoveItem(1, &current.returnList), 1);
    // This takes the only item left, so the block goes and the pointer becomes NULL.
    EXPECT_EQ(AttrRemoveItem(0, &current.returnList), 1);
    EXPECT_EQ(current.returnList, nullptr);
}

TEST_F(AttrBindTest, CopiesLeaveTheDestinationOfANullListAlone) {
    const AttributeItem a = Item("A");
    ASSERT_EQ(AttrInsertItem(&a, 0, &current.checkList), 1);
    // A list on the stack serves as a marker. It must not reach AttrFreeList, so the pointer is
    // cleared before TearDown.
    AttributeList keep = {};
    saved.returnList = &keep;
    AttrCopyLists(&saved, &current);
    ASSERT_NE(saved.checkList, nullptr);
    EXPECT_NE(saved.checkList, current.checkList);
    EXPECT_STREQ(saved.checkList->items[0].name, "A");
    EXPECT_EQ(saved.returnList, &keep) << "src's list is NULL";
    saved.returnList = nullptr;
    // The two blocks are the check list of current and its copy.
    EXPECT_EQ(TestHeap::live, 2);
    EXPECT_TRUE(seams.Boxes().empty());
}

TEST_F(AttrBindTest, OnlyTheBoundObjectsAreFreedAndTheSavedTunnelListIsTheEditors) {
    const AttributeItem a = Item("A");
    for (AttributeList** l : {&current.checkList, &current.returnList, &current.tunnelList})
        ASSERT_EQ(AttrInsertItem(&a, 0, l), 1);
    // As after an editing load: own copies of check and return, the
    // current object's tunnel list.
    AttrCopyLists(&saved, &current);
    // The copy's own tunnel list is freed before its pointer is overwritten. Three lists and three
    // copies make 6 blocks, less this one 5.
    AttrFreeList(&saved.tunnelList);
    saved.tunnelList = current.tunnelList;
    ASSERT_EQ(TestHeap::live, 5);

    AttrFreeLists(&current);
    AttrFreeSavedLists(&saved);
    EXPECT_EQ(TestHeap::live, 5) << "nothing is bound yet";

    int modified = 0;
    AttrBindObject(nullptr, nullptr, nullptr, &current, &saved, &modified);
    AttrFreeSavedLists(&current);
    EXPECT_EQ(TestHeap::live, 5) << "the current object is not the saved copy";
    // The check and return copies go, 5 - 2 = 3, and the shared tunnel list stays for its owner.
    AttrFreeSavedLists(&saved);
    EXPECT_EQ(saved.checkList, nullptr);
    EXPECT_EQ(saved.returnList, nullptr);
    EXPECT_EQ(saved.tunnelList, current.tunnelList) << "shared: left to the current object";
    EXPECT_EQ(TestHeap::live, 3);
    AttrFreeLists(&current);
    EXPECT_EQ(current.checkList, nullptr);
    EXPECT_EQ(current.tunnelList, nullptr);
    EXPECT_EQ(TestHeap::live, 0);
    // The shared list has just been freed through current, so this pointer is stale and TearDown
    // would free it again.
    saved.tunnelList = nullptr;

    // An editor that gave the saved copy its own tunnel list frees it itself.
    ASSERT_EQ(AttrInsertItem(&a, 0, &current.tunnelList), 1);
    // The tunnel list is now a separate block, which AttrFreeSavedLists still passes over; without
    // the AttrFreeList call below it would stay alive.
    AttrCopyLists(&saved, &current);
    AttrFreeSavedLists(&saved);
    ASSERT_NE(saved.tunnelList, nullptr);
    AttrFreeList(&saved.tunnelList);
    AttrFreeLists(&current);
    EXPECT_EQ(TestHeap::live, 0);
}

}  // namespace
