// File > Export in real windows under Wine against the stand-in server over
// the real pipe, driven by control id: the selection dialog and its pages,
// the golden file of a seeded store, injected database failures, the
// Access section without administrators, an existing target file, nothing
// selected, the file choice's request and the progress dialog. Boxes, help
// and modal dialogs go through the harness's seams; the file choice
// through its own hook.
#include "export/export.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "export/exportprogress.h"
#include "model/dictload.h"
#include "resource.h"
#include "shared/filecommands.h"
#include "shared/transferfile.h"
#include "shared/transfersel.h"
#include "testing/guiharness/guiharness.h"
#include "testing/selection_fixture.h"
#include "testing/standin_fixture.h"
#include "testing/transfer_fixture.h"
#include "ui/help.h"
#include "ui/subdlg.h"
#include "ui/tabctl.h"

namespace {

const char* const kPageNames[kTransferSelPageCount] = {"clients", "users", "profiles", "proxies",
                                                      "tunnels", "pools", "other_data"};

// The file choice as the tests answer it.
struct FileChoice {
    std::string title;
    std::string filter;  // NULs shown as '|'
    std::string extension;
    DWORD flags;
    DWORD maxFile;
    HWND owner;
};

class ExportTest : public StandinTest {
protected:
    gui::Seams seams;
    gui::RecordingWindow owner{"owner", 200, 100};
    ScratchDirectory dir{"export"};
    std::deque<std::string> answers;  // "" cancels
    std::vector<FileChoice> choices;

    void SetUp() override {
        StandinTest::SetUp();
        gui::RegisterControlClasses();
        TransferSetFileHook(&ExportTest::OnChoose, this);
    }
    void TearDown() override {
        TransferSetFileHook(nullptr, nullptr);
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        EXPECT_EQ(ExportProgressWindow(), nullptr) << "the progress dialog is closed after every run";
        seams.ExpectAllUsed();
        EXPECT_TRUE(answers.empty()) << "file choices left unused";
        StandinTest::TearDown();
    }

    static int OnChoose(void* context, OPENFILENAMEA* request, int) {
        auto* self = static_cast<ExportTest*>(context);
        FileChoice c{request->lpstrTitle ? request->lpstrTitle : "", "", request->lpstrDefExt ? request->lpstrDefExt : "",
                     request->Flags, request->nMaxFile, request->hwndOwner};
        for (const char* p = request->lpstrFilter; p && *p; p += std::strlen(p) + 1) c.filter += std::string(p) + "|";
        self->choices.push_back(c);
        return TakeFileAnswer(&self->answers, request->lpstrFile, request->nMaxFile);
    }

