// The uninstaller's text rules: the command line and the directory read
// out of it (one table), the directory checks, the refused directory as a
// box shows it, the deletion masks, the account name and what the run
// does with each service-removal result.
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
    const char* commandLine;
    bool serviceMode;
    bool commandTaken;
    const char* command;
    DirDerivation derivation;
    const char* installDir;
};

constexpr auto kNoBlank = DirDerivation::NoBlank;
constexpr auto kDerived = DirDerivation::Derived;
constexpr auto kMalformed = DirDerivation::Malformed;

const CommandLineCase kCommandLines[] = {
    // Normal mode: the whole line, the directory after its first blank.
    {R"(C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", false, true,
     R"(C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", kDerived, R"(C:\fake\Radius\)"},
    // Service mode: the command after the first blank, the directory after
    // the command's second blank.
    {R"(-service C:\fake\uninst.exe -x -fC:\fake\Radius\u.isu)", true, true,
     R"(C:\fake\uninst.exe -x -fC:\fake\Radius\u.isu)", kDerived, R"(C:\fake\Radius\)"},
    {R"(-SERVICE C:\u.exe -x -fD:\Prog\Radius\u.isu)", true, true,
     R"(C:\u.exe -x -fD:\Prog\Radius\u.isu)", kDerived, R"(D:\Prog\Radius\)"},
    {R"(-ServiceMode C:\u.exe -x -fC:\R\u.isu)", true, true, R"(C:\u.exe -x -fC:\R\u.isu)",
     kDerived, R"(C:\R\)"},
    // Seven letters of the prefix are not enough: normal mode, and the
    // directory is taken blindly from the first blank.
    {R"(-servic C:\u.exe -fC:\R\u.isu)", false, true, R"(-servic C:\u.exe -fC:\R\u.isu)",
     kDerived, R"(\u.exe -fC:\R\)"},
    // The last backslash of the whole command ends the directory.
    {R"(C:\u.exe -fC:\R\u.isu -lD:\logs\)", false, true, R"(C:\u.exe -fC:\R\u.isu -lD:\logs\)",
     kDerived, R"(C:\R\u.isu -lD:\logs\)"},
    // A blank inside the installer's path shifts the blank counted on.
    {R"(-service C:\Program Files\uninst.exe -x -fC:\R\u.isu)", true, true,
     R"(C:\Program Files\uninst.exe -x -fC:\R\u.isu)", kDerived, R"( -fC:\R\)"},
    // Missing pieces end the run.
    {"", false, true, "", kNoBlank, ""},
    {"-service", true, false, "", kNoBlank, ""},
    {"-service ", true, false, "", kNoBlank, ""},
    {R"(C:\fake\uninst.exe)", false, true, R"(C:\fake\uninst.exe)", kNoBlank, ""},
    {R"(C:\fake\uninst.exe )", false, true, R"(C:\fake\uninst.exe )", kNoBlank, ""},
    {R"(-service C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", true, true,
     R"(C:\fake\uninst.exe -fC:\fake\Radius\u.isu)", kNoBlank, ""},
    {R"(-service C:\fake\uninst.exe -x )", true, true, R"(C:\fake\uninst.exe -x )", kNoBlank, ""},
    // Too short after the blank, or no backslash after the switch.
    {R"(C:\u.exe -f)", false, true, R"(C:\u.exe -f)", kMalformed, ""},
    {R"(C:\u.exe -)", false, true, R"(C:\u.exe -)", kMalformed, ""},
    {R"(C:\u.exe -fu.isu)", false, true, R"(C:\u.exe -fu.isu)", kMalformed, ""},
    // A drive root is derived; the directory check refuses it.
    {R"(C:\u.exe -fC:\u.isu)", false, true, R"(C:\u.exe -fC:\u.isu)", kDerived, R"(C:\)"},
};

TEST(TrevaluxRules, CommandLineAndDirectoryTable) {
    for (const CommandLineCase& c : kCommandLines) {
        SCOPED_TRACE(c.commandLine);
        bool serviceMode = IsServiceModeCommandLine(c.commandLine);
        EXPECT_EQ(serviceMode, c.serviceMode);
        std::string_view command;
        bool taken = TakeUninstallCommand(c.commandLine, serviceMode, &command);
        EXPECT_EQ(taken, c.commandTaken);
        if (!taken) continue;
        EXPECT_EQ(command, c.command);
        std::string dir = "stale";
        EXPECT_EQ(DeriveInstallDir(command, serviceMode, &dir), c.derivation);
        EXPECT_EQ(dir, c.installDir);
    }
}

