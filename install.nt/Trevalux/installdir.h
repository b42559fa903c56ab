// The installation directory and its Service\ and Admin\ folders as the
// run uses them, and the check a derived directory must pass before
// anything in it is touched. Win32 only.
#pragma once
#include <string_view>

#include "paths.h"

struct InstallPaths {
    char installDir[kPathChars];  // InstallDir\ (ends with a backslash)
    char serviceDir[kPathChars];  // InstallDir\Service\ (data, accounting, logs)
    char adminDir[kPathChars];    // InstallDir\Admin\ (administration program, help)
};

// Forms the three folders; false (all empty) when they do not fit.
bool FormInstallPaths(std::string_view installDir, InstallPaths* paths);

// True when the directory is a full path (a drive letter and a backslash,
// or UNC), exists, is not the root of a drive or share (also once the
// system has made it a full path) and fits the buffers. A relative
// directory would be taken against the working folder, so it is refused.
bool InstallDirUsable(const char* installDir);
