// Deleting files by mask inside one directory. Win32 only.
#pragma once

// Deletes every file in directory (which ends with a backslash; no
// subdirectories) whose own long name matches mask (a file the search
// finds through its short name alone is kept). Names are taken in their
// wide form, so a name outside the ANSI code page is matched and deleted
// like any other. Files that cannot be deleted, and names whose joined
// path would not fit 260 characters, are passed over.
void DeleteMatchingFiles(const wchar_t* directory, const wchar_t* mask);
