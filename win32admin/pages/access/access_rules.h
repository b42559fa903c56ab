// Rules of the Access page and its browse dialogs that need no window:
// which account-browser notifications grant rights, and the name and type
// each grant sends. Portable.
#pragma once
#include <cstddef>

#include "base/types.h"

// Account types of the server's administrator rights; also the image
// index of an account in the Access page's list.
constexpr u16 kAccessTypeUser = 0;
constexpr u16 kAccessTypeGroup = 1;

// Item kinds of the account browser's notifications.
constexpr u32 kBrowseKindDomain = 0;
constexpr u32 kBrowseKindHost = 1;
constexpr u32 kBrowseKindUser = 2;
constexpr u32 kBrowseKindGroup = 3;

// A domain or account name as the dialogs keep it, with its NUL.
constexpr size_t kAccessNameSize = 260;
// A name sent to the server ("DOMAIN\account"), with its NUL; also what
// Remove reads of a listed name.
constexpr size_t kAccessGrantNameSize = 2 * kAccessNameSize;

// True for the kinds that name an account (2 user, 3 group).
bool AccessIsAccountKind(u32 kind);

// Copies name into out (size bytes) when it fits whole with its NUL and is
// not empty; otherwise out becomes "" and false is returned. A name is
// never cut: a cut name would be another account's.
bool AccessCopyName(const char* name, char* out, size_t size);

// The grant a notification or an Add makes: only an account kind with a
// non-empty name grants anything. A remote grant (domain not NULL) needs a
// non-empty domain too and sends "DOMAIN\account"; a local grant (domain
// NULL) the account alone. *type is 0 for a user, 1 for a group. False
// (out "", *type untouched) when nothing is to be granted, also when the
// name would not fit into out.
bool AccessGrantName(u32 kind, const char* domain, const char* account, char* out, size_t size, u16* type);
