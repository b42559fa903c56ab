// Requests of the server's small services: statistics (2), administrators
// (3), access level (4), status text (6), keep-alive (9), version and
// capabilities (11) and the authentication-method order (12). Each returns
// the server's status or a transport status.
#pragma once
#include "server/statcounter.h"

// This program's version as the server sees it (01.50.00), and the oldest
// server it accepts (01.30.00); packed 0x00MMmmpp.
constexpr u32 AdminVersion = 0x13200;
constexpr u32 MinServerVersion = 0x11E00;

// Service 2. The reply's header status only. On status 0, when the first
// field is tag 3, *records points at its StatCounter array in the reply
// buffer (valid until the next request) and *length is its size in bytes;
// otherwise NULL and 0.
u16 SrvStatisticsRequest(u16 op, u16 argument, const u8** records, u16* length);

// Service 3. Fields 4 name, 2 *type, 3 *level, 6 *length (the buffer's
// size). The reply's names (tag 5) are copied into buffer, at most *length
// bytes; *length becomes the reply's length (tag 6), never more than was
// copied (the bytes copied when the reply gives no length); tag 7 goes to
// *more.
u16 SrvAccessRightsRequest(u16 op, const char* name, const u16* type, const u16* level, void* buffer, u16* length,
                           u16* more);
// The accounts of a type (0 user, 1 group) holding level, after the name
// `after` ("" from the start), as NUL-ended texts. *length: in the buffer's
// size, out the bytes received.
u16 SrvListAccessRights(u16 type, u16 level, void* buffer, u16* length, const char* after, u16* more);
// Gives an account level 2 (full rights) or 0 (none).
u16 SrvSetAccessRights(const char* name, u16 type, u16 level);

// Service 4: the administrator's access level (0 none, 2 full, other
// values less than full).
u16 SrvAccessLevelRequest(u16 op, u16* level);
u16 SrvGetAccessLevel(u16* level);

// Service 6: *length in, the most characters buffer takes; out, the text's
// length as the server gave it, never more than the characters copied (the
// characters copied when the reply gives no length). A
// NUL follows the copied characters when there is room for it within the
// maximum.
u16 SrvStatusTextRequest(u16 op, char* buffer, u16* length);
u16 SrvGetStatusText(char* buffer, u16* length);

// Service 9; its status is ignored by the caller.
u16 SrvKeepAliveRequest(u16 op);
u16 SrvKeepAlive();

// Service 11. Operation 3 sends adminVersion; tag 2 goes to *caps, tag 3
// to *version.
u16 SrvVersionRequest(u16 op, u32* caps, u32* version, u32 adminVersion);
u16 SrvGetCapabilities(u32* caps);
u16 SrvGetServerVersion(u32* version);
// Non-zero when the server needs a newer program; *requiredVersion is then
// the version it needs.
u16 SrvCheckAdminVersion(u32 adminVersion, u32* requiredVersion);

// Service 12. Operation 2 sends data (*length bytes) and its length,
// operation 5 sends *outData (*length bytes). The reply's tag 3 is copied
// into out, at most outSize bytes; tag 5 sets *outData to its data in the
// reply buffer (valid until the next request) and *length to its length.
u16 SrvAuthMethodsRequest(u16 op, const void* data, void* out, u16 outSize, const u8** outData, u16* length);
// The active methods in order, and the available inactive ones: NUL-ended
// names in the reply buffer.
u16 SrvGetActiveAuthMethods(const u8** data, u16* length);
u16 SrvGetInactiveAuthMethods(const u8** data, u16* length);
// The new active order: the names, each with its NUL, and a final NUL;
// length counts all of it.
u16 SrvSetActiveAuthMethods(const u8* data, u16 length);
