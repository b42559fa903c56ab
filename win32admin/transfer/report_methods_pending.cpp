// Placeholder until the user-class table is on main.
#include "transfer/report_sections.h"
std::vector<std::string> ReportStoredMethodNames() { return {}; }
