// Enter User Password (dialog 106) opened from the Users page in real
// windows: its opening states, Unmask, Set in both stored forms and both
// masked lengths (the bytes the next Save writes), a new salt each time,
// and Validate's two answers.
#include <cstring>
#include <string>
#include <vector>

#include "base/tick.h"
#include "model/attrbind.h"
#include "model/md5.h"
#include "model/secret.h"
#include "resource.h"
#include "server/dbrequests.h"
#include "testing/standin_fixture.h"
#include "testing/users_host.h"
#include "ui/help.h"
#include "wire/connection.h"

namespace {

using userstest::S;

const char kUsers[] =
    "object ++b-Native-User ALICE\n"
    "    --Password = hex 01 00 00 00 06 00 80 00 11 00 01 00 ed 5e 8f f6 ad db 0e 5d ed 80 30 a7 77 51 23 be ce 82 "
    "ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b "
    "70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 "
    "77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce 82 ee 9a c4 b8 6b 70 9d f7 30 a7 77 51 23 be ce "
    "82\n"
    "object ++b-Native-User BOB\n"
    "    --Password = hex 01 00 00 00 05 00 10 00 11 00 21 3d 93 90 06 63 f8 ed 32 ff 14 74 b2 9e a7 38 00 00 00 00\n"
    "object ++b-Native-User NOPASS\n";

DWORD gSalt;
DWORD WINAPI FixedTick() { return gSalt; }

struct PasswordDlgTest : userstest::UsersPageTest {
    void SetUp() override {
        UsersPageTest::SetUp();
        Open(kUsers);
    }
    // The dialog from the page's button, driven by steps.
    void Dialog(std::vector<gui::DialogStep> steps) {
        seams.DriveModal(IDD_USER_PASSWORD, std::move(steps));
        host.Click(IDC_USER_SET_PASSWORD);
    }
    // What Save writes as "--Password" for the native user shown: into the
    // scratch object, which the rename makes the user, who then holds it.
    std::string SavedPassword(const char* user) {
        server->ClearLog();
        host.Click(IDC_ATTR_EDITOR_SAVE);
        std::string written = "(not written)";
        for (const auto& r : Log())
            if (r.service == 1 && r.operation == 3 && r.Text(3) == kScratchObjectName && r.Text(4) == "--Password" &&
                r.Find(5)) {
                written.assign(r.Find(5)->data.begin(), r.Find(5)->data.end());
                break;
            }
        const radsrv::ConfigDb::Values* stored = server->Database().Find("++b-Native-User", user, "--Password");
        EXPECT_EQ(stored && !stored->empty() ? *stored->begin() : std::string("(absent)"), written) << user;
        return written;
    }
    static bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
};

TEST_F(PasswordDlgTest, OpeningStates) {
    struct Case {
        const char* user;
        u32 caps;
        int radio;
        const char* text;
        bool validate;
    } cases[] = {
        {"ALICE", kCapShowPassword, IDC_PASSWORD_MASKED_TYPE, "alice-pw", true},
        {"ALICE", 0, IDC_PASSWORD_MASKED_TYPE, "", true},
        {"BOB", kCapShowPassword, IDC_PASSWORD_DIGEST, "", true},
        {"NOPASS", kCapShowPassword, IDC_PASSWORD_MASKED_TYPE, "", false},
    };
    for (const Case& c : cases) {
        gServerCaps = c.caps;
        Choose(c.user);
        HelpSetContext(kUsersHelp);
        Dialog({[&](HWND d) {
            EXPECT_TRUE(gui::Checked(d, c.radio)) << c.user << " " << c.caps;
            EXPECT_FALSE(gui::Checked(d, c.radio == IDC_PASSWORD_DIGEST ? IDC_PASSWORD_MASKED_TYPE : IDC_PASSWORD_DIGEST));
            EXPECT_EQ(gui::Text(d, IDC_PASSWORD_MASKED), c.text) << c.user << " " << c.caps;
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(d, IDC_PASSWORD_VALIDATE)) != FALSE, c.validate) << c.user;
            EXPECT_TRUE(Visible(d, IDC_PASSWORD_MASKED));
            EXPECT_FALSE(Visible(d, IDC_PASSWORD_PLAIN));
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_PASSWORD_MASKED, EM_GETLIMITTEXT, 0, 0), 127);
            EXPECT_EQ(HelpSetContext(kPasswordHelp), kPasswordHelp) << "the dialog's help context";
            if (c.caps && c.validate && c.radio == IDC_PASSWORD_MASKED_TYPE) gui::SaveScreenshot(d, "user_password_dialog");
            gui::Click(d, IDCANCEL);
        }});
        EXPECT_EQ(HelpSetContext(0), kUsersHelp) << "restored when it closes";
        EXPECT_FALSE(host.Modified()) << "Cancel changes nothing";
    }
}

