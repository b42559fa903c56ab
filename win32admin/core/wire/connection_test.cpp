// Opening and closing the connection against the stand-in server, the
// logon call (scripted: Wine has no network provider), the server name's
// bounded copy and the names the pipe path cannot take.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/standin_fixture.h"
#include "wire/connection.h"

namespace {

// Drives the connection functions through replaceable system calls. A test stores the wanted
// result in gOpenError or gLogonAnswer, installs the fake, calls the function and then checks the
// globals or the recorded arguments; TearDown puts the real calls back, so no script carries over
// to the next test.
DWORD gOpenError;
HANDLE WINAPI FailingCreateFile(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
    SetLastError(gOpenError);
    return INVALID_HANDLE_VALUE;
}

// Owns copies of the strings, since the remote name lives in a local array of ConnLogonToHost and
// is gone when the test looks. The two null flags tell a NULL credential from an empty one, which
// both record as "".
struct LogonCall {
    DWORD type;
    std::string local, remote, provider, user, password;
    bool userNull, passwordNull;
    DWORD flags;
};
LogonCall gLogon;
DWORD gLogonAnswer;
DWORD WINAPI RecordingLogon(LPNETRESOURCEA r, LPCSTR password, LPCSTR user, DWORD flags) {
    gLogon = LogonCall{r->dwType, r->lpLocalName ? r->lpLocalName : "(null)", r->lpRemoteName ? r->lpRemoteName : "",
                       r->lpProvider ? r->lpProvider : "", user ? user : "", password ? password : "",
                       user == nullptr, password == nullptr, flags};
    return gLogonAnswer;
}

class Connection : public StandinServerTest {
protected:
    // The connection and both call hooks are global, so each test has to leave them in their
    // default state.
    void TearDown() override {
        ConnClose();
        PipeSetSystemCalls(nullptr);
        ConnSetLogonCall(nullptr);
    }
};

}  // namespace

TEST_F(Connection, OpenKeepsTheNameAndCloseDropsTheLevel) {
    // Starts from a value other than 4, so the later check proves that ConnOpen wrote the mask.
    gPlatformMask = 0;
    ASSERT_EQ(ConnOpen("."), 0);
    EXPECT_NE(gConnection, nullptr);
    EXPECT_STREQ(gServerName, ".");
    EXPECT_EQ(gPlatformMask, 4);
    gAccessLevel = 2;
    ConnClose();
    EXPECT_EQ(gConnection, nullptr);
    EXPECT_EQ(gAccessLevel, 0);
    EXPECT_STREQ(gServerName, ".") << "kept after closing";
    ConnClose();  // nothing to close
    EXPECT_EQ(gConnection, nullptr);
}

TEST_F(Connection, FailedOpenKeepsTheOldName) {
    // A successful open first leaves "." as the name that the failed opens below must not replace.
    ASSERT_EQ(ConnOpen("."), 0);
    ConnClose();
    struct Case {
        DWORD error;
        u16 status;
    } cases[] = {{ERROR_ACCESS_DENIED, 0x71}, {ERROR_LOGON_FAILURE, 0x71}, {ERROR_FILE_NOT_FOUND, 0x68}};
    PipeSystemCalls calls{FailingCreateFile, nullptr};
    PipeSetSystemCalls(&calls);
    for (const Case& c : cases) {
        gOpenError = c.error;
        EXPECT_EQ(ConnOpen("ELSEWHERE"), c.status) << c.error;
        EXPECT_EQ(gConnection, nullptr);
        EXPECT_STREQ(gServerName, ".");
    }
}

TEST_F(Connection, LogonToHostCallsTheNetworkProvider) {
    ConnSetLogonCall(RecordingLogon);
    gLogonAnswer = NO_ERROR;
    EXPECT_EQ(ConnLogonToHost("RADIUS-PC", nullptr, nullptr), 0);
    EXPECT_EQ(gLogon.type, DWORD(RESOURCETYPE_ANY));
    EXPECT_EQ(gLogon.local, "(null)");
    EXPECT_EQ(gLogon.remote, "\\\\RADIUS-PC");
    EXPECT_EQ(gLogon.provider, "Microsoft Windows Network");
    EXPECT_TRUE(gLogon.userNull);
    EXPECT_TRUE(gLogon.passwordNull);
    EXPECT_EQ(gLogon.flags, 0u);

    // Any answer but NO_ERROR becomes -1; this second call also shows that non-null credentials
    // arrive in the right order, as the API takes the password before the user.
    gLogonAnswer = ERROR_LOGON_FAILURE;
    EXPECT_EQ(ConnLogonToHost("RADIUS-PC", "ADMIN", "pw"), -1);
    EXPECT_EQ(gLogon.user, "ADMIN");
    EXPECT_EQ(gLogon.password, "pw");
}

TEST_F(Connection, LogonWithoutANetworkProviderFails) {
    // Wine's mpr has no provider for this: the real call fails, as a refused
    // logon does.
    EXPECT_EQ(ConnLogonToHost("NOSUCHHOST", "ADMIN", "pw"), -1);
}

TEST_F(Connection, ServerNameCopyIsBounded) {
    std::strcpy(gServerName, "RADIUS-PC");
    char buffer[16];
    // Filling with a non-zero byte means the terminator found below must come from the copy.
    std::memset(buffer, 'z', sizeof buffer);
    // Nine characters plus the terminator.
    EXPECT_EQ(ConnGetServerName(buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "RADIUS-PC");
    char small[4];
    // Truncated to three characters; the result counts what was copied, not the full name's
    // length.
    EXPECT_EQ(ConnGetServerName(small, sizeof small), 4);
    EXPECT_STREQ(small, "RAD");
    EXPECT_EQ(ConnGetServerName(small, 0), 0);
}

TEST_F(Connection, NamesThePipePathCannotTake) {
    struct Case {
        const char* name;
        bool usable;
    } cases[] = {{"RADIUS-PC", true}, {".", true}, {"radius.corvane.example", true}, {"A\\B", false},
                 {"A/B", false},      {"C:", false}, {"\\\\HOST", false}};
    // Comparing with FALSE turns the BOOL into a bool, so any non-zero answer counts as usable.
    for (const Case& c : cases) EXPECT_EQ(ConnIsServerNameUsable(c.name) != FALSE, c.usable) << c.name;
}