    void LoadFile(const std::string& path) {
        std::string error;
        ASSERT_TRUE(server->Database().LoadFile(path, &error)) << error;
    }
    INT_PTR Run(std::vector<gui::DialogStep> steps) {
        return gui::RunModal(GetModuleHandleA(nullptr), IDD_TRANSFER_SELECT, owner.Hwnd(), ExportDlgProc, 0,
                             std::move(steps));
    }
    std::string ExportLog() { return ReadWholeFile(dir.File("export.log")); }
};

TEST_F(ExportTest, GoldenFileOfASeededStoreWithEveryTabPage) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    const std::string target = dir.File("golden.rif");
    answers = {target};
    HelpSetContext(77);
    u16 helpWhileOpen = 0;
    const INT_PTR result = Run({[&](HWND d) {
        EXPECT_EQ(gui::WindowText(d), "Export");
        EXPECT_EQ(gui::Text(d, IDC_SEL_INSTRUCTION), "Select items, then press OK to select export file.");
        helpWhileOpen = HelpSetContext(0);
        HelpSetContext(helpWhileOpen);
        EXPECT_EQ(ListTexts(kSelPageClients), (std::vector<std::string>{"NAS-ONE", "NAS-TWO"}));
        EXPECT_EQ(ListTexts(kSelPageUsers), (std::vector<std::string>{"ALICE\tE", "ALICE\tK", "CORP\\CAROL\tK",
                                                                      "erin\tT", "ZED\tE"}));
        EXPECT_EQ(ListTexts(kSelPageProfiles), (std::vector<std::string>{"DIALUP"}));
        EXPECT_EQ(ListTexts(kSelPageProxies), (std::vector<std::string>{"UPSTREAM"}));
        EXPECT_EQ(ListTexts(kSelPageTunnels), (std::vector<std::string>{"T1"}));
        EXPECT_EQ(ListTexts(kSelPagePools), (std::vector<std::string>{"DIALUP-POOL\tR", "NETS\tS"}));
        EXPECT_EQ(ListTexts(kSelPageOtherData), (std::vector<std::string>{"Access", "Configuration", "Messages"}));
        for (int i = 0; i < int(kTransferSelPageCount); ++i) {
            ClickTab(d, i);
            EXPECT_EQ(SubdlgGetCurrentIndex(gTransferSelContainer), u32(i + 1));
            if (i == kSelPageUsers - 1) gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL);
            gui::SaveScreenshot(d, std::string("export_select_") + kPageNames[i]);
        }
        ClickTab(d, 0);
        server->ClearLog();
        gui::Click(d, IDC_SEL_SELECT_ALL);
        gui::Click(d, IDOK);
    }});
    EXPECT_EQ(result, 1) << "an export without errors ends the dialog";
    EXPECT_EQ(helpWhileOpen, kExportHelp);
    EXPECT_EQ(HelpSetContext(0), 77) << "the help context before the dialog is back";
    EXPECT_TRUE(seams.Boxes().empty());

    const std::string written = ReadWholeFile(target);
    const std::string golden = ReadWholeFile(TESTDATA_DIR "/golden-export.rif");
    if (written != golden) {
        std::string artifact = gui::ArtifactPath("golden-export");
        artifact.replace(artifact.size() - 4, 4, ".rif");
        std::FILE* copy = std::fopen(artifact.c_str(), "wb");
        if (copy) {
            std::fwrite(written.data(), 1, written.size(), copy);
            std::fclose(copy);
        }
    }
    EXPECT_EQ(written, golden) << "the export as written is kept as golden-export.rif in the artifacts";
    EXPECT_EQ(ExportLog(), std::string(80, '-') + "\r\r\nExporting data to file '" + target +
                               "'\r\r\n0 Export Errors logged\r\r\n\r\r\n\r\r\n");

    // Objects are read after their enumeration without the edit lock.
    std::vector<std::string> calls;
    for (const auto& r : Log()) {
        std::string c = std::to_string(r.service) + "/" + std::to_string(r.operation);
        if (r.service == 1) c += " " + r.Text(2) + "/" + r.Text(3) + "/" + r.Text(4);
        calls.push_back(c);
    }
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
              (std::vector<std::string>{"1/7 Client/NAS-ONE/", "1/8 Client/NAS-ONE/", "1/4 Client/NAS-ONE/IPAddress",
                                        "1/4 Client/NAS-ONE/InactivityTimeout", "1/4 Client/NAS-ONE/Product",
                                        "1/7 Client/NAS-TWO/"}));
    std::vector<std::string> locked;  // what each lock holds
    for (size_t i = 0; i + 2 < calls.size(); ++i)
        if (calls[i] == "10/1" && calls[i + 2] == "10/2") locked.push_back(calls[i + 1]);
    ASSERT_GE(locked.size(), 2u);
    EXPECT_EQ(locked[0], "1/8 Policy//") << "the whole classes are listed inside the lock";
    EXPECT_EQ(locked[1], "1/8 Messages//");
}

