// File > Import (see filecommands.h): the file chosen and opened, its kind
// from its name, the header of a ".rif" file or the Import Options of a
// users file, the work block and import.log around the selection dialog,
// and every page of the main window reset afterwards.
#include <cstdio>
#include <cstring>

#include "base/globalblock.h"
#include "base/textcase.h"
#include "base/tick.h"
#include "import/import.h"
#include "model/dictload.h"
#include "resource.h"
#include "shared/filecommands.h"
#include "shared/transferfile.h"
#include "shared/transferlog.h"
#include "ui/appwindow.h"
#include "ui/dialogbox.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"
#include "ui/subdlg.h"

namespace {

constexpr u16 kNotOpened = 110;
constexpr u32 kPathSize = 256;

// One import at a time: the readers live as long as the program.
RifReader gRifReader;
UsersFileReader gUsersReader;
UsersFileRecord gRecord;

u32 ReadFile(void* context, u8* buffer, u32 size) {
    return u32(std::fread(buffer, 1, size, static_cast<FILE*>(context)));
}

bool RewindFile(void* context) {
    std::rewind(static_cast<FILE*>(context));
    return true;
}

u32 TickSalt() { return TickNow(); }

// ".rif" when the path's last three characters are "rif" in any case.
bool IsRifPath(const char* path) {
    const size_t n = std::strlen(path);
    if (n < 3) return false;
    char tail[4] = {path[n - 3], path[n - 2], path[n - 1], '\0'};
    TextUpperAscii(tail);
    return std::strcmp(tail, "RIF") == 0;
}

// The first line equals the header ignoring case.
bool HasRifHeader(RifReader* reader) {
    RifReaderRewind(reader);
    RifReadLine(reader);
    return !reader->lineCut && TextCompareNoCase(reader->line, ResLoadString(IDS_RIF_HEADER)) == 0;
}

// Every page forgets what it holds; the current page is activated again.
void ResetPages() {
    if (!gPageContainer) return;
    SubdlgBroadcast(gPageContainer, WM_COMMAND, PageCmdReset, 0);
    if (HWND page = SubdlgGetPage(gPageContainer, SubdlgGetCurrentIndex(gPageContainer)))
        SendMessageA(page, WM_COMMAND, PageCmdActivate, 0);
}

// The file opened and checked, and for a users file the options chosen.
// false when the import ends here (shown).
bool Prepare(HWND owner, HINSTANCE instance, const char* path, ImportRun* run, ImportOptions* options) {
    run->rifMode = IsRifPath(path);
    run->file = std::fopen(path, "r");
    if (!run->file) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_IMPORT_OPEN_ERROR, kNotOpened);
        return false;
    }
    const RifInput input = {run->file, ReadFile, RewindFile};
    if (run->rifMode) {
        gRifReader = RifReader{};
        gRifReader.input = input;
        if (HasRifHeader(&gRifReader)) return true;
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_INVALID_IMPORT_FILE, kNotOpened);
    } else {
        gUsersReader.input = input;
        *options = ImportOptions{};
        if (UiDialogBox(instance, IDD_IMPORT_OPTIONS, owner, ImportOptionsDlgProc, reinterpret_cast<LPARAM>(options)) ==
            1)
            return true;
    }
    std::fclose(run->file);
    run->file = nullptr;
    return false;
}

void SetUpJob(ImportRun* run, const ImportOptions& options, u8* work) {
    ImportJob& job = run->job;
    job = ImportJob{};
    job.work = work;
    job.reader = &gRifReader;
    job.users = &gUsersReader;
    job.record = &gRecord;
    job.parse = {gImportDictAttrs, gImportDictValues, gProductDictAttrs, gMasterDictAttrs, &kGlobalBlockAllocator,
                 TickSalt, options.ignoreAttributes, options.papOnly};
    std::snprintf(job.profile, sizeof job.profile, "%s", options.profile);
}

}  // namespace

void RunImport(HWND owner, HINSTANCE instance) {
    char path[kPathSize];
    if (!UiChooseTransferFile(owner, path, sizeof path, ResLoadString(IDS_IMPORT_FROM_FILE), 1)) return;
    static ImportRun run;
    ImportOptions options{};
    if (!Prepare(owner, instance, path, &run, &options)) return;
    u8* work = static_cast<u8*>(GlobalBlockAlloc(kImportWorkBlockSize));
    if (!work) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_IMPORT_NO_WORK_BLOCK, kNotOpened);
        std::fclose(run.file);
        return;
    }
    gImportErrorCount = gImportWarningCount = 0;
    if (TransferLogOpen(kTransferLogImport, path) != 0) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_IMPORT_OPEN_ERROR, kNotOpened);
        GlobalBlockFree(work);
        std::fclose(run.file);
        return;
    }
    SetUpJob(&run, options, work);
    UiDialogBox(instance, IDD_TRANSFER_SELECT, owner, ImportDlgProc, reinterpret_cast<LPARAM>(&run));
    GlobalBlockFree(work);
    std::fclose(run.file);
    run.file = nullptr;
    TransferLogClose(kTransferLogImport);
    ResetPages();
}
