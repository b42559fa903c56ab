// Add New Target Server (dialog 8020, a name dialog) and the Proxy page's
// Enter shared secret (dialog 117).
#include "common/name_dialog.h"
#include "common/secret_dialog.h"
#include "proxy/proxy.h"
#include "resource.h"

namespace {

u16 gPreviousHelp;

void ResetCurrent() { ProxyResetRecord(&gProxyRecord); }

void CreateCurrent(HWND page) { ProxyCreate(page); }

void OnOk(HWND dialog) {
    const NewListedName target = {
        .nameEdit = IDC_NEW_TARGET_NAME,
        .page = &gProxyPage,
        .list = IDC_PROXY_LIST,
        .existsFormat = IDS_PROXY_EXISTS,
        .recordName = gProxyRecord.name,
        .nameSize = sizeof gProxyRecord.name,
        .resetRecord = ResetCurrent,
        .create = CreateCurrent,
        .loadSelected = ProxyLoadSelected,
    };
    NameDialogAddListed(dialog, target);
}

const NameDialog kAddTarget = {
    .nameEdit = IDC_NEW_TARGET_NAME,
    .maxLength = kProxyNameMax,
    .help = kAddTargetHelp,
    .previousHelp = &gPreviousHelp,
    .onOk = OnOk,
    .onInit = nullptr,
    .fixedBox = IDC_NEW_TARGET_ROAMING,
    .fixedName = kRoamingTarget,
};

}  // namespace

INT_PTR CALLBACK AddTargetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return NameDialogHandle(dialog, message, wParam, kAddTarget);
}

INT_PTR CALLBACK ProxySecretDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    SecretDialogTarget target = {nullptr, kProxySecretHelp, ProxySetModified};
    if (message == WM_INITDIALOG)
        target.secret = lParam == 1 ? &gProxyRecord.sharedSecret : &gProxyRecord.acctSharedSecret;
    return SecretDialogHandle(dialog, message, wParam, &target);
}
