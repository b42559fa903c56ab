// Speed of File > Import against the stand-in server over the real pipe,
// under Wine: a generated ".rif" file and a generated users file of 1,000
// and of 10,000 native users each go through the whole command (file
// choice, Import Options, the scan into the selection dialog, Select All,
// OK, the import pass with its Import Status dialog). Prints records per
// second of the scan and of the import pass, the pipe requests per object
// against the count the save by rename prescribes, the bound the bare
// transport sets (the pass's own requests sent again over the pipe, in
// their order, into the database as the pass found it, without the
// import's work between them) and the pass's share of it, how often the
// status line was seen to change, and the ratio of the times of 10,000 and
// 1,000 users (10 means linear growth).
//
//   import_bench [USERS...]      default: 1000 10000
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "import/import.h"
#include "import/importstatus.h"
#include "model/dictload.h"
#include "resource.h"
#include "server.h"
#include "shared/filecommands.h"
#include "shared/transferfile.h"
#include "shared/transfersel.h"
#include "ui/ctlhelp.h"
#include "ui/dialogbox.h"
#include "ui/msgbox.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"
#include "wire/apicall.h"
#include "wire/pipe.h"

namespace {

using Clock = std::chrono::steady_clock;

// Per user: the object's test, lock, scratch deletion and creation, rename
// and release (6), then per property line its test and write (2), and one
// more read for a line that adds an instance to a property (1).
constexpr int kLinesPerUser = 4;
constexpr int kAppendedPerUser = 1;
constexpr int kRequestsPerUser = 6 + 2 * kLinesPerUser + kAppendedPerUser;

radsrv::Server gServer;
std::string gPath;
DLGPROC gSelectionProc;
HWND gSelection;
Clock::time_point gScanDone, gPassDone;
std::set<std::string> gStatusLines;
size_t gBoxes;

std::string Rif(int users) {
    std::string hex = "01020304";
    for (int i = 0; i < 128; ++i) hex += "5A";
    std::string s = "Radius Import Export Version 1.0\r\nNative-User\r\n";
    char name[32];
    for (int i = 0; i < users; ++i) {
        std::snprintf(name, sizeof name, "USER%05d", i);
        s += std::string("  ") + name + "\r\n";
        s += "    --Password [[[0000 0011 0006]]]^=" + hex + "\r\n";
        s += "    Service-Type [[[0000 0021 0001]]]=#Framed[[[00000002]]]\r\n";
        s += "    Filter-Id [[[0000 0021 0000]]]=std.ppp\r\n";
        s += "    Filter-Id [[[0000 0021 0000]]]=std.log\r\n";
    }
    return s;
}

std::string UsersFile(int users) {
    std::string s = "# generated\r\n";
    char line[128];
    for (int i = 0; i < users; ++i) {
        std::snprintf(line, sizeof line, "user%05d Password = \"pw%05d\"\r\n", i, i);
        s += line;
        s += "\tService-Type = Framed-User,\r\n\tFilter-Id = \"std.ppp\",\r\n\tFilter-Id = \"std.log\"\r\n\r\n";
    }
    return s;
}

bool Write(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

int ChooseFile(void*, OPENFILENAMEA* request, int) {
    std::snprintf(request->lpstrFile, request->nMaxFile, "%s", gPath.c_str());
    return 1;
}

int AnswerBox(void*, HWND, const char* text, const char* caption, UINT) {
    std::fprintf(stderr, "box \"%s\": %s\n", caption, text);
    ++gBoxes;
    return IDOK;
}

// Once the scan has filled the lists: everything selected and OK clicked;
// during the pass: the status line sampled.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND status = ImportStatusWindow()) {
        char text[300];
        GetDlgItemTextA(status, IDC_IMPORT_STATUS_TEXT, text, sizeof text);
        gStatusLines.insert(text);
        return;
    }
    if (!gSelection || !IsWindowVisible(gSelection) || gScanDone != Clock::time_point{}) return;
    gScanDone = Clock::now();
    for (u16 i = 1; i <= kTransferSelPageCount; ++i)
        UiSelectAllListItems(TransferSelPage(i), TransferSelPages[i - 1].list, TRUE);
    gServer.ClearLog();
    PostMessageA(gSelection, WM_COMMAND, IDOK, 0);
}

INT_PTR CALLBACK SelectionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) gSelection = dialog;
    const INT_PTR result = gSelectionProc(dialog, message, wParam, lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) gPassDone = Clock::now();
    return result;
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = ImportOptionsDlgProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return result;
}

INT_PTR RunDialog(void*, HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc, LPARAM param) {
    if (templateId == IDD_IMPORT_OPTIONS) return UiDialogBoxDirect(instance, templateId, owner, OptionsProc, param);
    gSelectionProc = proc;
    return UiDialogBoxDirect(instance, templateId, owner, SelectionProc, param);
}

struct Figures {
    double scanSeconds;
    double passSeconds;
    double replaySeconds;  // the pass's requests alone, 0 when they did not go through
    size_t requests;
    size_t statusLines;
    size_t users;
};

