// The panel hosting and the profile names shared by the Users and Profiles
// pages (see attr_editor_page.h).
#include "common/attr_editor_page.h"

#include "attributes/attr_panels.h"
#include "model/namelist.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "server/editlock.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

namespace {

constexpr u32 kReturnPanelPage = 2;

bool IsButton(HWND window) {
    char name[16] = "";
    return window && GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, "Button") == 0;
}

}  // namespace

void EditorSetUpPanels(HWND page, int tabsId, HWND panels) {
    HWND tabs = GetDlgItem(page, tabsId);
    SendMessageA(tabs, TabMsgSetCount, 3, 0);
    SendMessageA(tabs, TabMsgSetText, 0, reinterpret_cast<LPARAM>(ResLoadString(IDS_TAB_CHECK_LIST)));
    SendMessageA(tabs, TabMsgSetText, 1, reinterpret_cast<LPARAM>(ResLoadString(IDS_TAB_RETURN_LIST)));
    SendMessageA(tabs, TabMsgSetCurSel, 1, 0);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    SubdlgAddPage(panels, instance, MAKEINTRESOURCEA(IDD_CHECK_LIST_PANEL), CheckListPanelProc);
    SubdlgAddPage(panels, instance, MAKEINTRESOURCEA(IDD_RETURN_LIST_PANEL), ReturnListPanelProc);
    SubdlgShowPage(panels, kReturnPanelPage);
    if (HWND shown = SubdlgGetPage(panels, kReturnPanelPage)) SendMessageA(shown, WM_COMMAND, PageCmdActivate, 0);
}

void EditorTabChanged(HWND page, int tabsId, HWND panels) {
    const LRESULT selection = SendDlgItemMessageA(page, tabsId, TabMsgGetCurSel, 0, 0);
    if (selection < 0) return;
    const u32 index = u32(selection) + 1;
    if (index == SubdlgGetCurrentIndex(panels)) return;
    if (HWND panel = SubdlgGetPage(panels, index)) SendMessageA(panel, WM_COMMAND, PageCmdActivate, 0);
    SubdlgShowPage(panels, index);
}

void EditorForwardKey(HWND panels, WPARAM key) {
    HWND panel = SubdlgGetCurrentPage(panels);
    if (!panel) return;
    int command = 0;
    if (key == VK_RETURN && !IsButton(GetFocus())) command = IDC_ATTR_PANEL_EDIT;
    else if (key == VK_INSERT) command = IDC_ATTR_PANEL_INS;
    else if (key == VK_DELETE) command = IDC_ATTR_PANEL_DEL;
    if (command) SendMessageA(panel, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

u16 EditorLoadProfileNames(char** names) {
    *names = nullptr;
    u16 status = SrvAcquireEditLock();
    if (status) return status;
    status = DbLoadNameList(names, kProfileClass, nullptr, nullptr);
    SrvReleaseEditLock();
    if (status) return status;
    NameListRemove(*names, kScratchObjectName);
    return 0;
}
