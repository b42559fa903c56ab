// Paths inside the installation directory: bounded joins, the plain
// resolved form of a full path, and the checks on a derived directory.
#include "paths.h"

#include <algorithm>
#include <vector>

namespace {

// Works on paths as text, without asking the system whether anything exists. A path from the
// uninstall command is first put in plain form, then tested for being full, and only then
// resolved; the later steps look for backslashes and would miss forward slashes. The root and
// length checks guard the directory before files in it are touched.
constexpr std::wstring_view kLongestFormedPath = L"Service\\killbtrv.cfg";

bool IsDriveLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// "C:\" or "C:" followed by nothing else.
bool BeginsWithDrive(std::wstring_view path) {
    return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':' &&
           (path.size() == 2 || path[2] == L'\\');
}

// Splits text at backslashes; empty names (from runs of backslashes) are
// left out.
std::vector<std::wstring_view> Names(std::wstring_view text) {
    std::vector<std::wstring_view> names;
    while (!text.empty()) {
        std::size_t end = std::min(text.find(L'\\'), text.size());
        if (end > 0) names.push_back(text.substr(0, end));
        // Steps over the name and its backslash; the bound keeps the last name, which has no
        // backslash after it, from running past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return names;
}

}  // namespace

bool JoinPath(wchar_t* out, std::size_t size, std::wstring_view directory, std::wstring_view name) {
    if (size == 0) return false;
    out[0] = L'\0';
    // Equal length is refused too, as the terminator needs a place: 259 characters fit a buffer of
    // 260, 260 do not. The output is then an empty string, never a cut path.
    if (directory.size() + name.size() >= size) return false;
    std::copy(directory.begin(), directory.end(), out);
    std::copy(name.begin(), name.end(), out + directory.size());
    out[directory.size() + name.size()] = L'\0';
    return true;
}

bool InstallDirFits(std::wstring_view installDir) {
    // The longest name has 20 characters, so the directory must stay below kPathChars - 20, which
    // leaves room for the terminator.
    return installDir.size() + kLongestFormedPath.size() < kPathChars;
}

bool IsFullPath(std::wstring_view path) {
    // "C:Radius" without the backslash is relative to the drive's current folder and is not
    // accepted.
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return IsDriveLetter(path[0]);
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
}

std::wstring PlainPathText(std::wstring_view path) {
    std::wstring text(path);
    std::replace(text.begin(), text.end(), L'/', L'\\');
    std::wstring_view view = text;
    if (!view.starts_with(L"\\\\?\\") && !view.starts_with(L"\\\\.\\")) return text;
    std::wstring_view rest = view.substr(4);
    // Setting bit 0x20 turns capital letters into small ones, so "UNC" matches in any case.
    if (rest.size() >= 4 && (rest[0] | 0x20) == L'u' && (rest[1] | 0x20) == L'n' &&
        (rest[2] | 0x20) == L'c' && rest[3] == L'\\') {
        // For "\\?\UNC\srv\share\x" the rest from its fourth character is "\srv\share\x"; one more
        // backslash makes it "\\srv\share\x".
        return L"\\" + std::wstring(rest.substr(3));
    }
    if (BeginsWithDrive(rest)) return std::wstring(rest);
    return text;
}

// Expects a path that IsFullPath accepts; a text shorter than two characters would make substr
// throw. The names are views into fullPath, copied into the result at the end.
std::wstring ResolvedFullPath(std::wstring_view fullPath) {
    std::wstring resolved;
    std::vector<std::wstring_view> names;
    std::size_t rootNames = 0;
    if (fullPath.size() >= 2 && fullPath[1] == L':') {
        resolved = fullPath.substr(0, 2);
        names = Names(fullPath.substr(2));
    } else {
        // "\\server\share": the first two names are the share's root.
        resolved = L"\\";
        names = Names(fullPath.substr(2));
        rootNames = std::min<std::size_t>(2, names.size());
    }
    std::vector<std::wstring_view> kept(names.begin(), names.begin() + rootNames);
    for (std::size_t i = rootNames; i < names.size(); ++i) {
        if (names[i] == L".") continue;
        if (names[i] == L"..") {
            // At the root ".." is dropped, so "C:\..\A" gives "C:\A", and a share path cannot
            // climb out of its server and share.
            if (kept.size() > rootNames) kept.pop_back();
            continue;
        }
        kept.push_back(names[i]);
    }
    for (std::wstring_view name : kept) {
        resolved += L'\\';
        resolved += name;
    }
    bool driveRoot = kept.empty() && rootNames == 0;
    // A drive root needs its backslash, since "C:" alone means the drive's current folder.
    // Otherwise a closing backslash is kept as given: "C:\A\.\B\..\C\" becomes "C:\A\C\".
    if (driveRoot || fullPath.ends_with(L'\\')) resolved += L'\\';
    return resolved;
}

std::wstring ShortenedForDisplay(std::wstring_view path, std::size_t maxChars) {
    constexpr std::wstring_view kGap = L"...";
    // Raises a small limit to 5, so that the subtraction below cannot wrap and one character
    // remains on each side of the gap.
    if (maxChars < kGap.size() + 2) maxChars = kGap.size() + 2;
    if (path.size() <= maxChars) return std::wstring(path);
    std::size_t kept = maxChars - kGap.size();
    std::size_t tail = kept / 2;
    // The head gets the odd character: a limit of 10 keeps 7, 4 in front and 3 behind.
    std::size_t head = kept - tail;
    std::wstring shown(path.substr(0, head));
    shown += kGap;
    shown += path.substr(path.size() - tail);
    return shown;
}

bool IsRootDirectory(std::wstring_view directory) {
    while (!directory.empty() && (directory.back() == L'\\' || directory.back() == L'/')) {
        directory.remove_suffix(1);
    }
    // Empty text, or nothing but separators, counts as a root and so is refused by the usability
    // check.
    if (directory.empty()) return true;
    if (directory.size() == 2 && directory[1] == L':') return true;
    if (directory.size() > 2 && directory[0] == L'\\' && directory[1] == L'\\') {
        // "\\?\C:" and "\\.\C:" name a drive; "\\server\share" is a root
        // while no more than two names follow the leading backslashes.
        std::wstring_view rest = directory.substr(2);
        if (rest.starts_with(L"?\\") || rest.starts_with(L".\\")) {
            return IsRootDirectory(rest.substr(2));
        }
        std::size_t first = rest.find(L'\\');
        if (first == std::wstring_view::npos) return true;
        // "\\srv\share" has one backslash after the server and is a root; "\\srv\share\x" has a
        // second one and is not.
        return rest.find(L'\\', first + 1) == std::wstring_view::npos;
    }
    return false;
}
