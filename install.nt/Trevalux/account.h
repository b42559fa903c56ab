// The service's local account: its name from "radius.usr" and its
// deletion with NetUserDel. Win32 only.
#pragma once

// The account name, empty when "radius.usr" could not be read.
extern char gAccountName[256];

// Reads the first 255 characters of the file at path as text and keeps
// their first line, trimmed of blanks at both ends, in gAccountName; empty
// when the file cannot be opened.
void ReadAccountName(const char* path);

// Deletes the local account name on server (null: this computer).
// 0 deleted, 42 no such account (2221), -1 any other failure.
int DeleteServiceAccount(const char* name, const char* server);
