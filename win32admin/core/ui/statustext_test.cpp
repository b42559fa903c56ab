// Status code to text id: listed codes, first match, and the end pair.
#include "ui/statustext.h"

#include <gtest/gtest.h>

#include "resource.h"

// Looks codes up through StatusTextId and walks the table itself to its end pair. Codes are given
// partly in hex, so 0x6B is row 107 and 0x65 is row 101; 8 falls in a gap and 209 just past the
// last row.
TEST(StatusText, CodesMapToTheirTextIds) {
    struct Case {
        u16 status;
        u16 stringId;
    } cases[] = {
        {0x6B, IDS_STATUS_TIMEOUT},           {0x68, IDS_STATUS_UNABLE_TO_EXEC},
        {0x8003, IDS_STATUS_UNANTICIPATED},   {0x8004, IDS_STATUS_ACCESS_DENIED},
        {1, IDS_STATUS_FILE_NOT_FOUND},       {7, IDS_STATUS_RECORD_NOT_FOUND},
        {0x65, IDS_STATUS_OUT_OF_MEMORY},     {0x6C, IDS_STATUS_NETWORK_FAILURE},
        {200, IDS_STATUS_STRING_TOO_LONG},    {204, IDS_STATUS_OUT_OF_MEMORY},
        {207, IDS_STATUS_RANGE_EXISTS},       {208, IDS_STATUS_RANGE_OVERLAPS},
        {0xFFFF, IDS_STATUS_UNKNOWN},         {209, IDS_STATUS_UNKNOWN},
        {8, IDS_STATUS_UNKNOWN},              {0, IDS_STATUS_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusTextId(c.status), c.stringId) << "status " << c.status;
}

// Pins the row count without the end pair, so adding or removing a row means changing the 30 here.
TEST(StatusText, TableEndsWithUnknownError) {
    const StatusTextEntry* entry = StatusTextTable;
    int rows = 0;
    while (entry->code != 0) ++entry, ++rows;
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(entry->stringId, 1160);
}
