// Message boxes through the seam: texts, captions and styles as shown.
#include "ui/msgbox.h"

#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "ui/resstrings.h"

// Each test queues the button its box should return with AnswerBoxes, calls a message-box helper,
// and then reads the text, caption, owner and style recorded in Boxes. The answer must be queued
// before the call, and the record exists only after it. The cases cover status errors, a plain
// warning, the save question and text longer than gText.
class MsgBox : public gui::GuiTest {};

// The settings texts print the status as four hex digits, the pool and tunnel texts in decimal:
// 0x6B shows as 006B, while 0x65 shows as 101.
TEST_F(MsgBox, StatusErrorTable) {
    struct Case {
        u16 format, status;
        const char* text;
    } cases[] = {
        {IDS_ERR_SAVING_SETTINGS, 0x6B, "Error while saving settings.\n(006B: timeout)"},
        {IDS_ERR_LOADING_SETTINGS, 0xFFFF, "Error while loading settings.\n(FFFF: unknown error)"},
        {IDS_ERR_LOADING_SETTINGS, 0x8003, "Error while loading settings.\n(8003: unanticipated error)"},
        {IDS_ERR_PROCESSING_POOL, 208,
         "Error processing Pool:\n (208)Pool range overlaps an existing pool range in this pool definition"},
        {IDS_ERR_PROCESSING_TUNNEL, 0x65, "Error processing Tunnel:\n (101)out of memory"},
        {IDS_ERR_PROCESSING_TUNNEL, 0xFFFF, "Error processing Tunnel:\n (65535)unknown error"},
    };
    for (const Case& c : cases) {
        seams.AnswerBoxes({IDOK});
        UiShowStatusError(IDS_MERIXCON_ERROR, c.format, c.status);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(seams.Boxes().empty());
        const gui::BoxRecord& box = seams.Boxes().back();
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "MERIXCON Error");
        EXPECT_EQ(box.owner, nullptr);
        // MB_OK is zero, so the icon and MB_TASKMODAL are what this pins. With no owner to
        // disable, task modality is what blocks the thread's other top-level windows.
        EXPECT_EQ(box.style, (UINT)(MB_OK | MB_ICONWARNING | MB_TASKMODAL));
    }
}

TEST_F(MsgBox, WarningTakesBothStrings) {
    seams.AnswerBoxes({IDOK});
    UiShowWarning(IDS_ERROR_TITLE, IDS_STATUS_TIMEOUT);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(seams.Boxes()[0].text, "timeout");
}

TEST_F(MsgBox, AskSaveSettingsReturnsTheAnswer) {
    // A real window, so that the owner check compares against a non-null handle; without
    // WS_VISIBLE it stays hidden.
    HWND owner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (int answer : {IDYES, IDNO, IDCANCEL}) {
        seams.AnswerBoxes({answer});
        EXPECT_EQ(UiAskSaveSettings(owner, ResLoadString(IDS_SAVE_CLIENT), "NAS-1"), answer);
        const gui::BoxRecord& box = seams.Boxes().back();
        EXPECT_EQ(box.text, "Save settings for client NAS-1?");
        EXPECT_EQ(box.caption, "Zerado Viviredavurir");
        EXPECT_EQ(box.owner, owner);
        EXPECT_EQ(box.style, (UINT)(MB_YESNOCANCEL | MB_ICONQUESTION));
    }
    DestroyWindow(owner);
}

TEST_F(MsgBox, LongTextsAreCutToTheSharedBuffer) {
    std::string name(2000, 'N');
    name += "%s%n";  // a name is data, never a format
    seams.AnswerBoxes({IDNO});
    EXPECT_EQ(UiAskSaveSettings(nullptr, ResLoadString(IDS_SAVE_USER), name.c_str()), IDNO);
    const std::string& text = seams.Boxes().back().text;
    // 511 characters and the terminator fill the buffer. The prefix takes 23 of them, which leaves
    // room for 488 of the 2000 N's.
    EXPECT_EQ(text.size(), sizeof gText - 1);
    EXPECT_EQ(text.substr(0, 23), "Save settings for user ");
}