TEST_F(ExportTest, RunExportDialogOpensTheSelectionDialogFromTheMenuCommand) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    bool opened = false;
    seams.DriveModal(IDD_TRANSFER_SELECT, {[&](HWND d) {
                         opened = true;
                         EXPECT_EQ(SendDlgItemMessageA(d, IDC_SEL_TABS, TabMsgGetCurSel, 0, 0), 0);
                         EXPECT_EQ(SubdlgGetCurrentIndex(gTransferSelContainer), u32(kSelPageClients));
                         gui::Click(d, IDCANCEL);
                     }});
    RunExportDialog(owner.Hwnd(), GetModuleHandleA(nullptr));
    EXPECT_TRUE(opened);
    EXPECT_EQ(seams.ModalsOpened(), (std::vector<u16>{IDD_TRANSFER_SELECT}));
    EXPECT_TRUE(choices.empty());
}

TEST_F(ExportTest, DatabaseFailuresAreLoggedCountedBoxedAndTheExportGoesOn) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    radsrv::ReplyFault get = Refuse(1, 4, 0x68);
    get.className = "++a-Profile";
    get.property = "Class";
    Fault(get);
    radsrv::ReplyFault count = Refuse(1, 7, 0x68);
    count.objectName = "NAS-TWO";
    Fault(count);
    Fault(Refuse(3, 1, 0x68));
    const std::string target = dir.File("failures.rif");
    answers = {target};
    seams.AnswerBoxes({IDOK});
    const INT_PTR result = Run({[&](HWND d) {
                                    SelectText(kSelPageClients, "NAS-ONE");
                                    SelectText(kSelPageClients, "NAS-TWO");
                                    SelectText(kSelPageProfiles, "DIALUP");
                                    SelectText(kSelPageOtherData, "Access");
                                    gui::Click(d, IDOK);
                                },
                                [&](HWND d) { gui::Click(d, IDCANCEL); }});
    EXPECT_EQ(result, 0) << "errors leave the dialog open";
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].caption, "Import Error");
    EXPECT_EQ(seams.Boxes()[0].text, "3 File Export Errors occurred.\nNot all entries were exported correctly.\n "
                                     "Errors logged in export.log");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_OK | MB_ICONWARNING | MB_TASKMODAL));
    EXPECT_EQ(seams.Boxes()[0].owner, nullptr);
    const std::string log = ExportLog();
    EXPECT_NE(log.find("'\r\r\n"
                       "DataBase Error: Unable to process Class - Class = 'Client' Object = 'NAS-TWO'\r\n"
                       "DataBase Error: Unable to retrieval of 'Property' in Class '++a-Profile' Object 'DIALUP' "
                       "Property 'Class'\r\n"
                       "Error: Unable to List Access Rights\r\n"
                       "3 Export Errors logged\r\r\n"),
              std::string::npos)
        << log;
    const std::string file = ReadWholeFile(target);
    EXPECT_NE(file.find("Client\r\n  NAS-ONE\r\n"), std::string::npos);
    EXPECT_EQ(file.find("NAS-TWO"), std::string::npos);
    EXPECT_NE(file.find("  DIALUP\r\n    Framed-Protocol"), std::string::npos) << "the profile without its Class";
    EXPECT_EQ(file.find("    Class "), std::string::npos);
    EXPECT_NE(file.find("Access\r\n    Group=Domain Admins\r\n"), std::string::npos) << "the groups after the users failed";
}

TEST_F(ExportTest, AccessAloneWithoutAdministratorsEndsTheDialogWithoutABox) {
    server->Settings().admins.clear();
    const std::string target = dir.File("access.rif");
    answers = {target};
    const INT_PTR result = Run({[&](HWND d) {
        SelectText(kSelPageOtherData, "Access");
        server->ClearLog();
        gui::Click(d, IDOK);
    }});
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(seams.Boxes().empty());
    EXPECT_EQ(ReadWholeFile(target), "Radius Import Export Version 1.0\r\nAccess\r\n");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"3/1", "3/1"}));
    EXPECT_EQ(Log()[0].Find(2)->AsU16(), 0);
    EXPECT_EQ(Log()[1].Find(2)->AsU16(), 1);
    EXPECT_EQ(Log()[0].Find(3)->AsU16(), 2) << "full rights";
}

