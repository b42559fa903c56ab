// The attribute panels (dialogs 127, 128, 8038): one procedure for the
// three kinds. A panel keeps no data of its own: line i of its list is
// instance i of the bound list of its kind (see attr_panels.h).
#include "attributes/attr_panels.h"

#include <initializer_list>

#include "attributes/attr_dialogs.h"
#include "attributes/attr_panel_draw.h"
#include "attributes/attr_panel_rules.h"
#include "model/attrbind.h"
#include "model/dictload.h"
#include "resource.h"
#include "ui/appwindow.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/dlgservices.h"
#include "ui/msgbox.h"
#include "ui/subdlg.h"

namespace {

// What the three panels differ in.
struct PanelKind {
    u16 kind;
    UINT announcement;
    HWND* global;  // the most recently created panel of the kind
};
const PanelKind kPanelKinds[] = {
    {kAttrListCheck, AttrPanelAnnounceCheck, &gAttrCheckPanel},
    {kAttrListReturn, AttrPanelAnnounceReturn, &gAttrReturnPanel},
    {kAttrListTunnel, AttrPanelAnnounceTunnel, &gAttrTunnelPanel},
};

// The arrow bitmaps of one kind, kept while a panel of that kind lives: the
// Users and Profiles pages each hold a check-list and a return-list panel.
struct ArrowBitmaps {
    HBITMAP up;
    HBITMAP down;
    int panels;
};
ArrowBitmaps gArrows[3];

// Live panels of every kind: the first loads the shared font and state
// bitmaps, the last deletes them.
int gAttrPanelCount;

int KindIndex(u16 kind) { return kind == kAttrListCheck ? 0 : kind == kAttrListReturn ? 1 : 2; }

AttributeList* BoundList(u16 kind) {
    AttributeList** list = AttrKindList(gEditedObject, kind);
    return list ? *list : nullptr;
}

HWND ListOf(HWND panel) { return GetDlgItem(panel, IDC_ATTR_PANEL_LIST); }

// The selected line, or -1.
i32 Selected(HWND panel) {
    const LRESULT index = SendMessageA(ListOf(panel), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : i32(index);
}

void Select(HWND panel, u32 line) { SendMessageA(ListOf(panel), LB_SETCURSEL, line, 0); }

// The page that holds the panel's container.
HWND PageOf(HWND panel) { return GetParent(GetParent(panel)); }

void MarkModified(HWND panel) {
    if (gEditedModified) AttrSetModified(PageOf(panel), 1, gEditedModified);
}

// The Users page is page 3 of the main window's container.
void TellUsersPage() {
    HWND users = SubdlgGetPage(gPageContainer, IDC_PAGE_USERS - IDC_PAGE_BUTTON_BASE);
    if (users) SendMessageA(users, AttrPanelRemovedInstance, 0, 0);
}

void OpenDialog(HWND panel, u16 kind, u16 templateId, DLGPROC proc) {
    AttrPanelRef ref = {panel, kind};
    UiDialogBox(gInstance, templateId, panel, proc, reinterpret_cast<LPARAM>(&ref));
}

void Create(HWND panel, const PanelKind& k) {
    *k.global = panel;
    SendMessageA(PageOf(panel), k.announcement, reinterpret_cast<WPARAM>(panel), 0);
    ArrowBitmaps& arrows = gArrows[KindIndex(k.kind)];
    UiLoadButtonBitmap(gInstance, GetDlgItem(panel, IDC_ATTR_PANEL_UP), &arrows.up);
    UiLoadButtonBitmap(gInstance, GetDlgItem(panel, IDC_ATTR_PANEL_DOWN), &arrows.down);
    ++arrows.panels;
    if (gAttrPanelCount++ == 0) PanelLoadDrawResources(panel);
}

void Destroy(const PanelKind& k) {
    ArrowBitmaps& arrows = gArrows[KindIndex(k.kind)];
    if (--arrows.panels == 0) {
        for (HBITMAP* b : {&arrows.up, &arrows.down}) {
            if (*b) DeleteObject(*b);
            *b = nullptr;
        }
    }
    if (--gAttrPanelCount == 0) PanelFreeDrawResources();
}

void Draw(HWND panel, const PanelKind& k, const DRAWITEMSTRUCT* draw) {
    const ArrowBitmaps& arrows = gArrows[KindIndex(k.kind)];
    switch (draw->CtlID) {
        case IDC_ATTR_PANEL_UP: UiDrawBitmapButton(draw, arrows.up); break;
        case IDC_ATTR_PANEL_DOWN: UiDrawBitmapButton(draw, arrows.down); break;
        case IDC_ATTR_PANEL_LIST: PanelDrawItem(panel, k.kind, draw); break;
    }
}

void Command(HWND panel, u16 kind, int id, int code) {
    switch (id) {
        case IDC_ATTR_PANEL_INS:
            OpenDialog(panel, kind, IDD_ADD_ATTRIBUTE, AddAttributeDlgProc);
            break;
        case IDC_ATTR_PANEL_EDIT:
            PanelEditItem(panel, panel, kind);
            break;
        case IDC_ATTR_PANEL_DEL:
            PanelDeleteItem(panel, kind);
            break;
        case IDC_ATTR_PANEL_UP:
            PanelMoveItem(panel, kind, -1);
            break;
        case IDC_ATTR_PANEL_DOWN:
            PanelMoveItem(panel, kind, 1);
            break;
        case IDC_ATTR_PANEL_LIST:
            if (code == LBN_DBLCLK) PanelEditItem(panel, panel, kind);
            else if (code == LBN_SELCHANGE) PanelUpdateButtons(panel, kind);
            break;
    }
}

INT_PTR PanelProc(const PanelKind& k, HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Create(panel, k);
            return TRUE;
        case WM_DESTROY:
            Destroy(k);
            return FALSE;
        case WM_DRAWITEM:
            Draw(panel, k, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_MEASUREITEM: {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            if (measure->CtlID != IDC_ATTR_PANEL_LIST) return FALSE;
            UiMeasureItem(ListOf(panel), measure);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == PageCmdActivate) return TRUE;
            Command(panel, k.kind, LOWORD(wParam), HIWORD(wParam));
            return TRUE;
    }
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK CheckListPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    return PanelProc(kPanelKinds[0], panel, message, wParam, lParam);
}

INT_PTR CALLBACK ReturnListPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    return PanelProc(kPanelKinds[1], panel, message, wParam, lParam);
}

INT_PTR CALLBACK TunnelListPanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    return PanelProc(kPanelKinds[2], panel, message, wParam, lParam);
}

