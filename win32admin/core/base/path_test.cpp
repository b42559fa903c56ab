// Extension position and replacement, including the fit limit.
#include "base/path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Tables check where an extension starts and what the buffer holds after it is set, kept, removed
// or refused. Each set case works in a buffer larger than the size it passes, so writes beyond
// that size can be seen.
TEST(Path, ExtensionPosBelongsToTheLastComponent) {
    struct Case {
        const char* path;
        u32 pos;
    } cases[] = {
        {"C:\\dir.x\\file", 13}, {"a.exe", 1},     {"a", 1},       {"", 0},
        {"d/x.y/z", 7},          {"c:x.y", 3},     {"c:.x", 2},    {"a.b.c", 3},
        {"dir\\", 4},            {"C:\\a\\b.HLP", 6},
    };
    for (const Case& c : cases) EXPECT_EQ(PathExtensionPos(c.path), c.pos) << c.path;
}

TEST(Path, SetExtensionTable) {
    struct Case {
        const char* path;
        const char* extension;
        u32 size;
        int force;
        int result;
        const char* after;
    } cases[] = {
        {"a.exe", "HLP", 128, 1, 1, "a.HLP"},
        {"a.exe", "HLP", 128, 0, 1, "a.exe"},
        {"a", "HLP", 128, 0, 1, "a.HLP"},
        {"a.exe", ".HLP", 128, 1, 1, "a.HLP"},
        {"a.exe", nullptr, 128, 1, 1, "a"},
        {"a.exe", nullptr, 128, 0, 1, "a.exe"},
        {"C:\\dir.x\\file", "HLP", 128, 0, 1, "C:\\dir.x\\file.HLP"},
        // Fit limit: length + dot position + 2 must stay below size.
        {"abc.exe", "HLP", 8, 1, 0, "abc.exe"},
        {"abc.exe", "HLP", 9, 1, 1, "abc.HLP"},
        {"abcd", "HLP", 9, 1, 0, "abcd"},
        {"abcd", "HLP", 10, 1, 1, "abcd.HLP"},
    };
    for (const Case& c : cases) {
        char buffer[200];
        // The fill makes a stray write visible: bytes past size must still be 'Z' afterwards.
        std::memset(buffer, 'Z', sizeof buffer);
        std::strcpy(buffer, c.path);
        EXPECT_EQ(PathSetExtension(buffer, c.extension, c.size, c.force), c.result) << c.path;
        EXPECT_STREQ(buffer, c.after) << c.path;
        // Nothing past size was touched.
        for (u32 i = c.size; i < sizeof buffer; ++i) {
            // Bytes up to the path's NUL were written by the strcpy above and say nothing about
            // the function.
            if (i > std::strlen(c.path)) {
                ASSERT_EQ(buffer[i], 'Z') << c.path << " at " << i;
            }
        }
    }
}

TEST(Path, LongModulePathStillTakesItsExtensionInMaxPath) {
    // The path has 3 + 240 + 13 = 256 characters with its last dot at 252, so the limit compares 3
    // + 252 + 2 = 257 with 260 and the extension fits.
    std::string path = "Z:\\" + std::string(240, 'd') + "\\MRXCON32.EXE";
    char buffer[260];
    std::strcpy(buffer, path.c_str());
    EXPECT_EQ(PathSetExtension(buffer, "HLP", sizeof buffer, 1), 1);
    EXPECT_EQ(std::string(buffer), path.substr(0, path.size() - 3) + "HLP");
}