TEST_F(ExportTest, AnExistingTargetIsReplacedOnlyOnYes) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    const std::string target = dir.File("there.rif");
    {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        std::fputs("old contents", f);
        std::fclose(f);
    }
    // No brings the file choice back, Yes writes.
    answers = {target, target};
    seams.AnswerBoxes({IDNO, IDYES});
    EXPECT_EQ(Run({[&](HWND d) {
                  SelectText(kSelPageProxies, "UPSTREAM");
                  gui::Click(d, IDOK);
              }}),
              1);
    ASSERT_EQ(seams.Boxes().size(), 2u);
    EXPECT_EQ(seams.Boxes()[0].text, "Do you want to replace " + target + "?");
    EXPECT_EQ(seams.Boxes()[0].caption, "File Already Exists");
    EXPECT_EQ(seams.Boxes()[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(choices.size(), 2u);
    EXPECT_EQ(ReadWholeFile(target),
              "Radius Import Export Version 1.0\r\nProxy\r\n  UPSTREAM\r\n    IPAddress^=C0A80709\r\n"
              "    Retry-Count^=03000000\r\n");

    // Cancel ends the dialog and writes nothing.
    seams.ClearBoxes();
    choices.clear();
    {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        std::fputs("old contents", f);
        std::fclose(f);
    }
    answers = {target};
    seams.AnswerBoxes({IDCANCEL});
    server->ClearLog();
    EXPECT_EQ(Run({[&](HWND d) {
                  SelectText(kSelPageProxies, "UPSTREAM");
                  server->ClearLog();
                  gui::Click(d, IDOK);
              }}),
              1);
    EXPECT_EQ(ReadWholeFile(target), "old contents");
    EXPECT_TRUE(Log().empty()) << "nothing was read for an export that did not happen";
    EXPECT_EQ(ExportLog().find("there.rif"), ExportLog().rfind("there.rif")) << "one run in export.log";
}

TEST_F(ExportTest, NothingSelectedWritesTheHeaderAndSaysSoAndACancelledChoiceDoesNothing) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    const std::string target = dir.File("empty.rif");
    answers = {"", target};
    seams.AnswerBoxes({IDOK});
    HWND shown = nullptr;
    const INT_PTR result = Run({[&](HWND d) {
                                    shown = d;
                                    gui::Click(d, IDOK);
                                },
                                [&](HWND d) {
                                    EXPECT_TRUE(seams.Boxes().empty()) << "a cancelled choice shows nothing";
                                    EXPECT_EQ(ReadWholeFile(target), "<missing>");
                                    gui::Click(d, IDOK);
                                },
                                [&](HWND d) { gui::Click(d, IDCANCEL); }});
    EXPECT_EQ(result, 0);
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
    EXPECT_EQ(seams.Boxes()[0].text, "No records to export");
    EXPECT_EQ(ReadWholeFile(target), "Radius Import Export Version 1.0\r\n");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].title, "Export To File");
    EXPECT_EQ(choices[0].owner, shown) << "the selection dialog owns the choice";
}

