// CAuthenticator: configuration, method registration and authentication.
#include "authenticator.h"

#include <cstdlib>
#include <cstring>

#include "module.h"
#include "typespec.h"

namespace {
// The user name into its parameter. A name longer than the parameter holds
// would be cut and could then match another user's row: false, after a
// level-0 message naming the parameter and both lengths, for such a name.
bool SetLookupName(CRequest* request, const CParamItem* param, const char* name) {
    const int length = static_cast<int>(strlen(name));
    const int capacity = request->ParameterCapacity(param->m_nIndex);
    if (capacity >= 0 && length > capacity) {
        PlugLog(0, "Value of %s is %d bytes, longer than its length %d; request rejected",
                param->m_Name.Data(), length, capacity);
        return false;
    }
    request->SetParameter(param->m_nIndex, name, length);
    return true;
}
}  // namespace

// Sets up one authentication library from its configuration file and then answers lookups through
// pooled requests. Load reads the settings, parses the query, registers the method and places the
// result columns before Begin starts the worker, so a failed Load leaves no worker behind.
// Authenticate borrows a request, binds the user's data, runs the query and leaves the password
// comparison to the host; once Acquire has succeeded, each way out releases the request. End has
// to run in this destructor, while the overrides and the statement that the worker uses still
// exist.
CAuthenticator::~CAuthenticator() {
    End();  // the worker stops and closes the pool first
}

int CAuthenticator::Load(HostHandle instance, const char* file, const char* methodName) {
    m_hInstance = instance;
    SetFileName(file);
    m_MethodName.Assign(methodName);

    ReadConnectionSettings(*this);
    int upperCaseName = 0;
    ReadInt("Settings", "UpperCaseName", 0, &upperCaseName);
    ReadInt("Settings", "MaxConcurrent", 1, &m_nMaxRequests);
    ReadInt("Settings", "QueryTimeout", 20, &m_nQueryTimeout);
    ReadInt("Settings", "ConcurrentTimeout", 20, &m_nConcurrentTimeout);
    ReadInt("Settings", "PasswordFormat", 1, &m_nPasswordFormat);
    // A wrong format is not fatal: it is logged and replaced by 1, so the library still loads.
    if (m_nPasswordFormat != 1 && m_nPasswordFormat != 3) {
        PlugLog(0, "Invalid password format %d specified; clear text password assumed",
                m_nPasswordFormat);
        m_nPasswordFormat = 1;
    }

    ReadString("Settings", "ParameterMarker", "?", &m_ParameterMarker, kConfigMarkerSize);
    CDbString sql;
    ReadString("Settings", "SQL", "", &sql, kConfigSqlSize);
    if (ParseTemplate(sql.Data(), "%") != 0)
        return -1;

    // The flag is the reverse of the setting: UpperCaseName=0 registers with 1, any other value
    // with 0.
    if (HostRegisterAuthMethod(instance, upperCaseName == 0 ? 1 : 0, m_MethodName.Data()) != 0) {
        PlugLog(0, "Unable to register authentication method (%s).",
                m_MethodName.Data() ? m_MethodName.Data() : "");
        return -1;
    }

    // Configured column numbers are taken first; AssignFreeColumns then gives the rest the columns
    // still free. With Password=3, the profile gets column 1 and the full name column 2.
    m_pPasswordColumn = ResultColumn("Password");
    m_pProfileColumn = ResultColumn("Profile");
    m_pFullNameColumn = ResultColumn("FullName");
    AssignFreeColumns();
    Begin();
    return 0;
}

// A [Results] value "n[/spec]": column n (1-based); of the type spec only the
// length is used, as the column's minimum buffer length. Anything else
// leaves the column to AssignFreeColumns.
CColumnItem* CAuthenticator::ResultColumn(const char* key) {
    CDbString value;
    ReadString("Results", key, "", &value, kConfigResultSize);
    int column = -1;
    TypeSpec spec;
    int minLength = 0;
    if (value.Length() > 0) {
        char* end = nullptr;
        unsigned long n = strtoul(value.Data(), &end, 10);
        // "2/64s" gives column index 1 and a minimum length of 64. For "0" or "x" the column stays
        // -1.
        if (end != value.Data() && n >= 1 && n <= 0x7FFF) {
            column = static_cast<int>(n) - 1;
            const char* after = nullptr;
            if (*end == '/' && ParseTypeSpec(end + 1, &after, &spec) && spec.length > 0)
                minLength = spec.length;
        }
    }
    return AddColumnItem(column, kValueString, spec.sqlType, minLength);
}

int CAuthenticator::Authenticate(HostHandle host, const char* user, PasswordRecord* record) {
    if (m_pPasswordParam && (!record || record->type != kPasswordClearText))
        return 1;
    CRequest* request = nullptr;
    int rc = Acquire(&request);
    if (rc != 0)
        return rc;
    // Nothing runs with a name that would be cut.
    if (m_pNameParam && !SetLookupName(request, m_pNameParam, user ? user : "")) {
        Release(request);
        return 1;
    }
    if (m_pPasswordParam) {
        const char* given = record->password ? record->password : "";
        request->SetParameter(m_pPasswordParam->m_nIndex, given, static_cast<int>(strlen(given)));
    }
    request->ResetColumns();
    if (request->Execute() != 0) {
        PlugLog(0, "Failed executing SQL statement");
        Release(request);
        return 1;
    }
    const char* stored = m_pPasswordColumn ? request->ColumnText(m_pPasswordColumn->m_nColumn) : nullptr;
    rc = stored ? HostCheckPassword(host, record, m_nPasswordFormat, stored) : 1;
    if (rc == 0) {
        if (const char* profile =
                m_pProfileColumn ? request->ColumnText(m_pProfileColumn->m_nColumn) : nullptr)
            HostSetUserProfile(host, profile);
        if (const char* fullName =
                m_pFullNameColumn ? request->ColumnText(m_pFullNameColumn->m_nColumn) : nullptr)
            HostSetUserFullName(host, fullName);
    }
    Release(request);
    return rc;
}
