// The Statistics page (see statistics.h).
#include <cstdio>
#include <cstring>

#include "base/tick.h"
#include "resource.h"
#include "server/services.h"
#include "statistics/curusers.h"
#include "statistics/statistics.h"
#include "statistics/stats_counters.h"
#include "ui/dlgservices.h"
#include "ui/help.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

namespace {

// Runs the page on WM_COMMAND codes: creation builds the tab strip and its child dialogs, the
// first activation puts "N/A" everywhere and asks the server once, and later ticks ask again when
// due. A good reply goes through StatsApplyRecords, which hands each text to SetField, and from
// there to StatsSetText. The state is kept in file-level variables, so the code serves one page at
// a time. WM_INITDIALOG has to set the window handles before a refresh can show anything, and
// WM_DESTROY clears them.
constexpr u16 kTabTexts[kStatsTabPages] = {IDS_TAB_AUTHENTICATION, IDS_TAB_ACCOUNTING, IDS_TAB_PROXY};
constexpr u16 kTabDialogs[kStatsTabPages] = {IDD_STATS_AUTHENTICATION, IDD_STATS_ACCOUNTING, IDD_STATS_PROXY};
// The notification code of the tab strip, in the high word of lParam.
constexpr WORD kTabChanged = 1;

HWND gPage;
HWND gContainer;
HWND gTabPages[kStatsTabPages + 1];  // by container index; entry 0 unused
// Set by the first activation after creation or a reset even if its request failed; from then on
// it is the ticks that try again.
bool gLoaded;
bool gCurUsersOpen;  // no statistics requests while the Current Users window is open
u32 gLastRefresh;
// Kept between refreshes because a reply may bring just one half of a total. A new page starts
// from zero, but a reset leaves the values alone.
StatTotals gTotals;

HWND FieldWindow(u8 page) { return page == kStatsOwnPage ? gPage : gTabPages[page]; }

void SetField(void*, u8 page, u16 control, const char* text) {
    // The range check must come first, as it keeps page inside the four entries of gTabPages. A
    // null window means the page is not built or already destroyed, and the text is dropped.
    if (page <= kStatsTabPages && FieldWindow(page)) StatsSetText(FieldWindow(page), control, text);
}

void OnInitDialog(HWND page) {
    gPage = page;
    gLoaded = false;
    gCurUsersOpen = false;
    gTotals = StatTotals{};
    HWND tabs = GetDlgItem(page, IDC_STATS_TABS);
    SendMessageA(tabs, TabMsgSetCount, kStatsTabPages, 0);
    for (u8 i = 0; i < kStatsTabPages; ++i)
        SendMessageA(tabs, TabMsgSetText, i, reinterpret_cast<LPARAM>(ResLoadString(kTabTexts[i])));
    SendMessageA(tabs, TabMsgSetCurSel, 0, 0);
    gContainer = GetDlgItem(page, IDC_STATS_PAGES);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    for (u8 i = 0; i < kStatsTabPages; ++i) {
        // The strip counts from 0 and the container's pages from 1: i = 2 makes the Proxy page,
        // kept in entry 3, which is also its page number in StatField.
        const u32 index = SubdlgAddPage(gContainer, instance, MAKEINTRESOURCEA(kTabDialogs[i]), StatsTabPageProc);
        gTabPages[i + 1] = SubdlgGetPage(gContainer, index);
    }
    SubdlgShowPage(gContainer, 1);
    if (gTabPages[1]) SendMessageA(gTabPages[1], WM_COMMAND, PageCmdActivate, 0);
}

void OnTabChanged(HWND page) {
    const LRESULT selection = SendDlgItemMessageA(page, IDC_STATS_TABS, TabMsgGetCurSel, 0, 0);
    if (selection < 0) return;
    const u32 index = static_cast<u32>(selection) + 1;
    if (index == SubdlgGetCurrentIndex(gContainer)) return;
    HWND tabPage = SubdlgGetPage(gContainer, index);
    if (tabPage) SendMessageA(tabPage, WM_COMMAND, PageCmdActivate, 0);
    SubdlgShowPage(gContainer, index);
}

void OpenCurrentUsers(HWND page) {
    // The call below returns when the window is closed. Ticks still arrive during its modal loop,
    // so the flag has to be up before it starts.
    gCurUsersOpen = true;
    CurUsersOpen(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE)), page);
    gCurUsersOpen = false;
}

BOOL OnCommand(HWND page, WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case PageCmdActivate:
        if (!gLoaded) {
            // Written before the request, so that a failure leaves "N/A" standing and not numbers
            // from before the reset.
            StatsFillNotAvailable();
            StatsRefresh();
            gLoaded = true;
        }
        HelpSetContext(kStatisticsHelp);
        return TRUE;
    case PageCmdTick:
        if (!gCurUsersOpen && StatsRefreshDue(TickNow(), gLastRefresh)) StatsRefresh();
        return TRUE;
    case PageCmdQueryLeave:
        // A dialog procedure passes its answer through DWLP_MSGRESULT; the TRUE returned next says
        // only that the message was handled.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
        return TRUE;
    case PageCmdReset:
        gLoaded = false;
        return TRUE;
    case CmdHelp:
        HelpShowContext(kStatisticsHelp);
        return TRUE;
    default: break;
    }
    switch (LOWORD(wParam)) {
    case IDC_STATS_TABS:
        if (HIWORD(lParam) == kTabChanged) OnTabChanged(page);
        return TRUE;
    case IDC_CURRENT_USERS:
        if (HIWORD(wParam) == BN_CLICKED) OpenCurrentUsers(page);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void StatsSetText(HWND window, int control, const char* text) {
    char shown[128] = "";
    GetDlgItemTextA(window, control, shown, sizeof shown);
    if (std::strcmp(shown, text) != 0) SetDlgItemTextA(window, control, text);
}

void StatsFillNotAvailable() {
    char text[32];
    std::snprintf(text, sizeof text, "%s", ResLoadString(IDS_STATS_NOT_AVAILABLE));
    for (u32 i = 0; i < kStatAllFieldCount; ++i) SetField(nullptr, kStatAllFields[i].page, kStatAllFields[i].control, text);
}

void StatsRefresh() {
    char format[64];
    std::snprintf(format, sizeof format, "%s", ResLoadString(IDS_UPTIME_FORMAT));
    const u8* records = nullptr;
    u16 length = 0;
    if (SrvStatisticsRequest(1, 0, &records, &length) == 0)
        StatsApplyRecords(records, length, format, &gTotals, SetField, nullptr);
    // Stamped after the request and even on failure, so a server that does not answer is asked
    // again after the interval and not on every tick.
    gLastRefresh = TickNow();
}

INT_PTR CALLBACK StatisticsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(page); return TRUE;
    case WM_COMMAND: return OnCommand(page, wParam, lParam);
    case WM_DESTROY:
        gPage = gContainer = nullptr;
        for (HWND& tab : gTabPages) tab = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK StatsTabPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        UiFixSunkenStatics(page);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == PageCmdActivate) return TRUE;
    return FALSE;
}