TEST_F(ExportTest, TheFileChoiceAsksForRifFilesAndLeavesTheDirectory) {
    char path[256] = "stale";
    answers = {"C:\\x\\a.rif", "", "C:\\x\\u.txt"};
    EXPECT_EQ(UiChooseTransferFile(owner.Hwnd(), path, sizeof path, "Export To File", 0), 1);
    EXPECT_STREQ(path, "C:\\x\\a.rif");
    EXPECT_EQ(UiChooseTransferFile(owner.Hwnd(), path, sizeof path, "Import from file", 1), 0);
    EXPECT_STREQ(path, "") << "emptied first";
    char small[16];
    EXPECT_EQ(UiChooseTransferFile(owner.Hwnd(), small, sizeof small, "t", 1), 1);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].filter, "Radius Information Files (*.rif)|*.rif|");
    EXPECT_EQ(choices[0].flags, DWORD(OFN_HIDEREADONLY | OFN_NOCHANGEDIR));
    EXPECT_EQ(choices[0].extension, "rif");
    EXPECT_EQ(choices[0].maxFile, 256u);
    EXPECT_EQ(choices[0].owner, owner.Hwnd());
    EXPECT_EQ(choices[1].filter, "Radius Information Files (*.rif)|*.rif|External User Data Files (*.*)|*.*|");
    EXPECT_EQ(choices[1].flags, DWORD(OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST));
    EXPECT_EQ(choices[1].title, "Import from file");
    EXPECT_EQ(choices[2].maxFile, 16u);
}

// ---- The selection dialog ----

// Records the page commands a window receives before its own procedure.
struct CommandSpy {
    static inline std::vector<std::pair<HWND, WPARAM>> seen;
    static inline std::map<HWND, WNDPROC> original;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COMMAND && wParam >= 900 && wParam <= 904) seen.push_back({window, wParam});
        return CallWindowProcA(original[window], window, message, wParam, lParam);
    }
    static void Watch(HWND window) {
        original[window] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CommandSpy::Proc)));
    }
};

TEST_F(ExportTest, TabsSelectAllNoneAndHelp) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    CommandSpy::seen.clear();
    Run({[&](HWND d) {
        for (u16 i = 1; i <= kTransferSelPageCount; ++i) CommandSpy::Watch(TransferSelPage(i));
        ClickTab(d, 0);
        EXPECT_TRUE(CommandSpy::seen.empty()) << "clicking the tab shown sends nothing";
        ClickTab(d, 2);
        EXPECT_EQ(CommandSpy::seen, (std::vector<std::pair<HWND, WPARAM>>{{TransferSelPage(kSelPageProfiles), 900}}));
        EXPECT_TRUE(IsWindowVisible(TransferSelPage(kSelPageProfiles)));
        EXPECT_FALSE(IsWindowVisible(TransferSelPage(kSelPageClients)));

        gui::Click(d, IDC_SEL_SELECT_ALL);
        for (u16 i = 1; i <= kTransferSelPageCount; ++i)
            EXPECT_EQ(SelectedCount(i), LRESULT(ListTexts(i).size())) << "page " << i << ", shown or not";
        gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_NONE);
        EXPECT_EQ(SelectedCount(kSelPageUsers), 0);
        EXPECT_EQ(SelectedCount(kSelPageClients), 2) << "None clears its own list only";
        gui::Click(TransferSelPage(kSelPageClients), IDC_SEL_CLIENT_NONE);
        EXPECT_EQ(SelectedCount(kSelPageClients), 0);
        gui::Click(TransferSelPage(kSelPagePools), IDC_SEL_POOL_ALL);
        EXPECT_EQ(SelectedCount(kSelPagePools), 2);

        HelpInit(GetModuleHandleA(nullptr), d, "unused", CmdHelp);
        SendMessageA(d, WM_COMMAND, CmdHelp, 0);
        HelpQuit();
        gui::Click(d, IDCANCEL);
    }});
    ASSERT_EQ(seams.HelpCalls().size(), 2u) << "the context, then the quit";
    EXPECT_EQ(seams.HelpCalls()[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(seams.HelpCalls()[0].data, ULONG_PTR(kExportHelp));
}

// A stand-in for the import's use of the dialog: only the set-up.
INT_PTR CALLBACK UsersImportProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        TransferSelInit(dialog, kTransferSelImportUsers);
        return TRUE;
    }
    INT_PTR answer;
    return TransferSelHandleMessage(dialog, message, wParam, lParam, 1033, &answer) ? answer : FALSE;
}

