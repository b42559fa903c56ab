// Paths inside the installation directory: bounded joins, the plain
// resolved form of a full path, and the checks that a derived directory
// must pass before anything in it is touched. Paths are wide text, as the
// system names files. Portable: no Win32 here.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Every path the uninstaller forms is kept in this many characters.
constexpr std::size_t kPathChars = 256;

// Writes directory followed by name into out (size characters with the
// NUL). False, with out empty, when the joined path does not fit.
bool JoinPath(wchar_t* out, std::size_t size, std::wstring_view directory, std::wstring_view name);

// True when the directory, and the longest path formed in it
// (Service\killbtrv.cfg), fit the 256-character path buffers.
bool InstallDirFits(std::wstring_view installDir);

// True for a full path: a drive letter, a colon and a backslash ("C:\..."),
// or a UNC path ("\\server\share\..."). A relative path, one relative to
// the current drive's root ("\dir\") and one relative to a drive's current
// folder ("C:dir\") would all be taken against the working folder.
bool IsFullPath(std::wstring_view path);

// The path with forward slashes as backslashes and without a leading
// "\\?\" or "\\.\" ("\\?\UNC\server\share" becomes "\\server\share"), so
// that one folder has one text however it was written. A path the prefix
// leads to something else than a drive or share keeps its prefix.
std::wstring PlainPathText(std::wstring_view path);

// A full path (IsFullPath) with its names resolved as GetFullPathName
// resolves them: runs of backslashes as one, "." left out, ".." taking away
// the name before it but never the drive or share. A trailing backslash is
// kept, and a drive root always has one. Trailing dots and blanks of a name,
// which the system drops, are kept: every later system call resolves them.
std::wstring ResolvedFullPath(std::wstring_view fullPath);

// The path as a box shows it: unchanged up to maxChars characters (at
// least 5), otherwise its beginning and end with "..." between them, so
// that a long path keeps the box narrow.
std::wstring ShortenedForDisplay(std::wstring_view path, std::size_t maxChars);

// True for the root of a drive or share ("C:\", "\", "\\server\share\")
// and for an empty text. Expects a full path as the system forms it.
bool IsRootDirectory(std::wstring_view directory);
