// The statistics section's lines from the server's counters: the counters
// put into the report's order, the up time, the authentication, accounting
// and proxy groups with their derived totals. Portable.
#pragma once
#include <vector>

#include "report/rtf_writer.h"
#include "server/statcounter.h"

// For each id of the report's order, the first remaining counter with that
// id moves to the next place; counters of other ids follow in their order.
std::vector<StatCounter> ReportStatOrder(const std::vector<StatCounter>& counters);

// Writes the section's lines for the counters (in the server's order).
// Stops at the first failed write.
void ReportStatisticsLines(ReportWriter* writer, const std::vector<StatCounter>& counters);
