// One export run (see export.h): the file chosen and created, the header,
// the log, the progress dialog, the seven sections from the selection
// dialog's lists, and the closing boxes.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/globalblock.h"
#include "export/export.h"
#include "export/exportprogress.h"
#include "model/dictload.h"
#include "model/nameset.h"
#include "model/namesetui.h"
#include "resource.h"
#include "shared/transferfile.h"
#include "shared/transferlog.h"
#include "shared/transfersel.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/waitcursor.h"

namespace {

// The .rif file as the writer's output.
struct FileOutput {
    HANDLE file;
    RifOutput out;
};

u32 WriteToFile(void* context, const void* bytes, u32 length) {
    DWORD written = 0;
    if (!WriteFile(static_cast<FileOutput*>(context)->file, bytes, length, &written, nullptr)) return 0;
    return written;
}

void SetSection(void*, u16 titleId) { ExportProgressSetSection(titleId); }

void ShowName(void*, const char* name, u32 objects) {
    char shown[300];
    const size_t n = std::snprintf(shown, sizeof shown, "%s", name);
    OemToCharBuffA(shown, shown, DWORD(n < sizeof shown ? n : sizeof shown - 1));
    ExportProgressSetText(shown, objects);
}

void Pump(void*) { ExportProgressPump(); }

const ExportProgress kProgress = {nullptr, SetSection, ShowName, Pump};

// The selected texts of a page's list in byte order (the set's order), as
// the export walks them.
std::string SelectedInSetOrder(u16 pageIndex) {
    std::string texts;
    OrderedSet* set = nullptr;
    if (UiGetListSelectionSet(TransferSelPage(pageIndex), TransferSelPages[pageIndex - 1].list, &set) == 0) {
        for (void* text = SetGetNext(set, nullptr); text; text = SetGetNext(set, text))
            texts += std::string(static_cast<const char*>(text)) + '\0';
        SetFree(set);
    }
    return texts + '\0';
}

// The Other Data items in list order.
std::string SelectedInListOrder(u16 pageIndex) {
    std::string texts;
    if (char* list = UiGetListSelectionList(TransferSelPage(pageIndex), TransferSelPages[pageIndex - 1].list, nullptr)) {
        for (const char* p = list; *p; p += std::strlen(p) + 1) texts += std::string(p) + '\0';
        GlobalBlockFree(list);
    }
    return texts + '\0';
}

// The file to write: 1 with path, 0 when the choice was cancelled, -1 when
// the replace question was cancelled.
int ChooseFile(HWND dialog, char* path, u32 size) {
    for (;;) {
        if (!UiChooseTransferFile(dialog, path, size, ResLoadString(IDS_EXPORT_TO_FILE), 0)) return 0;
        if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return 1;
        char question[512];
        std::snprintf(question, sizeof question, ResLoadString(IDS_REPLACE_FILE), path);
        char title[64];
        std::snprintf(title, sizeof title, "%s", ResLoadString(IDS_FILE_EXISTS_TITLE));
        switch (UiMessageBox(dialog, question, title, MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDYES: return 1;
            case IDNO: continue;
            default: return -1;
        }
    }
}

void ShowUnexpectedError() { UiShowStatusError(IDS_MERIXCON_ERROR, IDS_UNEXPECTED_EXPORT_ERROR, kRifWriteFailed); }

}  // namespace

int ExportRun(HWND dialog) {
    UiBeginWaitCursor();
    char path[256];
    const int chosen = ChooseFile(dialog, path, sizeof path);
    if (chosen <= 0) return chosen < 0 ? 1 : 0;

    FileOutput file{CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
                    {}};
    if (file.file == INVALID_HANDLE_VALUE) {
        ShowUnexpectedError();
        return 0;
    }
    file.out = {&file, WriteToFile};
    RifWriteText(&file.out, ResLoadString(IDS_RIF_HEADER));
    RifWriteLineEnd(&file.out);
    u8* buffer = static_cast<u8*>(GlobalBlockAlloc(kExportBufferSize));
    if (!buffer) {
        CloseHandle(file.file);
        ShowUnexpectedError();
        return 0;
    }
    if (TransferLogOpen(kTransferLogExport, path) != 0) {
        CloseHandle(file.file);
        GlobalBlockFree(buffer);
        ShowUnexpectedError();
        return 0;
    }
    gExportErrorCount = 0;
    ExportProgressOpen(dialog);

    const std::string clients = SelectedInSetOrder(kSelPageClients), users = SelectedInSetOrder(kSelPageUsers),
                      profiles = SelectedInSetOrder(kSelPageProfiles), proxies = SelectedInSetOrder(kSelPageProxies),
                      tunnels = SelectedInSetOrder(kSelPageTunnels), other = SelectedInListOrder(kSelPageOtherData),
                      pools = SelectedInSetOrder(kSelPagePools);
    const ExportSelection selection{clients.c_str(), users.c_str(), profiles.c_str(), proxies.c_str(),
                                    tunnels.c_str(), other.c_str(), pools.c_str()};
    ExportJob job{ExportServerSource(), &kProgress, &file.out, gMasterDictAttrs, gMasterDictValues, buffer, 0};
    ExportWriteSections(&job, &selection);

    GlobalBlockFree(buffer);
    ExportProgressClose();
    CloseHandle(file.file);
    TransferLogClose(kTransferLogExport);

    if (job.objects == 0) {
        UiShowWarning(IDS_MERIXCON_ERROR, IDS_NO_RECORDS_TO_EXPORT);
        return 0;
    }
    if (gExportErrorCount == 0) return 1;
    char text[256];
    std::snprintf(text, sizeof text,
                  "%d File Export Errors occurred.\nNot all entries were exported correctly.\n Errors logged in "
                  "export.log",
                  int(gExportErrorCount));
    UiShowWarningText("Import Error", text);
    return 0;
}
