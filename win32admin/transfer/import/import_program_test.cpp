// File > Import inside MRXCON32.exe itself: the program started as its own
// process and connected to the stand-in server holding the sample
// configuration with its named dictionaries; the sample users file named
// in the real open dialog, Import Options, the scan's boxes, everything
// selected, ALICE replaced through the Import Status question, the closing
// boxes, and the users and import.log read back.
#include <gtest/gtest.h>

#include <string>

#include "dictfile.h"
#include "mrxdriver.h"
#include "resource.h"
#include "testing/guiharness/guiharness.h"
#include "testing/program_fixture.h"
#include "testing/transfer_fixture.h"

namespace {

class ImportProgram : public ConfiguredProgramTest {
protected:
    // The configuration load is followed by a second read of the same file for its named
    // dictionaries, without which Import Options would have none to offer. The fatal-failure
    // wrapper is needed because an ASSERT in a helper leaves just that helper.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        std::string error;
        ASSERT_TRUE(radsrv::LoadDictionaryFile(SAMPLE_CONFIG, &server->Settings().dictionary.files, &error)) << error;
        server->ClearLog();
    }
    // Posted, not sent: a click that opens a modal dialog would hold a sent message until that
    // dialog closed, and the test could not go on to answer it.
    static void PostClick(HWND top, int id) { PostMessageA(DriverFindControl(top, id), BM_CLICK, 0, 0); }
    // Answers the next box of that caption with OK; false when none came.
    bool AnswerBox(const char* caption) {
        HWND box = DriverFindDialog(process.dwProcessId, caption, 10000);
        if (!box) return false;
        Sleep(100);
        PostClick(box, IDOK);
        // The same two captions come after the scan and again after the import. Waiting until this
        // box is gone keeps the next search from finding it a second time.
        return WaitClosed(box, 10000);
    }
    std::string Stored(const std::string& obj, const std::string& prop) {
        const radsrv::ConfigDb::Values* v = server->Database().Find("++b-Native-User", obj, prop);
        return v && !v->empty() ? HexOf(*v->begin()) : "<none>";
    }
};

TEST_F(ImportProgram, ImportsTheSampleUsersFileThroughTheRealOpenDialog) {
    ScratchDirectory dir("import-program");
    CreateDirectoryA(dir.File("in").c_str(), nullptr);
    const std::string source = dir.File("in") + "\\users.txt";
    ASSERT_TRUE(CopyFileA(SAMPLE_USERS, source.c_str(), FALSE));

    StartProgram(MRXCON32_PATH);
    HWND main = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectMainWindow(process.dwProcessId, &main));

    PostMessageA(main, WM_COMMAND, IDM_IMPORT, 0);
    HWND open = DriverFindDialog(process.dwProcessId, "Import from file", 10000);
    ASSERT_NE(open, nullptr);
    ASSERT_NO_FATAL_FAILURE(TypeFileName(open, source));
    PostMessageA(open, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(open, IDOK)));

    HWND options = DriverFindDialog(process.dwProcessId, "Import Options", 10000);
    ASSERT_NE(options, nullptr);
    Sleep(300);
    EXPECT_EQ(DriverText(DriverFindControl(options, IDC_IMPORT_DICTIONARY)), "Legacy-NAS");
    gui::SaveScreenshot(options, "mrxcon32_import_options");
    PostClick(options, IDOK);

    // The scan: heidi's unknown attribute and frank's date, which the
    // master dictionary does not hold.
    ASSERT_TRUE(AnswerBox("Import Error"));
    ASSERT_TRUE(AnswerBox("Import Warning"));
    HWND selection = DriverFindDialog(process.dwProcessId, "Import", 10000);
    ASSERT_NE(selection, nullptr);
    HWND users = DriverFindControl(selection, IDC_SEL_USER_LIST);
    ASSERT_NE(users, nullptr);
    DWORD_PTR count = 0;
    SendMessageTimeoutA(users, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count);
    EXPECT_EQ(count, 4u) << "alice, frank, ivan and heidi";
    ASSERT_TRUE(DriverClick(selection, IDC_SEL_SELECT_ALL));
    Sleep(200);
    gui::SaveScreenshot(selection, "mrxcon32_import");
    PostClick(selection, IDOK);

    HWND status = DriverFindDialog(process.dwProcessId, "Import Status", 10000);
    ASSERT_NE(status, nullptr);
    // The status window can be up before its question is. The Replace button becomes visible with
    // the question, so the text is read after that; the unsigned tick difference stays right when
    // the counter wraps.
    for (DWORD start = GetTickCount();
         !IsWindowVisible(DriverFindControl(status, IDC_IMPORT_REPLACE)) && GetTickCount() - start < 10000;)
        Sleep(20);
    EXPECT_EQ(DriverText(DriverFindControl(status, IDC_IMPORT_STATUS_TEXT)), "Replace Native-User : ALICE ");
    gui::SaveScreenshot(status, "mrxcon32_import_status");
    PostClick(status, IDC_IMPORT_REPLACE);

    ASSERT_TRUE(AnswerBox("Import Error"));
    ASSERT_TRUE(AnswerBox("Import Warning"));
    EXPECT_TRUE(WaitClosed(selection, 30000));

    // The value reads as a four-byte 1, type 0, length 8, flags 0x11, then "5550001" with its NUL,
    // which the length counts. In the values below, 10 0e 00 00 is 0x0e10, a timeout of 3600.
    EXPECT_EQ(Stored("ALICE", "Calling-Station-Id"), "01 00 00 00 00 00 08 00 11 00 35 35 35 30 30 30 31 00");
    EXPECT_EQ(Stored("ALICE", "NAS-Port-Type"), "<none>") << "the sample's ALICE was replaced";
    EXPECT_EQ(Stored("FRANK", "Session-Timeout"), "01 00 00 00 01 00 04 00 21 00 10 0e 00 00");
    EXPECT_EQ(Stored("IVAN", "Service-Type"), "01 00 00 00 01 00 04 00 21 00 01 00 00 00");
    EXPECT_EQ(Stored("HEIDI", "Service-Type"), "01 00 00 00 01 00 04 00 21 00 02 00 00 00")
        << "imported without the unknown attribute";
    // The users file lies in the subdirectory "in", but the log is read from the scratch directory
    // itself: its place does not follow the chosen file. The two lines end differently, \r\r\n and
    // \r\n, and both are compared byte for byte.
    const std::string log = ReadWholeFile(dir.File("import.log"));
    EXPECT_NE(log.find("Importing data from file '" + source + "'\r\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("DataBase Error: Could not find attribute 'Shell' in Import dictionary\r\n"), std::string::npos);

    PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace
