// The main window's menu commands and what F1 becomes (see mainwnd.h).
// Each handler gets the main window as owner and the program's instance.
#include "shared/filecommands.h"
#include "shell/aboutbox.h"
#include "shell/mainwnd.h"
#include "ui/help.h"
#include "ui/resstrings.h"

BOOL MainMenuCommand(u16 id) {
    switch (id) {
    case IDM_IMPORT:
        RunImport(gMainWindow, gInstance);
        return TRUE;
    case IDM_EXPORT:
        RunExportDialog(gMainWindow, gInstance);
        return TRUE;
    case IDM_SETTINGS:
        RunSettingsDialog(gMainWindow, gInstance);
        return TRUE;
    case IDM_REPORT:
        RunReport(gMainWindow, gInstance);
        return TRUE;
    case IDM_EXIT:
        // Without asking the current page.
        DestroyWindow(gMainWindow);
        return TRUE;
    case IDM_HELP_CONTENTS:
        HelpShowContents();
        return TRUE;
    case IDM_HELP_TOPIC:
    case CmdHelp:
        HelpShowContext(0);
        return TRUE;
    case IDM_VENDOR_INFO:
        HelpCall(gMainWindow, ResLoadString(IDS_VENDOR_HELP_FILE), HELP_CONTENTS, 0);
        return TRUE;
    case IDM_ABOUT:
        ShowAboutBox(gMainWindow, gInstance);
        return TRUE;
    }
    return FALSE;
}
