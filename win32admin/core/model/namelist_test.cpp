// Removing a name from a double-NUL name list.
#include "model/namelist.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The list's bytes up to and including its closing empty name.
std::string Bytes(const char* list) {
    const char* p = list;
    while (*p) p += std::strlen(p) + 1;
    // p stands on the closing empty name, so one byte is added for it: "A\0B\0\0" gives 4 + 1 = 5.
    return std::string(list, size_t(p - list) + 1);
}

TEST(NameList, RemovesEveryCopyAndKeepsTheOrderOfTheRest) {
    // The lengths are spelled out because a string built from a bare literal would end at its
    // first NUL.
    struct Case {
        std::string list, name, expected;
        u32 removed;
    } cases[] = {
        {std::string("A\0SCRATCH\0B\0\0", 13), "SCRATCH", std::string("A\0B\0\0", 5), 1},
        {std::string("SCRATCH\0SCRATCH\0\0", 17), "SCRATCH", std::string("\0", 1), 2},
        {std::string("A\0B\0\0", 5), "SCRATCH", std::string("A\0B\0\0", 5), 0},
        {std::string("SCRATCHX\0SCRATC\0\0", 17), "SCRATCH", std::string("SCRATCHX\0SCRATC\0\0", 17), 0},
        {std::string("\0", 1), "A", std::string("\0", 1), 0},
        {std::string("a\0A\0\0", 5), "A", std::string("a\0\0", 3), 1},
    };
    for (const Case& c : cases) {
        std::string buffer = c.list;
        EXPECT_EQ(NameListRemove(buffer.data(), c.name.c_str()), c.removed) << c.name;
        // Only the bytes up to the new end are compared; what the removal leaves behind it in the
        // buffer does not count.
        EXPECT_EQ(Bytes(buffer.data()), c.expected);
    }
    EXPECT_EQ(NameListRemove(nullptr, "A"), 0u);
}

}  // namespace
