// The ten section bodies of the report and the pieces they share. Each
// reads the server's data, writes its lines through the writer, shows its
// own failures, frees what it took and puts gReportPrevCursor back.
#pragma once
#include <string>
#include <vector>

#include "base/types.h"
#include "report/rtf_writer.h"

void ReportSectionRasClients(ReportWriter* writer);
void ReportSectionProxies(ReportWriter* writer);
void ReportSectionTunnels(ReportWriter* writer);
void ReportSectionUsers(ReportWriter* writer);
void ReportSectionProfiles(ReportWriter* writer);
void ReportSectionPools(ReportWriter* writer);
void ReportSectionAccess(ReportWriter* writer);
void ReportSectionConfiguration(ReportWriter* writer);
void ReportSectionStatistics(ReportWriter* writer);
void ReportSectionCurrentUsers(ReportWriter* writer);

// ---- Shared by the bodies ----

// The check, return and tunnel lists of object (of className), each that
// is not empty under its subheading. Loads the master dictionary first
// when none is loaded; when it or the lists cannot be loaded (their own
// boxes are shown) nothing is written. The writes' results are not looked
// at.
void ReportAttributeLists(ReportWriter* writer, const char* object, const char* className);

// The error box of the report: "Error while loading settings." with the
// status under "MERIXCON Error" (0 reads "unknown error").
void ReportShowError(u16 status);

// The cursor shown before the report comes back: each body ends so.
void ReportEndSection();

// The object names of className (the scratch object included) read inside
// the edit lock into *list (a global-heap name list, the caller's to free
// with GlobalBlockFree). A refused lock or list shows the error box and
// gives false with *list NULL.
bool ReportLoadObjectNames(const char* className, char** list);

// Template templateId with text escaped into its one "%s", written raw.
int ReportWriteEscaped(ReportWriter* writer, u16 templateId, const std::string& text);

// The bytes read, ended at length (never past the buffer's size).
std::string ReportTextOf(const char* bytes, u32 length);

// A stored u32 in the server's byte order (lowest byte first).
u32 ReportStoredU32(const u8* bytes);

// The authentication methods as the stored "Auth-Order" gives them, or
// else every method the user-class table offers on this server; used when
// the server's active list is refused or empty.
std::vector<std::string> ReportStoredMethodNames();

// "%lu.%lu.%lu.%lu" of a stored address, its first octet in the lowest
// byte (as RAS clients and proxies store it).
std::string ReportStoredAddressText(u32 address);
