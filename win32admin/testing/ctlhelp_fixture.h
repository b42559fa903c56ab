// Test fixture: the control helpers' dialog open in a real window, its
// bitmap buttons loaded and painted by the helpers, its owner-drawn combo
// drawn by UiDrawComboItem.
#pragma once
#include "testing/ctlhelp_test_ids.h"
#include "testing/guiharness/guiharness.h"
#include "ui/ctlhelp.h"

// Opens the dialog before each test and destroys it afterwards, and lets a test fill and read its
// controls by id. Bitmap handles are loaded during WM_INITDIALOG and picked by control id whenever
// a button asks to be painted. They are static because the dialog procedure is a plain callback
// with no fixture pointer, so all tests share them and SetUp has to clear them.
struct CtlDialog : gui::GuiTest {
    static inline HBITMAP up, down, missing;

    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        switch (message) {
            case WM_INITDIALOG:
                UiLoadButtonBitmap(instance, GetDlgItem(dialog, IDC_CTL_UP), &up);
                UiLoadButtonBitmap(instance, GetDlgItem(dialog, IDC_CTL_DOWN), &down);
                UiLoadButtonBitmap(instance, GetDlgItem(dialog, IDC_CTL_NOBITMAP), &missing);
                return TRUE;
            case WM_DRAWITEM: {
                auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                // The combo goes to its own helper; of the buttons, an id that is neither up nor
                // down falls through to the missing handle.
                if (item->CtlID == IDC_CTL_OEMCOMBO) UiDrawComboItem(dialog, item);
                else UiDrawBitmapButton(item, item->CtlID == IDC_CTL_UP ? up : item->CtlID == IDC_CTL_DOWN ? down
                                                                                                             : missing);
                return TRUE;
            }
        }
        return FALSE;
    }

    HWND dialog = nullptr;
    void SetUp() override {
        // Cleared before the dialog opens, because opening it runs WM_INITDIALOG, which fills
        // them.
        up = down = missing = nullptr;
        dialog = gui::OpenDialog(IDD_CTL_FIXTURE, Proc);
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        // The window goes first, so no button can still ask to be painted with a deleted bitmap.
        DestroyWindow(dialog);
        for (HBITMAP b : {up, down, missing})
            if (b) DeleteObject(b);
        gui::GuiTest::TearDown();
    }
    LRESULT Send(int id, UINT message, WPARAM w = 0, LPARAM l = 0) { return SendDlgItemMessageA(dialog, id, message, w, l); }
    void FillList(int id, std::initializer_list<const char*> texts) {
        Send(id, LB_RESETCONTENT);
        for (const char* t : texts) Send(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    std::vector<std::string> ListTexts(int id, bool combo = false) {
        std::vector<std::string> out;
        const LRESULT n = Send(id, combo ? CB_GETCOUNT : LB_GETCOUNT);
        for (LRESULT i = 0; i < n; ++i) {
            char text[512];
            Send(id, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
};
