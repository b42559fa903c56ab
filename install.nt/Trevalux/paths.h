// Paths inside the installation directory: bounded joins and the checks
// that a derived directory must pass before anything in it is touched.
// Portable: no Win32 here.
#pragma once
#include <cstddef>
#include <string_view>

// Every path the uninstaller forms is kept in this many characters.
constexpr std::size_t kPathChars = 256;

// Writes directory followed by name into out (size characters with the
// NUL). False, with out empty, when the joined path does not fit.
bool JoinPath(char* out, std::size_t size, std::string_view directory, std::string_view name);

// True when the directory, and the longest path formed in it
// (Service\killbtrv.cfg), fit the 256-character path buffers.
bool InstallDirFits(std::string_view installDir);

// True for the root of a drive or share ("C:\", "\", "\\server\share\")
// and for an empty text. Expects a full path as the system forms it.
bool IsRootDirectory(std::string_view directory);
