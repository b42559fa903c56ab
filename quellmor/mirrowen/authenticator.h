// CAuthenticator: one instance of the authentication plug-in. Registers its
// method with the host, looks a user up with its one query and lets the
// host's password check compare the stored password; on success hands the
// profile and full name of the same row to the host.
#pragma once
#include "access.h"
#include "authstatement.h"
#include "configreader.h"
#include "hostapi.h"

class CAuthenticator : public CAccess, public CAuthStatement, public CConfigReader {
public:
    CAuthenticator() : CAuthStatement(this) {}
    ~CAuthenticator() override;

    // 0, or -1 when the template cannot be parsed or the method is refused.
    int Load(HostHandle instance, const char* file, const char* methodName);
    // 0 accepted; 1 rejected (wrong password form for a %password query, a
    // name longer than its parameter holds, no row, SQL failure, no stored
    // password); -1 not connected; -3 no free request in time; other values
    // are the host's password check result.
    int Authenticate(HostHandle request, const char* user, PasswordRecord* record);

    int OpenAll() override { return OpenPool(); }
    void CloseAll() override { ClosePool(); }
    void CancelAll() override { CancelPool(); }

private:
    CColumnItem* ResultColumn(const char* key);

    HostHandle m_hInstance = nullptr;
    int m_nPasswordFormat = 1;
    CDbString m_MethodName;
};