TEST_F(ExportTest, TheImportOfAUsersFileOpensOnTheUsersTab) {
    gui::RunModal(GetModuleHandleA(nullptr), IDD_TRANSFER_SELECT, owner.Hwnd(), UsersImportProc, 0,
                  {[&](HWND d) {
                      EXPECT_EQ(SendDlgItemMessageA(d, IDC_SEL_TABS, TabMsgGetCurSel, 0, 0), 1);
                      EXPECT_EQ(SubdlgGetCurrentIndex(gTransferSelContainer), u32(kSelPageUsers));
                      EXPECT_TRUE(IsWindowVisible(TransferSelPage(kSelPageUsers)));
                      gui::Click(d, IDCANCEL);
                  }});
}

TEST_F(ExportTest, ADictionaryThatWillNotLoadLeavesTheListsEmpty) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    server->Settings().dictionary.refuseStatus = 0x68;
    server->Settings().dictionary.refuseTimes = -1;
    seams.AnswerBoxes({IDOK});
    Run({[&](HWND d) {
        for (u16 i = 1; i <= kTransferSelPageCount; ++i) EXPECT_TRUE(ListTexts(i).empty()) << i;
        gui::Click(d, IDCANCEL);
    }});
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Failed to obtain dictionary definition from server");
}

TEST_F(ExportTest, AListThatCannotBeFilledShowsTheFirstFailureOnly) {
    LoadFile(TESTDATA_DIR "/export-store.txt");
    Fault(Refuse(1, 8, 0x68));  // the clients' names
    radsrv::ReplyFault profiles = Refuse(1, 8, 0x68);
    profiles.className = "++a-Profile";
    Fault(profiles);
    seams.AnswerBoxes({IDOK});
    Run({[&](HWND d) {
        EXPECT_TRUE(ListTexts(kSelPageClients).empty());
        EXPECT_TRUE(ListTexts(kSelPageProfiles).empty());
        EXPECT_EQ(ListTexts(kSelPageProxies), (std::vector<std::string>{"UPSTREAM"}));
        gui::Click(d, IDCANCEL);
    }});
    ASSERT_EQ(seams.Boxes().size(), 1u);
    EXPECT_EQ(seams.Boxes()[0].text, "Error while loading settings.\n(0068: unable to execute)");
    EXPECT_EQ(seams.Boxes()[0].caption, "MERIXCON Error");
}

// ---- The progress dialog ----

TEST_F(ExportTest, TheProgressDialogShowsTheSectionTheNameAndTheCount) {
    ExportProgressSetSection(IDS_EXPORTING_USERS);
    ExportProgressOpen(owner.Hwnd());
    HWND progress = ExportProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(gui::WindowText(progress), "Exporting");
    ExportProgressSetText("CORP\\CAROL", 12);
    EXPECT_EQ(gui::Text(progress, IDC_EXPORT_STATUS_TEXT), "Export Status: Exporting Users - CORP\\CAROL");
    EXPECT_EQ(gui::Text(progress, IDC_EXPORT_COUNT_TEXT), "Objects exported: 12");
    gui::SaveScreenshot(progress, "export_progress");
    // The pump drops input and keeps painting.
    PostMessageA(owner.Hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(owner.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(owner.Hwnd(), WM_COMMAND, 4711, 0);
    owner.Clear();
    ExportProgressPump();
    ASSERT_EQ(owner.Commands().size(), 1u);
    EXPECT_EQ(owner.Commands()[0].wParam, WPARAM(4711));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, owner.Hwnd(), WM_KEYFIRST, WM_MOUSELAST, PM_NOREMOVE)) << "input was dropped";
    ExportProgressClose();
    EXPECT_EQ(ExportProgressWindow(), nullptr);
    EXPECT_FALSE(IsWindow(progress));
    ExportProgressPump();  // nothing while closed
}

}  // namespace
