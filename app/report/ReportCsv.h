// levels.csv of the designer's report: one row a level, the same bytes for the same document and seed.
#pragma once

#include "app/report/ReportRow.h"

#include <string>

namespace app {

// The header line and one line per row, each ending in "\n". Money with two decimals, seconds with one.
std::string LevelsCsv(const ReportRun& run);

} // namespace app
