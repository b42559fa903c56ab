// Status code to text id: server and transport statuses, then the pool and
// tunnel stores' statuses, then the end pair for every other code.
#include "ui/statustext.h"

#include "resource.h"

// Status codes become string ids by a linear search from the top, which StatusTextId runs and
// which stops at the first equal code or at the pair with code 0. That last pair is both the end
// mark and the default, so it must stay last, and no row before it may use code 0. New codes go
// above it.
const StatusTextEntry StatusTextTable[] = {
    {0x8001, IDS_STATUS_UNANTICIPATED},
    {0x8002, IDS_STATUS_UNANTICIPATED},
    {0x8003, IDS_STATUS_UNANTICIPATED},
    {0x8004, IDS_STATUS_ACCESS_DENIED},
    {1, IDS_STATUS_FILE_NOT_FOUND},
    {2, IDS_STATUS_ACCESS_DENIED},
    {3, IDS_STATUS_IO_ERROR},
    {4, IDS_STATUS_UNANTICIPATED},
    {5, IDS_STATUS_UNANTICIPATED},
    {6, IDS_STATUS_IO_ERROR},
    {7, IDS_STATUS_RECORD_NOT_FOUND},
    {101, IDS_STATUS_OUT_OF_MEMORY},
    {102, IDS_STATUS_UNANTICIPATED},
    {103, IDS_STATUS_UNANTICIPATED},
    {104, IDS_STATUS_UNABLE_TO_EXEC},
    {105, IDS_STATUS_UNANTICIPATED},
    {106, IDS_STATUS_UNABLE_TO_EXEC},
    {107, IDS_STATUS_TIMEOUT},
    {108, IDS_STATUS_NETWORK_FAILURE},
    {109, IDS_STATUS_UNANTICIPATED},
    {110, IDS_STATUS_IO_ERROR},
    {200, IDS_STATUS_STRING_TOO_LONG},
    {201, IDS_STATUS_UNANTICIPATED},
    {202, IDS_STATUS_UNANTICIPATED},
    {203, IDS_STATUS_UNANTICIPATED},
    {204, IDS_STATUS_OUT_OF_MEMORY},
    {205, IDS_STATUS_UNANTICIPATED},
    {206, IDS_STATUS_UNANTICIPATED},
    {207, IDS_STATUS_RANGE_EXISTS},
    {208, IDS_STATUS_RANGE_OVERLAPS},
    {0, IDS_STATUS_UNKNOWN},
};

u16 StatusTextId(u16 status) {
    // No length is checked; the end pair alone stops the walk. Status 208 stops at the thirtieth
    // row, 209 runs on to the end pair, and 0 ends there too.
    const StatusTextEntry* entry = StatusTextTable;
    while (entry->code != 0 && entry->code != status) ++entry;
    return entry->stringId;
}
