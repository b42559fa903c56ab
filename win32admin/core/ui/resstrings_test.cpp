// The string loader over the program's own string table.
#include "ui/resstrings.h"

#include <gtest/gtest.h>

#include <string>

#include "resource.h"

// Checks the loader against the real string table: the exact texts, their format placeholders, the
// empty result for an id that does not exist, and the reuse of the eight buffers. The placeholders
// matter because callers pass these texts to printf-style formatting, so a changed %s or %d must
// be matched by the arguments.
TEST(Strings, TextsAreTheProgramsOwn) {
    struct Case {
        u16 id;
        const char* text;
    } cases[] = {
        {IDS_MERIXCON_ERROR, "MERIXCON Error"},
        {IDS_ERR_LOADING_SETTINGS, "Error while loading settings.\n(%04X: %s)"},
        {IDS_ERR_SAVING_SETTINGS, "Error while saving settings.\n(%04X: %s)"},
        {IDS_ERR_PROCESSING_POOL, "Error processing Pool:\n (%d)%s"},
        {IDS_ERR_PROCESSING_TUNNEL, "Error processing Tunnel:\n (%d)%s"},
        {IDS_STATUS_RANGE_OVERLAPS, "Pool range overlaps an existing pool range in this pool definition"},
        {IDS_SAVE_PROFILE, "Save settings for profile %s?"},
        {IDS_UNABLE_TO_RESOLVE, "Unable to resolve host name %s"},
        {IDS_ERROR_TITLE, "ERROR"},
        {9999, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(ResLoadString(c.id), c.text) << c.id;
}

// Only relative positions are tested, since earlier loads may have left the rotation at any
// buffer.
TEST(Strings, NinthLoadOverwritesTheFirst) {
    const char* results[9];
    for (int i = 0; i < 9; ++i) results[i] = ResLoadString(i % 2 ? IDS_STATUS_TIMEOUT : IDS_ERROR_TITLE);
    EXPECT_STREQ(results[1], "timeout");
    // Compares pointers, not texts: call nine gets the buffer of call one.
    EXPECT_EQ(results[8], results[0]);
    for (int i = 1; i < 8; ++i) EXPECT_NE(results[i], results[0]) << i;
    // The first result now reads what the ninth call loaded.
    ResLoadString(IDS_STATUS_IO_ERROR);  // tenth: the second buffer
    EXPECT_STREQ(results[0], "ERROR");
    EXPECT_STREQ(results[1], "i/o error");
}
