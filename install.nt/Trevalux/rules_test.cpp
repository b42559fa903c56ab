// The uninstaller's text rules: the command line and the directory read
// out of it (one table), full paths resolved to their plain form, the
// directory checks, the refused directory as a box shows it, the deletion
// masks, the account name and what the run does with each service-removal
// result.
#include <gtest/gtest.h>

#include <string>

#include "account_name.h"
#include "cmdline.h"
#include "name_mask.h"
#include "paths.h"
#include "removal_report.h"
#include "resource.h"

namespace {

struct CommandLineCase {
    const wchar_t* commandLine;
    bool serviceMode;
    bool commandTaken;
    const wchar_t* command;
    DirDerivation derivation;
    const wchar_t* installDir;
    const wchar_t* given;  // what a refusal names when there is no directory
};

constexpr auto kNoBlank = DirDerivation::NoBlank;
constexpr auto kDerived = DirDerivation::Derived;
constexpr auto kMalformed = DirDerivation::Malformed;

const CommandLineCase kCommandLines[] = {
    // Normal mode: the whole line, the directory after its first blank.
    {LR"(C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", false, true,
     LR"(C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", kDerived, LR"(C:\fake\Radius\)",
     LR"(C:\fake\Radius\u.isu)"},
    // Service mode: the command after the first blank, the directory after
    // the command's second blank.
    {LR"(-service C:\fake\uninst.exe -x -fC:\fake\Radius\u.isu)", true, true,
     LR"(C:\fake\uninst.exe -x -fC:\fake\Radius\u.isu)", kDerived, LR"(C:\fake\Radius\)",
     LR"(C:\fake\Radius\u.isu)"},
    {LR"(-SERVICE C:\u.exe -x -fD:\Prog\Radius\u.isu)", true, true,
     LR"(C:\u.exe -x -fD:\Prog\Radius\u.isu)", kDerived, LR"(D:\Prog\Radius\)",
     LR"(D:\Prog\Radius\u.isu)"},
    {LR"(-ServiceMode C:\u.exe -x -fC:\R\u.isu)", true, true, LR"(C:\u.exe -x -fC:\R\u.isu)",
     kDerived, LR"(C:\R\)", LR"(C:\R\u.isu)"},
    // Seven letters of the prefix are not enough: normal mode, and the
    // directory is taken blindly from the first blank.
    {LR"(-servic C:\u.exe -fC:\R\u.isu)", false, true, LR"(-servic C:\u.exe -fC:\R\u.isu)",
     kDerived, LR"(\u.exe -fC:\R\)", LR"(\u.exe -fC:\R\u.isu)"},
    // The last backslash of the whole command ends the directory.
    {LR"(C:\u.exe -fC:\R\u.isu -lD:\logs\)", false, true, LR"(C:\u.exe -fC:\R\u.isu -lD:\logs\)",
     kDerived, LR"(C:\R\u.isu -lD:\logs\)", LR"(C:\R\u.isu -lD:\logs\)"},
    // A blank inside the installer's path shifts the blank counted on.
    {LR"(-service C:\Program Files\uninst.exe -x -fC:\R\u.isu)", true, true,
     LR"(C:\Program Files\uninst.exe -x -fC:\R\u.isu)", kDerived, LR"( -fC:\R\)",
     LR"( -fC:\R\u.isu)"},
    // A full path is resolved before the directory is taken: forward
    // slashes, ".", ".." and doubled backslashes.
    {LR"(C:\u.exe -fC:\Program Files\Corvane Radius/Uninst.isu)", false, true,
     LR"(C:\u.exe -fC:\Program Files\Corvane Radius/Uninst.isu)", kDerived,
     LR"(C:\Program Files\Corvane Radius\)", LR"(C:\Program Files\Corvane Radius/Uninst.isu)"},
    {LR"(C:\u.exe -fC:\Program Files\Corvane Radius\..\Uninst.isu)", false, true,
     LR"(C:\u.exe -fC:\Program Files\Corvane Radius\..\Uninst.isu)", kDerived,
     LR"(C:\Program Files\)", LR"(C:\Program Files\Corvane Radius\..\Uninst.isu)"},
    {LR"(C:\u.exe -fC:/R/u.isu)", false, true, LR"(C:\u.exe -fC:/R/u.isu)", kDerived, LR"(C:\R\)",
     LR"(C:/R/u.isu)"},
    {LR"(C:\u.exe -fC:\R\.\Admin\..\\u.isu)", false, true, LR"(C:\u.exe -fC:\R\.\Admin\..\\u.isu)",
     kDerived, LR"(C:\R\)", LR"(C:\R\.\Admin\..\\u.isu)"},
    {LR"(C:\u.exe -fC:\R\..\..\..\u.isu)", false, true, LR"(C:\u.exe -fC:\R\..\..\..\u.isu)",
     kDerived, LR"(C:\)", LR"(C:\R\..\..\..\u.isu)"},
    {LR"(C:\u.exe -f\\srv\share\..\u.isu)", false, true, LR"(C:\u.exe -f\\srv\share\..\u.isu)",
     kDerived, LR"(\\srv\share\)", LR"(\\srv\share\..\u.isu)"},
    // The "\\?\" and "\\.\" forms give the plain directory.
    {LR"(C:\u.exe -f\\?\C:\R\u.isu)", false, true, LR"(C:\u.exe -f\\?\C:\R\u.isu)", kDerived,
     LR"(C:\R\)", LR"(\\?\C:\R\u.isu)"},
    {LR"(C:\u.exe -f\\.\C:\R\u.isu)", false, true, LR"(C:\u.exe -f\\.\C:\R\u.isu)", kDerived,
     LR"(C:\R\)", LR"(\\.\C:\R\u.isu)"},
    {LR"(C:\u.exe -f\\?\UNC\srv\share\R\u.isu)", false, true,
     LR"(C:\u.exe -f\\?\UNC\srv\share\R\u.isu)", kDerived, LR"(\\srv\share\R\)",
     LR"(\\?\UNC\srv\share\R\u.isu)"},
    // A relative path is kept as given (the directory check refuses it).
    {LR"(C:\u.exe -f..\R/u.isu)", false, true, LR"(C:\u.exe -f..\R/u.isu)", kDerived, LR"(..\R\)",
     LR"(..\R/u.isu)"},
    // A quoted path is taken without its quotes; the command is unchanged.
    {LR"(C:\u.exe -f"C:\Program Files\Corvane Radius\Uninst.isu")", false, true,
     LR"(C:\u.exe -f"C:\Program Files\Corvane Radius\Uninst.isu")", kDerived,
     LR"(C:\Program Files\Corvane Radius\)", LR"(C:\Program Files\Corvane Radius\Uninst.isu)"},
    {LR"(-service C:\u.exe -x -f"C:\P F\R\u.isu" -lD:\logs\)", true, true,
     LR"(C:\u.exe -x -f"C:\P F\R\u.isu" -lD:\logs\)", kDerived, LR"(C:\P F\R\)",
     LR"(C:\P F\R\u.isu)"},
    {LR"(C:\u.exe -f"C:\R\u.isu)", false, true, LR"(C:\u.exe -f"C:\R\u.isu)", kDerived, LR"(C:\R\)",
     LR"(C:\R\u.isu)"},
    // Names outside the ANSI code page stay as they are.
    {L"C:\\u.exe -fC:\\Программы\\Радиус\\u.isu", false, true,
     L"C:\\u.exe -fC:\\Программы\\Радиус\\u.isu", kDerived, L"C:\\Программы\\Радиус\\",
     L"C:\\Программы\\Радиус\\u.isu"},
    // Missing pieces end the run.
    {L"", false, true, L"", kNoBlank, L"", L""},
    {L"-service", true, false, L"", kNoBlank, L"", L""},
    {L"-service ", true, false, L"", kNoBlank, L"", L""},
    {LR"(C:\fake\uninst.exe)", false, true, LR"(C:\fake\uninst.exe)", kNoBlank, L"", L""},
    {LR"(C:\fake\uninst.exe )", false, true, LR"(C:\fake\uninst.exe )", kNoBlank, L"", L""},
    {LR"(-service C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", true, true,
     LR"(C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", kNoBlank, L"", L""},
    {LR"(-service C:\fake\uninst.exe -x )", true, true, LR"(C:\fake\uninst.exe -x )", kNoBlank, L"",
     L""},
    // Too short after the blank, or no backslash after the switch: the
    // refusal names what was given, the switch itself when nothing follows.
    {LR"(C:\u.exe -f)", false, true, LR"(C:\u.exe -f)", kMalformed, L"", L"-f"},
    {LR"(C:\u.exe -)", false, true, LR"(C:\u.exe -)", kMalformed, L"", L"-"},
    {LR"(C:\u.exe -fu.isu)", false, true, LR"(C:\u.exe -fu.isu)", kMalformed, L"", L"u.isu"},
    {LR"(C:\u.exe -f"u.isu")", false, true, LR"(C:\u.exe -f"u.isu")", kMalformed, L"", L"u.isu"},
    {LR"(C:\u.exe -f"")", false, true, LR"(C:\u.exe -f"")", kMalformed, L"", LR"(-f"")"},
    // A drive root is derived; the directory check refuses it.
    {LR"(C:\u.exe -fC:\u.isu)", false, true, LR"(C:\u.exe -fC:\u.isu)", kDerived, LR"(C:\)",
     LR"(C:\u.isu)"},
};

TEST(TrevaluxRules, CommandLineAndDirectoryTable) {
    for (const CommandLineCase& c : kCommandLines) {
        SCOPED_TRACE(c.commandLine);
        bool serviceMode = IsServiceModeCommandLine(c.commandLine);
        EXPECT_EQ(serviceMode, c.serviceMode);
        std::wstring_view command;
        bool taken = TakeUninstallCommand(c.commandLine, serviceMode, &command);
        EXPECT_EQ(taken, c.commandTaken);
        if (!taken) continue;
        EXPECT_EQ(command, c.command);
        InstallDirText dir = DeriveInstallDir(command, serviceMode);
        EXPECT_EQ(dir.derivation, c.derivation);
        EXPECT_EQ(dir.directory, c.installDir);
        EXPECT_EQ(dir.given, c.given);
    }
}

TEST(TrevaluxRules, FullPathsResolveAsTheSystemResolvesThem) {
    struct {
        const wchar_t* path;
        const wchar_t* resolved;
    } cases[] = {
        {LR"(C:\R\u.isu)", LR"(C:\R\u.isu)"},
        {LR"(C:\R\)", LR"(C:\R\)"},          // a trailing backslash is kept
        {LR"(C:\R\..)", LR"(C:\)"},          // a drive root keeps its backslash
        {LR"(C:\R\S\..)", LR"(C:\R)"},
        {LR"(C:\R\.)", LR"(C:\R)"},
        {LR"(C:\\\R\\\u.isu)", LR"(C:\R\u.isu)"},
        {LR"(C:\..\R\u.isu)", LR"(C:\R\u.isu)"},  // never above the drive
        {LR"(\\srv\share\..\..\R\)", LR"(\\srv\share\R\)"},  // nor above the share
        {LR"(\\srv\share)", LR"(\\srv\share)"},
        {LR"(C:\R...\u.isu)", LR"(C:\R...\u.isu)"},  // "..." is a name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ResolvedFullPath(c.path), c.resolved);
    }
    struct {
        const wchar_t* path;
        const wchar_t* plain;
    } plainCases[] = {
        {LR"(C:/R/u.isu)", LR"(C:\R\u.isu)"},
        {LR"(\\?\C:\R\)", LR"(C:\R\)"},
        {LR"(\\.\d:\R\)", LR"(d:\R\)"},
        {LR"(//?/C:/R/)", LR"(C:\R\)"},
        {LR"(\\?\unc\srv\share\R\)", LR"(\\srv\share\R\)"},
        {LR"(\\?\C:)", LR"(C:)"},
        // Other devices keep their prefix.
        {LR"(\\?\Volume{1}\R\)", LR"(\\?\Volume{1}\R\)"},
        {LR"(\\.\pipe\x)", LR"(\\.\pipe\x)"},
    };
    for (const auto& c : plainCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PlainPathText(c.path), c.plain);
    }
}

