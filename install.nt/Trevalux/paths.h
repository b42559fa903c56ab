// Paths inside the installation directory: bounded joins and the checks
// that a derived directory must pass before anything in it is touched.
// Portable: no Win32 here.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Every path the uninstaller forms is kept in this many characters.
constexpr std::size_t kPathChars = 256;

// Writes directory followed by name into out (size characters with the
// NUL). False, with out empty, when the joined path does not fit.
bool JoinPath(char* out, std::size_t size, std::string_view directory, std::string_view name);

// True when the directory, and the longest path formed in it
// (Service\killbtrv.cfg), fit the 256-character path buffers.
bool InstallDirFits(std::string_view installDir);

// True for a full path: a drive letter, a colon and a backslash ("C:\..."),
// or a UNC path ("\\server\share\..."). A relative path, one relative to
// the current drive's root ("\dir\") and one relative to a drive's current
// folder ("C:dir\") would all be taken against the working folder.
bool IsFullPath(std::string_view path);

// The path as a box shows it: unchanged up to maxChars characters (at
// least 5), otherwise its beginning and end with "..." between them, so
// that a long path keeps the box narrow.
std::string ShortenedForDisplay(std::string_view path, std::size_t maxChars);

// True for the root of a drive or share ("C:\", "\", "\\server\share\")
// and for an empty text. Expects a full path as the system forms it.
bool IsRootDirectory(std::string_view directory);
