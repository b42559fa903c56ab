// The Tunnels page's edited tunnel: showing it from the store and its
// attribute lists, saving it, Reset and the leave question, and who owns
// which list of the edited object and its saved copy.
#include <cstdio>
#include <cstring>
#include <string>

#include "attributes/attr_panels.h"
#include "model/attrbind.h"
#include "model/attrdb.h"
#include "model/dictload.h"
#include "resource.h"
#include "server/products.h"
#include "tunnels/tunnel_rules.h"
#include "tunnels/tunnels.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

TunnelContext* gTunnelContext;
EditedObject gTunnelEdited;
EditedObject gTunnelEditedSaved;
int gTunnelModified;

namespace {

// The saved copy's tunnel list is its own (a copy the page made) rather
// than the current object's list, which a list load shares with it.
bool gSavedTunnelListOwned;
// The shown tunnel was read whole: the store's select, its texts and its
// lists. Only such a tunnel is saved: a partial read would lose what was
// not read.
bool gTunnelLoaded;

void Enable(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE); }

void Bind() {
    AttrBindObject(nullptr, nullptr, gTunnelPanel, &gTunnelEdited, &gTunnelEditedSaved, &gTunnelModified);
}

void FreeCurrentLists() {
    AttrFreeList(&gTunnelEdited.checkList);
    AttrFreeList(&gTunnelEdited.returnList);
    AttrFreeList(&gTunnelEdited.tunnelList);
}

void FreeSavedLists() {
    AttrFreeList(&gTunnelEditedSaved.checkList);
    AttrFreeList(&gTunnelEditedSaved.returnList);
    if (gSavedTunnelListOwned)
        AttrFreeList(&gTunnelEditedSaved.tunnelList);
    else
        gTunnelEditedSaved.tunnelList = nullptr;  // the current object's
    gSavedTunnelListOwned = false;
}

// The saved copy becomes the current object with its own three lists.
void TakeSavedCopy() {
    FreeSavedLists();
    gTunnelEditedSaved = gTunnelEdited;
    gTunnelEditedSaved.checkList = gTunnelEditedSaved.returnList = gTunnelEditedSaved.tunnelList = nullptr;
    AttrCopyLists(&gTunnelEditedSaved, &gTunnelEdited);
    gSavedTunnelListOwned = true;
}

// The current object becomes the saved copy with its own three lists.
void RestoreFromSaved() {
    FreeCurrentLists();
    gTunnelEdited = gTunnelEditedSaved;
    gTunnelEdited.checkList = gTunnelEdited.returnList = gTunnelEdited.tunnelList = nullptr;
    AttrCopyLists(&gTunnelEdited, &gTunnelEditedSaved);
}

void EnablePanel(bool ins, bool others) {
    if (!gTunnelPanel) return;
    Enable(gTunnelPanel, IDC_ATTR_PANEL_INS, ins);
    for (int id : {IDC_ATTR_PANEL_EDIT, IDC_ATTR_PANEL_DEL, IDC_ATTR_PANEL_UP, IDC_ATTR_PANEL_DOWN})
        if (!others) Enable(gTunnelPanel, id, false);
}

void ShowNoTunnel(HWND page) {
    for (int id : {IDC_TUNNEL_DESCRIPTION, IDC_TUNNEL_LIMITED, IDC_TUNNEL_LIMIT, IDC_REMOVE_TUNNEL, IDC_DNIS_INSERT,
                   IDC_DNIS_DELETE, IDC_DNIS_LIST})
        Enable(page, id, false);
    EnablePanel(false, false);
    FreeCurrentLists();
    std::memset(gTunnelEdited.objectName, 0, sizeof gTunnelEdited.objectName);
    TakeSavedCopy();
    gTunnelLoaded = false;
    TunnelPageSetModified(0);
}

// The end of a show that had to stop: what was read stays shown, the saved
// copy matches it, nothing is modified.
void EndShow(int reload) {
    if (gTunnelPanel) {
        PanelRefillList(gTunnelPanel, gTunnelEdited.tunnelList);
        PanelUpdateButtons(gTunnelPanel, kAttrListTunnel);
    }
    if (reload) TakeSavedCopy();
    TunnelPageSetModified(0);
}

// The fixed properties from the store into the controls (steps that may
// stop the show). 0 or the store's status.
u16 ShowRecord(HWND page) {
    std::snprintf(gTunnelEdited.className, sizeof gTunnelEdited.className, "%s", kTunnelClass);
    // The edited object's name field is shorter than the store's: a name
    // that does not fit is refused (200), never saved under a cut name.
    u16 length = sizeof gTunnelEdited.objectName;
    u16 status = TunnelGetName(gTunnelContext, gTunnelEdited.objectName, &length);
    if (status) return status;

    char description[kTunnelTextSize];
    length = sizeof description;
    status = TunnelGetDescription(gTunnelContext, description, &length);
    if (status) return status;
    SetDlgItemTextA(page, IDC_TUNNEL_DESCRIPTION, description);

    i32 limit = kTunnelNoLimit;
    status = TunnelGetUsageLimit(gTunnelContext, &limit);
    if (status) return status;
    if (limit != kTunnelNoLimit) {
        char text[16];
        std::snprintf(text, sizeof text, "%ld", long(limit));
        CheckDlgButton(page, IDC_TUNNEL_LIMITED, BST_CHECKED);
        Enable(page, IDC_TUNNEL_LIMIT, true);
        SetDlgItemTextA(page, IDC_TUNNEL_LIMIT, text);
    }

    for (u32 i = 0;; ++i) {
        u16 size = 0;
        status = TunnelGetDnis(gTunnelContext, i, nullptr, &size);
        if (status) return status;
        if (size <= 1) break;
        std::string id(size, '\0');
        status = TunnelGetDnis(gTunnelContext, i, id.data(), &size);
        if (status) return status;
        SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id.c_str()));
    }
    return 0;
}

}  // namespace