TEST(TrevaluxRules, RootsAreRecognised) {
    struct {
        const char* dir;
        bool root;
    } cases[] = {
        {R"(C:\)", true},          {"c:", true},
        {"\\", true},              {"", true},
        {"/", true},               {R"(C:\\)", true},
        {R"(\\server\share\)", true}, {R"(\\server\)", true},
        {R"(\\?\C:\)", true},      {R"(\\.\D:\)", true},
        {R"(\\server\share\Radius\)", false},
        {R"(\\?\C:\Radius\)", false},
        {R"(C:\fake\Radius\)", false},
        {R"(C:\R\)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(IsRootDirectory(c.dir), c.root);
    }
}

TEST(TrevaluxRules, DirectoryMustLeaveRoomForTheLongestPath) {
    // "Service\killbtrv.cfg" (20 characters) and the NUL must fit 256.
    EXPECT_TRUE(InstallDirFits(std::string(235, 'd')));
    EXPECT_FALSE(InstallDirFits(std::string(236, 'd')));
    EXPECT_TRUE(InstallDirFits(R"(C:\fake\Radius\)"));
}

TEST(TrevaluxRules, JoinPathNeverOverflows) {
    char out[kPathChars];
    EXPECT_TRUE(JoinPath(out, sizeof out, R"(C:\R\)", "radius.usr"));
    EXPECT_STREQ(out, R"(C:\R\radius.usr)");
    std::string dir(250, 'd');
    EXPECT_TRUE(JoinPath(out, sizeof out, dir, "12345"));  // 255 characters
    EXPECT_EQ(std::string(out).size(), 255u);
    EXPECT_FALSE(JoinPath(out, sizeof out, dir, "123456"));
    EXPECT_STREQ(out, "");
    char small[4] = "xyz";
    EXPECT_FALSE(JoinPath(small, 0, "a", "b"));
    EXPECT_STREQ(small, "xyz");
}

TEST(TrevaluxRules, OnlyFullPathsAreTakenAsDirectories) {
    struct {
        const char* dir;
        bool full;
    } cases[] = {
        {R"(C:\fake\Radius\)", true},
        {R"(z:\R\)", true},
        {R"(C:\)", true},  // a full path; the root check refuses it
        {R"(\\server\share\Radius\)", true},
        {R"(\\?\C:\Radius\)", true},
        {R"(.\)", false},
        {R"(..\Radius\)", false},
        {R"(Radius\)", false},
        {R"(\fake\Radius\)", false},   // the current drive's root
        {R"(C:fake\Radius\)", false},  // the drive's current folder
        {R"(C:/fake/)", false},
        {R"(1:\R\)", false},
        {R"(\\)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(IsFullPath(c.dir), c.full);
    }
}

TEST(TrevaluxRules, LongDirectoriesAreShownWithTheirMiddleLeftOut) {
    EXPECT_EQ(ShortenedForDisplay(R"(C:\fake\Radius\)", 80), R"(C:\fake\Radius\)");
    std::string exact(80, 'x');
    EXPECT_EQ(ShortenedForDisplay(exact, 80), exact);
    // 77 characters kept: 39 of the beginning, 38 of the end.
    std::string longDir = "C:\\" + std::string(240, 'd') + "\\";
    std::string shown = ShortenedForDisplay(longDir, 80);
    EXPECT_EQ(shown, "C:\\" + std::string(36, 'd') + "..." + std::string(37, 'd') + "\\");
    EXPECT_EQ(shown.size(), 80u);
    EXPECT_EQ(ShortenedForDisplay("abcdefghij", 7), "ab...ij");
    EXPECT_EQ(ShortenedForDisplay("abcdefghij", 0), "a...j");  // never fewer than 5
}

TEST(TrevaluxRules, MasksMatchTheLongNameOnly) {
    struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"a.dat", "*.dat", true},          {"A.DAT", "*.dat", true},
        {"x.y.dat", "*.dat", true},        {".dat", "*.dat", true},
        {"notes.data", "*.dat", false},    {"hist.hsts", "*.hst", false},
        {"old.logs", "*.log", false},      {"acct.actual", "*.act", false},
        {"h.gidx", "*.gid", false},        {"names.usrx", "*.usr", false},
        {"dat", "*.dat", false},           {"a.dat.bak", "*.dat", false},
        {"Import.LOG", "import.log", true}, {"import.logs", "import.log", false},
        {"ximport.log", "import.log", false}, {"a.hst", "*.hst", true},
        {"ab", "a?", true},                {"a", "a?", false},
        {"anything", "*", true},           {"", "*", true},
        {"", "*.dat", false},              {"a.dat", "", false},
        {"aXbXc.dat", "*X*.dat", true},    {"abc.dat", "*X*.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.mask);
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
