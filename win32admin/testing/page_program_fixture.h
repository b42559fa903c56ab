// Test fixture: MRXCON32.exe against the stand-in server holding the sample
// configuration, one page of the connected main window opened by its
// button and read back by control id. The test's build defines
// SAMPLE_CONFIG and MRXCON32_PATH.
#pragma once
#include <windows.h>

#include "mrxdriver.h"
#include "resource.h"
#include "testing/program_fixture.h"

class SamplePageProgramTest : public ConfiguredProgramTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadConfiguration(SAMPLE_CONFIG));
        server->ClearLog();
    }
    // The program connected, page button chosen; the page that holds the
    // control unique, found by it.
    HWND OpenPage(int button, int unique) {
        StartProgram(MRXCON32_PATH);
        main = DriverFindMainWindow(15000, process.dwProcessId);
        if (!main || !DriverClick(main, IDC_CONNECT) || !DriverWaitTitle(main, " (", 10000)) return nullptr;
        if (!DriverClick(main, button)) return nullptr;
        HWND control = DriverFindControl(main, unique);
        return control ? GetParent(control) : nullptr;
    }
    void Exit() {
        PostMessageA(main, WM_COMMAND, IDM_EXIT, 0);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
    }
    HWND main = nullptr;
};
