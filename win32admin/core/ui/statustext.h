// The fixed table that turns a status code into the string id of its text,
// as the shared error box shows it. Portable: no Win32 here.
#pragma once
#include "base/types.h"

struct StatusTextEntry {
    u16 code;
    u16 stringId;
};

// Ended by a pair with code 0 whose string id serves every unlisted code.
extern const StatusTextEntry StatusTextTable[];

// The string id of status's text: the first pair whose code equals status,
// else the end pair's (1160, "unknown error").
u16 StatusTextId(u16 status);
