// Paths inside the installation directory: bounded joins and the checks
// on a derived directory.
#include "paths.h"

#include <cstring>

namespace {
// Joins, measures and classifies path texts without asking the file system, so nothing here tells
// whether a path exists. Buffer sizes include the NUL, so a text fits only while its length stays
// below the size: with the 20 characters of this constant, a directory may have at most 235.
constexpr std::string_view kLongestFormedPath = "Service\\killbtrv.cfg";
}

bool JoinPath(char* out, std::size_t size, std::string_view directory, std::string_view name) {
    if (size == 0) return false;
    out[0] = '\0';
    if (directory.size() + name.size() >= size) return false;
    std::memcpy(out, directory.data(), directory.size());
    std::memcpy(out + directory.size(), name.data(), name.size());
    out[directory.size() + name.size()] = '\0';
    return true;
}

bool InstallDirFits(std::string_view installDir) {
    return installDir.size() + kLongestFormedPath.size() < kPathChars;
}

bool IsFullPath(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
        char drive = path[0];
        return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
    }
    return path.size() > 2 && path[0] == '\\' && path[1] == '\\';
}

std::string ShortenedForDisplay(std::string_view path, std::size_t maxChars) {
    constexpr std::string_view kGap = "...";
    // One character must remain on each side of the gap: with 5, kept is 2, and head and tail get
    // 1 each.
    if (maxChars < kGap.size() + 2) maxChars = kGap.size() + 2;
    if (path.size() <= maxChars) return std::string(path);
    std::size_t kept = maxChars - kGap.size();
    std::size_t tail = kept / 2;
    // An odd count gives its extra character to the beginning: 80 keeps 77, split into 39 and 38.
    std::size_t head = kept - tail;
    std::string shown(path.substr(0, head));
    shown += kGap;
    shown += path.substr(path.size() - tail);
    return shown;
}

bool IsRootDirectory(std::string_view directory) {
    while (!directory.empty() && (directory.back() == '\\' || directory.back() == '/')) {
        directory.remove_suffix(1);
    }
    if (directory.empty()) return true;
    if (directory.size() == 2 && directory[1] == ':') return true;
    if (directory.size() > 2 && directory[0] == '\\' && directory[1] == '\\') {
        // "\\?\C:" and "\\.\C:" name a drive; "\\server\share" is a root
        // while no more than two names follow the leading backslashes.
        std::string_view rest = directory.substr(2);
        if (rest.starts_with("?\\") || rest.starts_with(".\\")) {
            // The prefix is dropped and the rest judged anew, so "\\?\C:\" ends up tested as "C:".
            return IsRootDirectory(rest.substr(2));
        }
        std::size_t first = rest.find('\\');
        if (first == std::string_view::npos) return true;
        // "\\server\share\Radius" has a second backslash after the server name, so it is no root.
        return rest.find('\\', first + 1) == std::string_view::npos;
    }
    return false;
}