TEST(TrevaluxRules, RootsAreRecognised) {
    struct {
        const wchar_t* dir;
        bool root;
    } cases[] = {
        {LR"(C:\)", true},          {L"c:", true},
        {L"\\", true},              {L"", true},
        {L"/", true},               {LR"(C:\\)", true},
        {LR"(\\server\share\)", true}, {LR"(\\server\)", true},
        {LR"(\\?\C:\)", true},      {LR"(\\.\D:\)", true},
        {LR"(\\server\share\Radius\)", false},
        {LR"(\\?\C:\Radius\)", false},
        {LR"(C:\fake\Radius\)", false},
        {LR"(C:\R\)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(IsRootDirectory(c.dir), c.root);
    }
}

TEST(TrevaluxRules, DirectoryMustLeaveRoomForTheLongestPath) {
    // "Service\killbtrv.cfg" (20 characters) and the NUL must fit 256.
    EXPECT_TRUE(InstallDirFits(std::wstring(235, L'd')));
    EXPECT_FALSE(InstallDirFits(std::wstring(236, L'd')));
    EXPECT_TRUE(InstallDirFits(LR"(C:\fake\Radius\)"));
}

TEST(TrevaluxRules, JoinPathNeverOverflows) {
    wchar_t out[kPathChars];
    EXPECT_TRUE(JoinPath(out, kPathChars, LR"(C:\R\)", L"radius.usr"));
    EXPECT_STREQ(out, LR"(C:\R\radius.usr)");
    std::wstring dir(250, L'd');
    EXPECT_TRUE(JoinPath(out, kPathChars, dir, L"12345"));  // 255 characters
    EXPECT_EQ(std::wstring(out).size(), 255u);
    EXPECT_FALSE(JoinPath(out, kPathChars, dir, L"123456"));
    EXPECT_STREQ(out, L"");
    wchar_t small[4] = L"xyz";
    EXPECT_FALSE(JoinPath(small, 0, L"a", L"b"));
    EXPECT_STREQ(small, L"xyz");
}

TEST(TrevaluxRules, OnlyFullPathsAreTakenAsDirectories) {
    struct {
        const wchar_t* dir;
        bool full;
    } cases[] = {
        {LR"(C:\fake\Radius\)", true},
        {LR"(z:\R\)", true},
        {LR"(C:\)", true},  // a full path; the root check refuses it
        {LR"(\\server\share\Radius\)", true},
        {LR"(\\?\C:\Radius\)", true},
        {LR"(.\)", false},
        {LR"(..\Radius\)", false},
        {LR"(Radius\)", false},
        {LR"(\fake\Radius\)", false},   // the current drive's root
        {LR"(C:fake\Radius\)", false},  // the drive's current folder
        {LR"(C:/fake/)", false},
        {LR"(1:\R\)", false},
        {LR"(\\)", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(IsFullPath(c.dir), c.full);
    }
}

TEST(TrevaluxRules, LongDirectoriesAreShownWithTheirMiddleLeftOut) {
    EXPECT_EQ(ShortenedForDisplay(LR"(C:\fake\Radius\)", 80), LR"(C:\fake\Radius\)");
    std::wstring exact(80, L'x');
    EXPECT_EQ(ShortenedForDisplay(exact, 80), exact);
    // 77 characters kept: 39 of the beginning, 38 of the end.
    std::wstring longDir = L"C:\\" + std::wstring(240, L'd') + L"\\";
    std::wstring shown = ShortenedForDisplay(longDir, 80);
    EXPECT_EQ(shown, L"C:\\" + std::wstring(36, L'd') + L"..." + std::wstring(37, L'd') + L"\\");
    EXPECT_EQ(shown.size(), 80u);
    EXPECT_EQ(ShortenedForDisplay(L"abcdefghij", 7), L"ab...ij");
    EXPECT_EQ(ShortenedForDisplay(L"abcdefghij", 0), L"a...j");  // never fewer than 5
}

TEST(TrevaluxRules, MasksMatchTheLongNameOnly) {
    struct {
        const wchar_t* name;
        const wchar_t* mask;
        bool matches;
    } cases[] = {
        {L"a.dat", L"*.dat", true},          {L"A.DAT", L"*.dat", true},
        {L"x.y.dat", L"*.dat", true},        {L".dat", L"*.dat", true},
        {L"notes.data", L"*.dat", false},    {L"hist.hsts", L"*.hst", false},
        {L"old.logs", L"*.log", false},      {L"acct.actual", L"*.act", false},
        {L"h.gidx", L"*.gid", false},        {L"names.usrx", L"*.usr", false},
        {L"dat", L"*.dat", false},           {L"a.dat.bak", L"*.dat", false},
        {L"Import.LOG", L"import.log", true}, {L"import.logs", L"import.log", false},
        {L"ximport.log", L"import.log", false}, {L"a.hst", L"*.hst", true},
        {L"ab", L"a?", true},                {L"a", L"a?", false},
        {L"anything", L"*", true},           {L"", L"*", true},
        {L"", L"*.dat", false},              {L"a.dat", L"", false},
        {L"aXbXc.dat", L"*X*.dat", true},    {L"abc.dat", L"*X*.dat", false},
        // Names outside the ANSI code page, as the system gives them.
        {L"данные.dat", L"*.dat", true},     {L"café.dat", L"*.dat", true},
        {L"ДАННЫЕ.DAT", L"*.dat", true},     {L"заметки.data", L"*.dat", false},
        {L"ж", L"?", true},                  {L"жж", L"?", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.name) + L" / " + c.mask);
        EXPECT_EQ(NameMatchesMask(c.name, c.mask), c.matches);
    }
}

TEST(TrevaluxRules, AccountNameIsTheFirstLineTrimmedAtBothEnds) {
    struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"radsvc\r\n", "radsvc"},          {"radsvc\n", "radsvc"},
        {"radsvc  \t\r\n", "radsvc"},      {"radsvc", "radsvc"},
        {"rad svc\n", "rad svc"},          {" radsvc\n", "radsvc"},
        {" \t radsvc \r\nsecond\r\n", "radsvc"}, {"radsvc\rsecond", "radsvc"},
        {"\nradsvc\n", ""},                {"  \r\n", ""},
        {"\r\n", ""},                      {"", ""},
        // A UTF-8 byte-order mark at the start is no part of the name;
        // elsewhere, or cut short, it is kept.
        {"\xEF\xBB\xBFRadiusSvc\r\n", "RadiusSvc"}, {"\xEF\xBB\xBF \tRadiusSvc \n", "RadiusSvc"},
        {"\xEF\xBB\xBF", ""},            {"\xEF\xBB\xBF\r\nsecond", ""},
        {"Rad\xEF\xBB\xBFSvc", "Rad\xEF\xBB\xBFSvc"}, {"\xEF\xBBRadius", "\xEF\xBBRadius"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AccountNameFromFileText(c.text), c.name);
    }
}

TEST(TrevaluxRules, ServiceRemovalResultsChooseBoxAndWhetherTheRunGoesOn) {
    struct {
        int result;
        int textId;
        BoxIcon icon;
        bool endsRun;
    } cases[] = {
        {0, 0, BoxIcon::Information, false},
        {1, IDS_FAILED_OPEN_MANAGER, BoxIcon::Error, true},
        {4, IDS_FAILED_OPEN_SERVICE, BoxIcon::Error, true},
        {5, IDS_FAILED_DELETE_SERVICE, BoxIcon::Information, false},
        {6, IDS_FAILED_STOP_SERVICE, BoxIcon::Error, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        RemovalReport r = ReportForServiceRemoval(c.result);
        EXPECT_EQ(r.textId, c.textId);
        if (c.textId) {
            EXPECT_EQ(r.icon, c.icon);
        }
        EXPECT_EQ(r.endsRun, c.endsRun);
    }
}

}  // namespace
