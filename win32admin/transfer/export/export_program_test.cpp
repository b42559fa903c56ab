// File > Export inside MRXCON32.exe itself: the program started as its own
// process and connected to the stand-in server holding the sample
// configuration, the export chosen from the menu, everything selected,
// the file named in the real save dialog (in another folder), and the
// file and export.log read back; export.log stays where the program
// started, as the save dialog does not change the current directory.
#include <gtest/gtest.h>

#include <string>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"
#include "testing/transfer_fixture.h"

namespace {

class ExportProgram : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        server->ClearLog();
    }
    static void Post(HWND window, UINT message, WPARAM wParam) { PostMessageA(window, message, wParam, 0); }
};

TEST_F(ExportProgram, ExportsTheSampleConfigurationThroughTheRealSaveDialog) {
    ScratchDirectory dir("export-program");
    CreateDirectoryA(dir.File("out").c_str(), nullptr);
    const std::string target = dir.File("out") + "\\sample.rif";

    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    Post(main, WM_COMMAND, IDM_EXPORT);
    HWND selection = DriverFindDialog(process.dwProcessId, "Export", 10000);
    ASSERT_NE(selection, nullptr);
    // The caption is set first; the pages and their lists follow.
    HWND users = nullptr;
    DWORD_PTR count = 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000 && count < 15; Sleep(20)) {
        users = DriverFindControl(selection, IDC_SEL_USER_LIST);
        if (users) SendMessageTimeoutA(users, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count);
    }
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(count, 15u) << "the sample's users of every class in one list";
    Sleep(300);
    ASSERT_TRUE(DriverClick(selection, IDC_SEL_SELECT_ALL));
    gui::SaveScreenshot(selection, "mrxcon32_export");

    // OK runs the save dialog inside its handler: post the click.
    Post(DriverFindControl(selection, IDOK), BM_CLICK, 0);
    HWND save = DriverFindDialog(process.dwProcessId, "Export To File", 10000);
    ASSERT_NE(save, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeFileName(save, target));
    gui::SaveScreenshot(save, "mrxcon32_export_file");
    // Save, as the dialog's own button tells it.
    PostMessageA(save, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(save, IDOK)));
    EXPECT_TRUE(WaitClosed(selection, 30000)) << "an export without errors ends the dialog";

    const std::string file = ReadWholeFile(target);
    EXPECT_EQ(file.rfind("Radius Import Export Version 1.0\r\nClient\r\n  <ANY>\r\n", 0), 0u) << file.substr(0, 200);
    EXPECT_NE(file.find("\r\nNative-User\r\n  ALICE\r\n    --Password [[[0000 0011 0006]]]^="), std::string::npos);
    EXPECT_NE(file.find("\r\n  Invalid-List-Msg\r\n    Message-Text^=496E76616C696420617474726962757465732E0D0A"),
              std::string::npos)
        << "a message holding CR LF is written in hex";
    EXPECT_NE(file.find("\r\nAccess\r\n    User=ADMINISTRATOR\r\n    User=OPERATOR\r\n    Group=Domain Admins\r\n"),
              std::string::npos);
    EXPECT_NE(file.find("\r\nIPX-Addr-Pool\r\n  IPX-NETS\r\n    Addr-Pool-Desc=IPX network numbers\r\n"),
              std::string::npos);
    const std::string log = ReadWholeFile(dir.File("export.log"));
    EXPECT_NE(log.find("Exporting data to file '" + target + "'\r\r\n0 Export Errors logged\r\r\n"), std::string::npos)
        << log;
    EXPECT_EQ(ReadWholeFile(dir.File("out") + "\\export.log"), "<missing>");

    Post(main, WM_COMMAND, IDM_EXIT);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace
