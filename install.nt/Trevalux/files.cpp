// Deleting files by mask inside one directory.
#include "files.h"

#include <windows.h>

#include "name_mask.h"
#include "paths.h"

// Lets the system search the directory with the mask, then checks each found name again before
// deleting it, because the search also matches short names. A failed deletion does not stop the
// loop.
void DeleteMatchingFiles(const wchar_t* directory, const wchar_t* mask) {
    wchar_t pattern[MAX_PATH];
    if (!JoinPath(pattern, MAX_PATH, directory, mask)) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!NameMatchesMask(found.cFileName, mask)) continue;
        wchar_t path[MAX_PATH];
        if (JoinPath(path, MAX_PATH, directory, found.cFileName)) DeleteFileW(path);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