TEST_F(PasswordDlgTest, UnmaskShowsTheTextInClearAndBack) {
    Choose("ALICE");
    Dialog({
        [](HWND d) { gui::Click(d, IDC_PASSWORD_UNMASK); },
        [](HWND d) {
            EXPECT_TRUE(Visible(d, IDC_PASSWORD_PLAIN));
            EXPECT_FALSE(Visible(d, IDC_PASSWORD_MASKED));
            EXPECT_EQ(gui::Text(d, IDC_PASSWORD_PLAIN), "alice-pw");
            gui::SaveScreenshot(d, "user_password_unmasked");
            gui::SetText(d, IDC_PASSWORD_PLAIN, "typed in clear");
            gui::Click(d, IDC_PASSWORD_UNMASK);
        },
        [](HWND d) {
            EXPECT_TRUE(Visible(d, IDC_PASSWORD_MASKED));
            EXPECT_FALSE(Visible(d, IDC_PASSWORD_PLAIN));
            EXPECT_EQ(gui::Text(d, IDC_PASSWORD_MASKED), "typed in clear");
            gui::Click(d, IDCANCEL);
        },
    });
}

// The bytes Set makes: both forms, both masked lengths, as the next Save
// writes them after the rename.
TEST_F(PasswordDlgTest, SetStoresTheChosenForm) {
    struct Case {
        const char* user;
        bool digest;
        u32 compat;
        size_t size;
        u16 length;
        u32 limit;
    } cases[] = {
        {"NOPASS", false, 0, 142, 128, 127},
        {"NOPASS", false, kCompatShortSecrets, 46, 32, 31},
        {"NOPASS", true, 0, 30, 16, 127},
        {"ALICE", true, 0, 30, 16, 127},  // a masked password replaced by a digest
        {"BOB", false, 0, 142, 128, 127},  // and a digest by a masked one
    };
    TickSetSource(FixedTick);
    for (const Case& c : cases) {
        Choose(c.user);
        gCompatFlags = c.compat;
        gSalt = 0x01020304;
        Dialog({[&](HWND d) {
            EXPECT_EQ(SendDlgItemMessageA(d, IDC_PASSWORD_PLAIN, EM_GETLIMITTEXT, 0, 0), LRESULT(c.limit));
            gui::SetText(d, IDC_PASSWORD_MASKED, "new-secret");
            if (c.digest) gui::Click(d, IDC_PASSWORD_DIGEST);
            else gui::Click(d, IDC_PASSWORD_MASKED_TYPE);
            gui::Click(d, IDOK);
        }});
        EXPECT_TRUE(host.Modified()) << c.user;
        u8 expected[kUserFixedSize] = {};
        if (c.digest) UserPasswordSetDigest(expected, "new-secret");
        else UserPasswordSetMasked(expected, "new-secret", gSalt, c.length);
        const std::string written = SavedPassword(c.user);
        ASSERT_EQ(written.size(), c.size) << c.user;
        EXPECT_EQ(written, std::string(reinterpret_cast<char*>(expected), c.size)) << c.user;
        EXPECT_EQ(u8(written[6]), c.length) << c.user;
        EXPECT_EQ(u8(written[4]), c.digest ? kPasswordDigest : kPasswordMasked) << c.user;
        EXPECT_FALSE(host.Modified()) << c.user;
    }
    // The digest itself, as RFC 1321 computes it.
    u8 digest[16];
    Md5Digest(digest, "new-secret", 10);
    Choose("NOPASS");
    u8 stored[16];
    std::memcpy(stored, gUserRecord.password + 10, 16);
    EXPECT_EQ(std::memcmp(stored, digest, 16), 0) << "NOPASS holds the digest form set last for it";
}

