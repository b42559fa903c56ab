// Deleting files by mask inside one directory.
#include "files.h"

#include <windows.h>

#include "name_mask.h"
#include "paths.h"

// Hits of the system search are narrowed by attribute and by NameMatchesMask before their path is
// joined and deleted.
void DeleteMatchingFiles(const char* directory, const char* mask) {
    char pattern[MAX_PATH];
    if (!JoinPath(pattern, sizeof pattern, directory, mask)) return;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // In a do-while loop, continue jumps to the condition, so the next file is still fetched.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!NameMatchesMask(found.cFileName, mask)) continue;
        char path[MAX_PATH];
        if (JoinPath(path, sizeof path, directory, found.cFileName)) DeleteFileA(path);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}