void TunnelShowError(u16 status) { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_PROCESSING_TUNNEL, status); }

void TunnelPageSetModified(int modified) {
    if (gTunnelsPage) AttrSetModified(gTunnelsPage, modified ? 1 : 0, &gTunnelModified);
}

void TunnelPageShow(HWND page, int reload) {
    SetDlgItemTextA(page, IDC_TUNNEL_DESCRIPTION, "");
    SetDlgItemTextA(page, IDC_TUNNEL_LIMIT, "");
    CheckDlgButton(page, IDC_TUNNEL_LIMITED, BST_UNCHECKED);
    SendDlgItemMessageA(page, IDC_DNIS_LIST, LB_RESETCONTENT, 0, 0);
    if (gTunnelPanel) SendDlgItemMessageA(gTunnelPanel, IDC_ATTR_PANEL_LIST, LB_RESETCONTENT, 0, 0);

    char name[kTunnelTextSize];
    if (!gTunnelContext || UiGetComboText(page, IDC_ATTR_EDITOR_TUNNEL_NAME, name, sizeof name) >= kUiNoText) {
        ShowNoTunnel(page);
        return;
    }
    for (int id : {IDC_TUNNEL_DESCRIPTION, IDC_TUNNEL_LIMITED, IDC_REMOVE_TUNNEL, IDC_DNIS_INSERT, IDC_DNIS_LIST})
        Enable(page, id, true);
    Enable(page, IDC_TUNNEL_LIMIT, false);
    Enable(page, IDC_DNIS_DELETE, false);
    EnablePanel(true, true);

    Bind();
    u16 status = 0;
    if (reload) {
        gTunnelLoaded = false;
        FreeCurrentLists();
        FreeSavedLists();
        status = TunnelSelect(gTunnelContext, name);
    }
    if (status == 0) status = ShowRecord(page);
    if (status) {
        TunnelShowError(status);
        EndShow(reload);
        return;
    }
    if (reload) {
        // The RAS Clients page drops the dictionary whenever a client
        // changes; without it every instance would read as unknown.
        if (!gMasterDictAttrs && !DictLoad(page, nullptr, &gMasterDictAttrs, &gMasterDictValues)) {
            EndShow(1);
            return;
        }
        status = AttrLoadLists(gTunnelPanel, &gTunnelEdited, 1);
        // The load made the saved copy with the current object's tunnel list.
        gSavedTunnelListOwned = false;
        AttrCheckSingleValued(&gTunnelEdited);
        if (status)
            UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_LOADING_SETTINGS, status);
        else
            gTunnelLoaded = true;
    }
    EndShow(1);
}

int TunnelPageSave(HWND page) {
    if (!gTunnelContext || !gTunnelLoaded) return -1;
    char description[kTunnelTextSize];  // at most 255 characters
    GetDlgItemTextA(page, IDC_TUNNEL_DESCRIPTION, description, sizeof description);
    u16 status = TunnelSetDescription(gTunnelContext, description);
    if (status) {
        TunnelShowError(status);
        return -1;
    }
    i32 limit = kTunnelNoLimit;
    if (IsDlgButtonChecked(page, IDC_TUNNEL_LIMITED) == BST_CHECKED) {
        char text[16];
        GetDlgItemTextA(page, IDC_TUNNEL_LIMIT, text, sizeof text);
        if (!TunnelParseLimit(text, &limit)) {
            UiShowErrorBox(page, IDS_TUNNEL_LIMIT_NOT_NUMBER);
            return -1;
        }
    }
    TunnelSetUsageLimit(gTunnelContext, limit);

    Bind();
    status = AttrSaveLists(0, 0);
    if (status) {
        // A failed write has shown its box already; the lock and the
        // scratch object's creation fail without one.
        if (!AttrSaveListsShowedBox()) UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        return -1;
    }
    status = TunnelSave(gTunnelContext);
    if (status) {
        TunnelShowError(status);
        return -1;
    }
    TakeSavedCopy();
    TunnelPageSetModified(0);
    return 0;
}

void TunnelPageReset(HWND page) {
    if (!gTunnelContext) return;
    const u16 status = TunnelReset(gTunnelContext);
    if (status) {
        TunnelShowError(status);
        return;
    }
    RestoreFromSaved();
    TunnelPageShow(page, 0);
}

int TunnelCanLeave(HWND page) {
    if (!gTunnelModified) return 1;
    char name[kTunnelTextSize];
    u16 length = sizeof name;
    const u16 status = TunnelGetName(gTunnelContext, name, &length);
    if (status) {
        TunnelShowError(status);
        if (status != kStoreTextCut) return 1;
    }
    switch (UiAskSaveSettings(page, ResLoadString(IDS_SAVE_TUNNEL), name)) {
        case IDYES:
            if (TunnelPageSave(page) == 0) return 1;
            break;
        case IDNO:
            TunnelPageReset(page);
            return 1;
        default:
            break;
    }
    // Stay on the tunnel with its edits: the combo shows it again.
    UiSelectComboText(page, IDC_ATTR_EDITOR_TUNNEL_NAME, name);
    return 0;
}

void TunnelPageDrop() {
    TunnelDestroyContext(gTunnelContext);
    gTunnelContext = nullptr;
    DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
    ProductFreeTable();
    FreeCurrentLists();
    FreeSavedLists();
    gTunnelLoaded = false;
}