TEST_F(PasswordDlgTest, EachSetDrawsANewSaltAndBothValidate) {
    TickSetSource(FixedTick);
    Choose("NOPASS");
    std::vector<std::string> stored;
    for (DWORD salt : {1000u, 2000u}) {
        gSalt = salt;
        Dialog({[](HWND d) {
            gui::SetText(d, IDC_PASSWORD_MASKED, "same");
            gui::Click(d, IDOK);
        }});
        stored.push_back(SavedPassword("NOPASS"));
        seams.AnswerBoxes({IDOK});
        Dialog({[](HWND d) {
            gui::SetText(d, IDC_PASSWORD_MASKED, "same");
            gui::Click(d, IDC_PASSWORD_VALIDATE);
        }});
        ASSERT_EQ(seams.Boxes().size(), 1u);
        EXPECT_EQ(seams.Boxes()[0].text, "Correct password specified");
        seams.ClearBoxes();
    }
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].size(), 142u);
    EXPECT_NE(stored[0], stored[1]);
}

TEST_F(PasswordDlgTest, ValidateAnswersAndChangesNothing) {
    struct Case {
        const char* user;
        const char* typed;
        const char* text;
        UINT icon;
    } cases[] = {
        {"ALICE", "alice-pw", "Correct password specified", MB_ICONINFORMATION},
        {"ALICE", "alice-pW", "Incorrect password specified", MB_ICONERROR},
        {"BOB", "bob-pw", "Correct password specified", MB_ICONINFORMATION},
        {"BOB", "", "Incorrect password specified", MB_ICONERROR},
    };
    gServerCaps = 0;  // nothing shown; Validate still works
    for (const Case& c : cases) {
        Choose(c.user);
        const std::vector<u8> before(gUserRecord.password, gUserRecord.password + kUserFixedSize);
        seams.AnswerBoxes({IDOK});
        Dialog({[&](HWND d) {
            gui::SetText(d, IDC_PASSWORD_MASKED, c.typed);
            gui::Click(d, IDC_PASSWORD_VALIDATE);
        }});
        ASSERT_EQ(seams.Boxes().size(), 1u) << c.user << " " << c.typed;
        EXPECT_EQ(seams.Boxes()[0].text, c.text) << c.user << " " << c.typed;
        EXPECT_EQ(seams.Boxes()[0].caption, "Validation Result");
        EXPECT_EQ(seams.Boxes()[0].style & MB_ICONMASK, c.icon) << c.user << " " << c.typed;
        EXPECT_NE(seams.Boxes()[0].owner, host.page) << "owned by the dialog";
        seams.ClearBoxes();
        EXPECT_EQ(std::vector<u8>(gUserRecord.password, gUserRecord.password + kUserFixedSize), before);
        EXPECT_FALSE(host.Modified());
    }
}

TEST_F(PasswordDlgTest, AnEmptyPasswordIsAPassword) {
    TickSetSource(FixedTick);
    gSalt = 77;
    Choose("NOPASS");
    Dialog({[](HWND d) { gui::Click(d, IDOK); }});
    EXPECT_TRUE(host.Modified());
    u8 expected[kUserFixedSize] = {};
    UserPasswordSetMasked(expected, "", 77, 128);
    EXPECT_EQ(SavedPassword("NOPASS"), std::string(reinterpret_cast<char*>(expected), 142));
}

}  // namespace
