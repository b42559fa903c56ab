// Owner-drawn item height and sunken statics on old and new versions.
#include "ui/dlgservices.h"

#include "testing/guiharness/guiharness.h"
#include "testing/uiservices_test_ids.h"

namespace {
// Written by ControlsProc while CreateDialogParamA is still running, so a test can read it as soon
// as the dialog exists.
UINT gMeasuredHeight;
HWND gMeasuredControl;

// Answers WM_MEASUREITEM through the function under test. Otherwise it returns TRUE only for
// WM_INITDIALOG, which lets the dialog manager set the default focus, and leaves the rest to
// default handling.
INT_PTR CALLBACK ControlsProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The message carries the control's ID, not its handle, so the handle is looked up here.
        gMeasuredControl = GetDlgItem(dialog, (int)measure->CtlID);
        UiMeasureItem(gMeasuredControl, measure);
        gMeasuredHeight = measure->itemHeight;
        return TRUE;
    }
    return message == WM_INITDIALOG;
}

// Works out the expected height separately from UiMeasureItem. A null window with a null font
// measures the screen DC's own font.
UINT HeightOfFont(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(window, dc);
    return (UINT)(tm.tmHeight + tm.tmExternalLeading);
}
}  // namespace

class DlgServices : public gui::GuiTest {};

TEST_F(DlgServices, MeasureItemUsesTheControlsFont) {
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_T_CONTROLS), nullptr,
                                     ControlsProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, IDC_T_LIST);
    // Asked during creation: the font may not be set yet, which still works.
    EXPECT_GT(gMeasuredHeight, 0u);

    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    // A start value of 1 shows that UiMeasureItem really wrote the height, since a call that left
    // the field alone would fail the comparison.
    measure.itemHeight = 1;
    UiMeasureItem(list, &measure);
    EXPECT_EQ(measure.itemHeight, HeightOfFont(list, (HFONT)SendMessageA(list, WM_GETFONT, 0, 0)));

    measure.itemHeight = 1;
    // No control at all: the result must match the screen DC with its default font.
    UiMeasureItem(nullptr, &measure);
    EXPECT_EQ(measure.itemHeight, HeightOfFont(nullptr, nullptr));
    DestroyWindow(dialog);
}

TEST_F(DlgServices, SunkenStaticsOnlyBelow395) {
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_T_CONTROLS), nullptr,
                                     ControlsProc, 0);
    ASSERT_NE(dialog, nullptr);
    HWND sunken = GetDlgItem(dialog, IDC_T_SUNKEN), plain = GetDlgItem(dialog, IDC_T_PLAIN);
    // Taken before any call, to prove at the end that a static without the sunken style is left as
    // it was.
    LONG plainStyle = GetWindowLongA(plain, GWL_STYLE);

    UiFixSunkenStatics(dialog);  // the running version is far above 3.95
    EXPECT_GE(UiWindowsVersion(), 863u);
    EXPECT_TRUE(GetWindowLongA(sunken, GWL_STYLE) & SS_SUNKEN);

    // 863 is the first version that needs no change, and 862 below is the last that does, so the
    // two calls pin both sides of the limit.
    UiFixSunkenStaticsFor(dialog, 863);
    EXPECT_TRUE(GetWindowLongA(sunken, GWL_STYLE) & SS_SUNKEN);

    UiFixSunkenStaticsFor(dialog, 862);
    LONG style = GetWindowLongA(sunken, GWL_STYLE);
    EXPECT_FALSE(style & SS_SUNKEN);
    // SS_TYPEMASK cuts the style down to the static's type, so that other style bits do not
    // disturb the comparison.
    EXPECT_EQ(style & SS_TYPEMASK, SS_BLACKFRAME);
    EXPECT_EQ(GetWindowLongA(plain, GWL_STYLE), plainStyle);
    DestroyWindow(dialog);
}