// Seconds the bare transport takes for the requests the pass sent: each
// message sent again as it came, in order, over the program's pipe, into
// the empty database the pass started from, each reply read. 0 when a
// request fails or the replay does not store the users the pass stored.
double ReplaySeconds(const std::vector<radsrv::LoggedRequest>& log, size_t users) {
    gServer.Database().Clear();
    MsgBuffer request, reply;
    MsgInitRequest(&request, gRequestBuffer, sizeof gRequestBuffer, gConnection);
    MsgInitReply(&reply, gReplyBuffer, sizeof gReplyBuffer, gConnection);
    bool sent = true;
    const auto start = Clock::now();
    for (const radsrv::LoggedRequest& r : log) {
        const u32 n = u32(r.bytes.size());
        std::memcpy(gRequestBuffer, &n, 4);  // the length word, not sent
        std::memcpy(gRequestBuffer + 4, r.bytes.data(), n);
        request.overflow = false;
        if (PipeTransact(gConnection, &request, &reply) != 0) sent = false;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    gServer.ClearLog();
    if (!sent || gServer.Database().ObjectNames("++b-Native-User").size() != users) return 0;
    return seconds;
}

Figures RunOnce(const char* kind, int users, HWND owner) {
    gServer.Database().Clear();
    gServer.ClearLog();
    gPath = std::string("bench-import.") + (kind[0] == 'r' ? "rif" : "txt");
    Write(gPath, kind[0] == 'r' ? Rif(users) : UsersFile(users));
    gSelection = nullptr;
    gScanDone = gPassDone = Clock::time_point{};
    gStatusLines.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    const auto start = Clock::now();
    RunImport(owner, GetModuleHandleA(nullptr));
    KillTimer(nullptr, timer);
    Figures f{};
    f.scanSeconds = std::chrono::duration<double>(gScanDone - start).count();
    f.passSeconds = std::chrono::duration<double>(gPassDone - gScanDone).count();
    for (const radsrv::LoggedRequest& r : gServer.Log())
        if (r.service == 1 || r.service == 10) ++f.requests;
    f.statusLines = gStatusLines.size();
    f.users = gServer.Database().ObjectNames("++b-Native-User").size();
    f.replaySeconds = ReplaySeconds(gServer.Log(), f.users);
    std::remove(gPath.c_str());
    return f;
}

void AddBenchDictionaries(radsrv::DictionarySettings* d) {
    radsrv::DictionaryDef& dci = d->files["Bench.dci"];
    dci.attrs = {{"Password", 2, 0, 1}, {"Service-Type", 6, 1, 5}, {"Filter-Id", 11, 0, 4}};
    dci.values = {{"Service-Type", "Framed-User", 2, 0}};
    d->files["Bench.dct"].attrs = {{"User-Password", 2, 0, 1}, {"Service-Type", 6, 1, 5}, {"Filter-Id", 11, 0, 4}};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000};
    HINSTANCE instance = GetModuleHandleA(nullptr);
    SubdlgRegisterClass(instance);
    TabRegisterClass(instance);
    AddBenchDictionaries(&gServer.Settings().dictionary);
    if (!gServer.Start() || PipeOpen(".", &gConnection) != 0) {
        std::fprintf(stderr, "import_bench: the stand-in server cannot be reached\n");
        return 1;
    }
    HWND owner = CreateWindowExA(0, "STATIC", "import bench", WS_POPUP | WS_VISIBLE, 0, 0, 200, 50, nullptr, nullptr,
                                 instance, nullptr);
    TransferSetFileHook(ChooseFile, nullptr);
    UiSetDialogBoxHook(RunDialog, nullptr);
    UiSetMessageBoxHook(AnswerBox, nullptr);

    std::printf("File > Import against the stand-in server over the pipe; %d requests per user prescribed\n",
                kRequestsPerUser);
    std::printf("bound: the pass's own requests sent again over the bare pipe; share: import rec/s / bound\n");
    std::printf("%-10s %7s %12s %12s %14s %12s %6s %13s\n", "file", "users", "scan rec/s", "import rec/s",
                "requests/user", "bound rec/s", "share", "status lines");
    for (const char* kind : {"rif", "users file"}) {
        double first = 0, last = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            const Figures f = RunOnce(kind, sizes[i], owner);
            const double bound = f.replaySeconds > 0 ? sizes[i] / f.replaySeconds : 0;
            std::printf("%-10s %7d %12.0f %12.0f %14.2f %12.0f %6.2f %13zu%s%s\n", kind, sizes[i],
                        sizes[i] / f.scanSeconds, sizes[i] / f.passSeconds, double(f.requests) / sizes[i], bound,
                        f.replaySeconds / f.passSeconds, f.statusLines,
                        f.users == size_t(sizes[i]) ? "" : "  (not every user was stored)",
                        f.replaySeconds > 0 ? "" : "  (the replay failed)");
            if (i == 0) first = f.scanSeconds + f.passSeconds;
            last = f.scanSeconds + f.passSeconds;
        }
        if (sizes.size() > 1)
            std::printf("%-10s time for %d users / time for %d users: %.2f (%.0f would be linear)\n", kind,
                        sizes.back(), sizes.front(), last / first, double(sizes.back()) / sizes.front());
    }
    std::printf("boxes shown: %zu\n", gBoxes);
    std::remove("import.log");
    PipeClose(gConnection);
    gServer.Stop();
    return 0;
}
