// The file choice of the transfer commands (see transferfile.h).
#include "shared/transferfile.h"

#include <cstring>

#include "resource.h"
#include "ui/resstrings.h"

namespace {

// Asks the user for the file to export to or import from. UiChooseTransferFile builds the filter
// from resource strings, fills one request and gives it to the hook if one is set, else to the
// common dialog. The hook and its context are shared by the whole program and stay set until
// replaced.
TransferFileHook gHook;
void* gHookContext;

constexpr u32 kPathSize = 256;

// Appends text and its NUL at *at, within size bytes (one kept for the end).
void AppendPart(char* filter, u32 size, u32* at, const char* text) {
    const u32 n = u32(std::strlen(text));
    // A part needs n characters, its NUL and the NUL that ends the list; one that does not fit is
    // left out whole.
    if (*at + n + 2 > size) return;
    std::memcpy(filter + *at, text, n + 1);
    *at += n + 1;
}

}  // namespace

void TransferSetFileHook(TransferFileHook hook, void* context) {
    gHook = hook;
    gHookContext = context;
}

int UiChooseTransferFile(HWND owner, char* buffer, u32 size, const char* title, int forImport) {
    if (size == 0) return 0;
    // An empty first character also tells the dialog that there is no file name to start with.
    std::memset(buffer, 0, size);
    char filter[512] = {};
    u32 at = 0;
    AppendPart(filter, sizeof filter, &at, ResLoadString(IDS_RIF_FILTER_NAME));
    AppendPart(filter, sizeof filter, &at, ResLoadString(IDS_RIF_FILTER_PATTERN));
    if (forImport) {
        AppendPart(filter, sizeof filter, &at, ResLoadString(IDS_USER_DATA_FILTER_NAME));
        AppendPart(filter, sizeof filter, &at, ResLoadString(IDS_USER_DATA_FILTER_PATTERN));
    }
    char extension[16];
    std::strncpy(extension, ResLoadString(IDS_RIF_EXTENSION), sizeof extension - 1);
    extension[sizeof extension - 1] = '\0';

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.nFilterIndex = 1;
    request.lpstrFile = buffer;
    request.nMaxFile = size < kPathSize ? size : kPathSize;
    request.lpstrTitle = title;
    request.lpstrDefExt = extension;
    // OFN_NOCHANGEDIR matters because the logs are opened by bare name in the current directory.
    request.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (forImport ? OFN_FILEMUSTEXIST : 0);
    int chosen;
    if (gHook) chosen = gHook(gHookContext, &request, forImport);
    else chosen = forImport ? GetOpenFileNameA(&request) : GetSaveFileNameA(&request);
    buffer[size - 1] = '\0';
    return chosen ? 1 : 0;
}
