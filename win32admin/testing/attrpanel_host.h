// Test helper: the three attribute panels hosted as an editor page hosts
// them (a SubdlgControl in a page with the name combo box, Save and Reset),
// an EditedObject bound to them, lists filled on the global heap, and the
// panels' lines read back. Win32 only; one host at a time.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/attrmetrics.h"
#include "model/attrvalue.h"
#include "model/dictload.h"
#include "resource.h"
#include "testing/attrpanels_test_ids.h"
#include "testing/guiharness/guiharness.h"
#include "ui/subdlg.h"

namespace attrtest {

inline int KindIndex(u16 kind) { return kind == kAttrListCheck ? 0 : kind == kAttrListReturn ? 1 : 2; }

struct PanelHost {
    gui::PageHost host{};
    HWND page = nullptr;
    HWND container = nullptr;
    HWND panels[3] = {};  // as the panels announced themselves: check, return, tunnel
    u32 indices[3] = {};  // their pages in the container
    int announcements = 0;
    EditedObject object{};
    EditedObject saved{};
    int modified = 0;
    static inline PanelHost* current = nullptr;

    void Open() {
        current = this;
        host = gui::HostPage(IDD_ATTR_PANELS_HOST, Proc, "Attribute panels");
        page = host.page;
        // The name column as a load for editing measures it.
        HDC dc = GetDC(page);
        HGDIOBJ old = SelectObject(dc, gAttrListFont);
        SIZE size;
        gAttrNameWidth = 0;
        for (u32 i = 0; gMasterDictAttrs && i < gMasterDictAttrs->count; ++i) {
            const char* name = gMasterDictAttrs->entries[i].name;
            GetTextExtentPoint32A(dc, name, lstrlenA(name), &size);
            if (u32(size.cx) > gAttrNameWidth) gAttrNameWidth = u32(size.cx);
        }
        GetTextExtentPoint32A(dc, "*", 1, &size);
        gStarColumnWidth = u32(size.cx) + 3;
        SelectObject(dc, old);
        ReleaseDC(page, dc);
    }
    void Close() {
        gui::ClosePageHost(&host);
        for (EditedObject* o : {&object, &saved})
            for (AttributeList** l : {&o->checkList, &o->returnList, &o->tunnelList}) AttrFreeList(l);
        AttrBindObject(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        current = nullptr;
    }

    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM) {
        PanelHost* self = current;
        switch (message) {
            case WM_INITDIALOG: {
                self->container = GetDlgItem(window, IDC_ATTR_PANELS_CONTAINER);
                HINSTANCE instance = GetModuleHandleA(nullptr);
                self->indices[0] = SubdlgAddPage(self->container, instance, MAKEINTRESOURCEA(IDD_CHECK_LIST_PANEL),
                                                 CheckListPanelProc);
                self->indices[1] = SubdlgAddPage(self->container, instance, MAKEINTRESOURCEA(IDD_RETURN_LIST_PANEL),
                                                 ReturnListPanelProc);
                self->indices[2] = SubdlgAddPage(self->container, instance, MAKEINTRESOURCEA(IDD_TUNNEL_LIST_PANEL),
                                                 TunnelListPanelProc);
                EnableWindow(GetDlgItem(window, IDC_ATTR_EDITOR_SAVE), FALSE);
                EnableWindow(GetDlgItem(window, IDC_ATTR_EDITOR_RESET), FALSE);
                self->Show(kAttrListReturn);
                return TRUE;
            }
            case AttrPanelAnnounceCheck:
            case AttrPanelAnnounceReturn:
            case AttrPanelAnnounceTunnel:
                self->panels[message - AttrPanelAnnounceCheck] = reinterpret_cast<HWND>(wParam);
                ++self->announcements;
                return TRUE;
            case WM_COMMAND:
                if (wParam == PageCmdActivate)
                    AttrBindObject(self->panels[0], self->panels[1], self->panels[2], &self->object, &self->saved,
                                   &self->modified);
                return TRUE;
        }
        return FALSE;
    }

    HWND Panel(u16 kind) const { return panels[KindIndex(kind)]; }
    HWND List(u16 kind) const { return GetDlgItem(Panel(kind), IDC_ATTR_PANEL_LIST); }
    void Show(u16 kind) {
        SubdlgShowPage(container, indices[KindIndex(kind)]);
        SendMessageA(Panel(kind), WM_COMMAND, PageCmdActivate, 0);
    }
    AttributeList*& Bound(u16 kind) { return *AttrKindList(&object, kind); }

    // The list of kind becomes items (on the list heap), shown as a page shows it.
    void Fill(u16 kind, const std::vector<AttributeItem>& items) {
        AttrFreeList(&Bound(kind));
        for (const AttributeItem& item : items) AttrInsertItem(&item, u16(AttrListCount(Bound(kind))), &Bound(kind));
        PanelRefillList(Panel(kind), Bound(kind));
        PanelUpdateButtons(Panel(kind), kind);
    }

    std::vector<std::string> Lines(u16 kind) const {
        std::vector<std::string> out;
        const LRESULT count = SendMessageA(List(kind), LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::string text(size_t(SendMessageA(List(kind), LB_GETTEXTLEN, i, 0)) + 1, '\0');
            text.resize(size_t(SendMessageA(List(kind), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
            out.push_back(text);
        }
        return out;
    }
    // Empty when line i shows instance i for every i.
    std::string Mismatch(u16 kind) {
        const std::vector<std::string> lines = Lines(kind);
        const AttributeList* list = Bound(kind);
        if (lines.size() != AttrListCount(list))
            return std::to_string(lines.size()) + " lines for " + std::to_string(AttrListCount(list)) + " instances";
        char expected[kAttrPanelLineSize];
        for (u32 i = 0; i < lines.size(); ++i) {
            AttrFormatItem(&list->items[i], expected, sizeof expected);
            if (lines[i] != expected) return "line " + std::to_string(i) + " is '" + lines[i] + "'";
        }
        return "";
    }

    i32 Selected(u16 kind) const { return i32(SendMessageA(List(kind), LB_GETCURSEL, 0, 0)); }
    // A click on line i: the selection and its notification.
    void Select(u16 kind, i32 line) {
        SendMessageA(List(kind), LB_SETCURSEL, WPARAM(line), 0);
        SendMessageA(Panel(kind), WM_COMMAND, MAKEWPARAM(IDC_ATTR_PANEL_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(List(kind)));
    }
    // A button of the panel pressed, or a key the page forwards.
    void Command(u16 kind, int id) { SendMessageA(Panel(kind), WM_COMMAND, WPARAM(id), 0); }
    bool Enabled(u16 kind, int id) const { return IsWindowEnabled(GetDlgItem(Panel(kind), id)) != FALSE; }
    bool Modified() const { return IsWindowEnabled(GetDlgItem(page, IDC_ATTR_EDITOR_SAVE)) != FALSE; }
    void ClearModified() { AttrSetModified(page, 0, &modified); }
};

}  // namespace attrtest