void PanelUpdateButtons(HWND panel, u16 kind) {
    const AttributeList* list = BoundList(kind);
    const AttrPanelButtons b = AttrPanelButtonStates(list, Selected(panel), gMasterDictAttrs);
    const struct {
        int id;
        bool enabled;
    } buttons[] = {{IDC_ATTR_PANEL_DEL, b.del}, {IDC_ATTR_PANEL_EDIT, b.edit}, {IDC_ATTR_PANEL_UP, b.up},
                   {IDC_ATTR_PANEL_DOWN, b.down}};
    for (const auto& button : buttons) {
        HWND window = GetDlgItem(panel, button.id);
        // The focus leaves a button before it is disabled.
        if (!button.enabled && GetFocus() == window) {
            const bool toIns = AttrListCount(list) == 0 && (button.id == IDC_ATTR_PANEL_DEL || button.id == IDC_ATTR_PANEL_EDIT);
            SetFocus(GetDlgItem(panel, toIns ? IDC_ATTR_PANEL_INS : IDC_ATTR_PANEL_LIST));
        }
        EnableWindow(window, button.enabled ? TRUE : FALSE);
    }
}

void PanelRefillList(HWND panel, const AttributeList* list) {
    HWND box = ListOf(panel);
    SendMessageA(box, LB_RESETCONTENT, 0, 0);
    char line[kAttrPanelLineSize];
    for (u32 i = 0; i < AttrListCount(list); ++i) {
        AttrFormatItem(&list->items[i], line, sizeof line);
        SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    SendMessageA(box, LB_SETCURSEL, 0, 0);
}

void AttrCheckSingleValued(EditedObject* object) { AttrCheckSingleValuedWith(object, gMasterDictAttrs, AttrRemoveItem); }

void PanelEditItem(HWND owner, HWND panel, u16 kind) {
    const AttributeList* list = BoundList(kind);
    const i32 selected = Selected(panel);
    if (selected < 0 || u32(selected) >= AttrListCount(list)) return;
    const u16 refusal = AttrPanelEditRefusal(list->items[selected]);
    if (refusal) {
        UiShowErrorBox(owner, refusal);
        return;
    }
    OpenDialog(panel, kind, IDD_CHANGE_ATTRIBUTE, ChangeAttributeDlgProc);
}

void PanelDeleteItem(HWND panel, u16 kind) {
    AttributeList** list = AttrKindList(gEditedObject, kind);
    const i32 selected = Selected(panel);
    if (list == nullptr || selected < 0 || u32(selected) >= AttrListCount(*list)) return;
    AttributeItem& item = (*list)->items[selected];
    if (AttrPanelDeleteToggles(item)) {
        AttrToggleSubtraction(&item);
        PanelRefillList(panel, *list);
        MarkModified(panel);
        Select(panel, u32(selected));
        PanelUpdateButtons(panel, kind);
        return;
    }
    if (!AttrRemoveItem(u16(selected), list)) return;
    TellUsersPage();
    AttrCheckSingleValued(gEditedObject);
    list = AttrKindList(gEditedObject, kind);
    const AttributeList* now = list ? *list : nullptr;
    PanelRefillList(panel, now);
    MarkModified(panel);
    const u32 count = AttrListCount(now);
    if (count) Select(panel, u32(selected) < count ? u32(selected) : count - 1);
    PanelUpdateButtons(panel, kind);
}

void PanelMoveItem(HWND panel, u16 kind, int step) {
    AttributeList* list = BoundList(kind);
    const i32 selected = Selected(panel);
    const i32 target = selected + step;
    if (selected < 0 || target < 0 || !AttrSwapItems(list, u32(selected), u32(target))) return;
    PanelRefillList(panel, list);
    MarkModified(panel);
    Select(panel, u32(target));
    PanelUpdateButtons(panel, kind);
}
