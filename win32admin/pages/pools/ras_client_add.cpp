// Add New RAS Client (dialog 8018) and the creation of a new client object
// with its default make/model.
#include <cstdio>
#include <cstring>

#include "common/name_dialog.h"
#include "pools/ras_clients.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/waitcursor.h"

namespace {

// Describes the client list to the shared name dialog and creates the named object on the server.
// OK passes NameDialogAddListed callbacks that reset the global gRasClient, create the client and
// load the selected one. RasCreateClient takes the name from that record, so it must be filled in
// first. Creation takes two requests, the object and then its Product, and when the second fails
// the object is deleted again.
u16 gPreviousHelp;

// "Standard-Radius" when the make/model list has an entry beginning with it
// (ignoring case), else the list's first entry, else "".
void ChooseDefaultProduct(HWND page, char* product, u32 size) {
    const char* preferred = ResLoadString(IDS_DEFAULT_PRODUCT);
    if (SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_FINDSTRING, (WPARAM)-1, (LPARAM)preferred) != CB_ERR) {
        // The preferred text itself is stored, not the entry found, which may be longer because
        // CB_FINDSTRING matches beginnings.
        std::snprintf(product, size, "%s", preferred);
        return;
    }
    product[0] = '\0';
    const LRESULT length = SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_GETLBTEXTLEN, 0, 0);
    // CB_GETLBTEXT is given no buffer size, so the length is checked beforehand. It excludes the
    // terminator: with the 32-byte product, 31 characters fit and 32 leave "".
    if (length == CB_ERR || length < 0 || u32(length) >= size) return;
    if (SendDlgItemMessageA(page, IDC_MAKE_MODEL, CB_GETLBTEXT, 0, (LPARAM)product) == CB_ERR) product[0] = '\0';
}

void ResetCurrent() { RasResetRecord(&gRasClient); }

void OnOk(HWND dialog) {
    const NewListedName client = {
        .nameEdit = IDC_ADD_CLIENT_NAME,
        .page = &gRasPage,
        .list = IDC_CLIENT_LIST,
        .existsFormat = IDS_CLIENT_EXISTS,
        .recordName = gRasClient.name,
        .nameSize = sizeof gRasClient.name,
        .resetRecord = ResetCurrent,
        .create = RasCreateClient,
        .loadSelected = RasLoadSelectedClient,
    };
    NameDialogAddListed(dialog, client);
}

// The limit of 80 characters leaves the last of the 81 bytes in the record's name for the
// terminator.
const NameDialog kAddClient = {
    .nameEdit = IDC_ADD_CLIENT_NAME,
    .maxLength = kClientNameMax,
    .help = kAddClientHelp,
    .previousHelp = &gPreviousHelp,
    .onOk = OnOk,
    .onInit = nullptr,
    .fixedBox = IDC_ADD_CLIENT_ANY,
    .fixedName = kAnyClientName,
};

}  // namespace

void RasCreateClient(HWND page) {
    if (gRasClient.name[0] == '\0') return;
    UiBeginWaitCursor();
    char name[sizeof gRasClient.name];
    // The later requests and the unlisting use this copy, so they keep naming the same object
    // whatever happens to the global record meanwhile.
    std::memcpy(name, gRasClient.name, sizeof name);
    u16 status = DbCreate(kClientClass, name, nullptr, nullptr);
    if (status) {
        RasResetRecord(&gRasClient);
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
        RasUnlistClient(page, name);
    } else {
        ChooseDefaultProduct(page, gRasClient.product, sizeof gRasClient.product);
        RasDropMasterDictionary();
        status = DbSetString(kClientClass, name, "Product", gRasClient.product);
        if (status) {
            // Unlisted only once it is gone: a client that still exists
            // stays reachable.
            const u16 deleted = DbDelete(kClientClass, name, nullptr, nullptr);
            // The reset clears the product but keeps the name. The box then reports the failed
            // Product write, not the outcome of the delete.
            RasResetRecord(&gRasClient);
            UiShowStatusError(IDS_MERIXCON_ERROR, IDS_ERR_SAVING_SETTINGS, status);
            if (deleted == 0) RasUnlistClient(page, name);
        }
    }
    RasEnableEditing(page, true);
}

INT_PTR CALLBACK AddClientDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NameDialogHandle(dialog, message, wParam, kAddClient);
}
