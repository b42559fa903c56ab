// The server requests' error boxes (see srvboxes.h).
#include "srvboxes.h"

namespace {

SrvMessageBoxFn gMessageBox = MessageBoxA;

}  // namespace

void SrvSetMessageBoxHook(SrvMessageBoxFn hook) { gMessageBox = hook ? hook : MessageBoxA; }

void SrvShowErrorBox(HWND owner, u16 textId, const char* text) {
    (void)textId;
    gMessageBox(owner, text, "ERROR", MB_OK | MB_ICONERROR);
}
