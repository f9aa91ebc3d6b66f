// summary.txt of the designer's report: the headline figures of a run, a line each.
#pragma once

#include "app/report/ReportRow.h"

#include <string>

namespace app {

// "levels: 174 over 30 days", "final balance: 534.12", ... each line ending in "\n".
std::string ReportSummaryText(const ReportRun& run);

} // namespace app
