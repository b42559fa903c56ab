// A large export in real windows against the stand-in server: while the
// GUI thread writes thousands of users, a second thread asks the progress
// dialog for its count through sent messages. Every question is answered
// (the dialog stays responsive between objects) and the count moves.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "export/export.h"
#include "model/dictload.h"
#include "resource.h"
#include "shared/transferfile.h"
#include "shared/transfersel.h"
#include "testing/guiharness/guiharness.h"
#include "testing/standin_fixture.h"
#include "testing/transfer_fixture.h"

namespace {

constexpr int kUsers = 1000;

std::string ManyUsers() {
    std::string text;
    for (int i = 0; i < kUsers; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "USER%05d", i);
        text += std::string("object ++b-Native-User ") + name + "\n"
                "    --User-Profile = attr 0 0x01 text DIALUP\n"
                "    Session-Timeout = attr 1 0x21 u32 " + std::to_string(60 + i) + "\n"
                "    Reply-Message = attr 0 0x21 text Hello " + name + "\n";
    }
    return text;
}

struct Watch {
    std::atomic<bool> done{false};
    std::vector<std::string> counts;  // each new text of the count line
    int answered = 0;
    int unanswered = 0;
    bool shot = false;
};

// Asks the progress dialog, from outside the GUI thread, for its count.
void WatchProgress(Watch* watch) {
    while (!watch->done) {
        HWND progress = FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), "Exporting");
        HWND count = progress ? GetDlgItem(progress, IDC_EXPORT_COUNT_TEXT) : nullptr;
        if (count) {
            char text[64] = "";
            DWORD_PTR length = 0;
            if (SendMessageTimeoutA(count, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                                    &length)) {
                ++watch->answered;
                if (watch->counts.empty() || watch->counts.back() != text) watch->counts.push_back(text);
                if (!watch->shot && watch->counts.size() == 4) watch->shot = gui::SaveScreenshot(progress, "export_progress_large");
            } else if (IsWindow(count)) {
                ++watch->unanswered;
            }
        }
        Sleep(30);
    }
}

u32 CountOf(const std::string& text) {
    const size_t colon = text.find(": ");
    return colon == std::string::npos ? 0 : u32(std::stoul(text.substr(colon + 2)));
}

struct ExportLargeTest : StandinTest {
    gui::Seams seams;
    gui::RecordingWindow owner{"owner", 200, 100};
    ScratchDirectory dir{"export-large"};
    std::string target = dir.File("large.rif");

    static int Choose(void* context, OPENFILENAMEA* request, int) {
        std::snprintf(request->lpstrFile, request->nMaxFile, "%s", static_cast<ExportLargeTest*>(context)->target.c_str());
        return 1;
    }
    void SetUp() override {
        StandinTest::SetUp();
        gui::RegisterControlClasses();
        TransferSetFileHook(&ExportLargeTest::Choose, this);
    }
    void TearDown() override {
        TransferSetFileHook(nullptr, nullptr);
        DictFreeTables(&gMasterDictAttrs, &gMasterDictValues);
        seams.ExpectAllUsed();
        StandinTest::TearDown();
    }
};

TEST_F(ExportLargeTest, TheProgressDialogAnswersWhileTheCountMoves) {
    Load(ManyUsers());
    Watch watch;
    std::thread watcher(WatchProgress, &watch);
    const INT_PTR result = gui::RunModal(GetModuleHandleA(nullptr), IDD_TRANSFER_SELECT, owner.Hwnd(), ExportDlgProc, 0,
                                         {[&](HWND d) {
                                             EXPECT_EQ(SendDlgItemMessageA(TransferSelPage(kSelPageUsers),
                                                                           IDC_SEL_USER_LIST, LB_GETCOUNT, 0, 0),
                                                       kUsers);
                                             // Only the users: the count then ends at their number.
                                             gui::Click(TransferSelPage(kSelPageUsers), IDC_SEL_USER_ALL);
                                             gui::Click(d, IDOK);
                                         }});
    watch.done = true;
    watcher.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(watch.unanswered, 0) << "the dialog answered every question during the export";
    EXPECT_GE(watch.answered, 10);
    ASSERT_GE(watch.counts.size(), 5u) << "the count moved while the export ran";
    for (size_t i = 1; i < watch.counts.size(); ++i)
        EXPECT_GT(CountOf(watch.counts[i]), CountOf(watch.counts[i - 1])) << watch.counts[i];
    EXPECT_LE(CountOf(watch.counts.back()), u32(kUsers));
    EXPECT_TRUE(watch.shot);

    const std::string file = ReadWholeFile(target);
    size_t objects = 0;
    for (size_t at = file.find("\r\n  USER"); at != std::string::npos; at = file.find("\r\n  USER", at + 1)) ++objects;
    EXPECT_EQ(objects, size_t(kUsers));
    EXPECT_NE(file.find("  USER00999\r\n    --User-Profile [[[0000 0001 0000]]]=DIALUP\r\n"
                        "    Reply-Message [[[0000 0021 0000]]]=Hello USER00999\r\n"
                        "    Session-Timeout [[[0000 0021 0001]]]=1059\r\n"),
              std::string::npos);
}

}  // namespace
