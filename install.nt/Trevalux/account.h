// The service's local account: its name from "radius.usr" and its
// deletion with NetUserDel. Win32 only.
#pragma once

// The account name, empty when "radius.usr" could not be read.
extern wchar_t gAccountName[256];

// Reads the first 255 characters of the file at path as text (after a
// UTF-8 byte-order mark, which also says the text is UTF-8; ANSI
// otherwise) and keeps their first line, trimmed of blanks at both ends,
// in gAccountName; empty when the file cannot be opened.
void ReadAccountName(const wchar_t* path);

// Deletes the local account name on server (null: this computer).
// 0 deleted, 42 no such account (2221), -1 any other failure, and for a
// name or server that does not fit 256 characters (never passed on).
int DeleteServiceAccount(const wchar_t* name, const wchar_t* server);
