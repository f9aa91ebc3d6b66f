// `exact-change levels report FILE --out DIR`: plays a levels document headless from a fresh save and
// writes what a level designer wants to see of its economy: DIR/report.html (charts), DIR/levels.csv (a row
// a level) and DIR/summary.txt (also printed).
#pragma once

#include <string>
#include <vector>

namespace app {

// `args` are the words after "levels report". Exit codes: those of `levels validate` when a document has
// problems (1) or cannot be read (2); 2 for wrong words or an output folder that cannot be written; 1 when
// a level could not be finished (the report is still written); 0 otherwise.
int RunLevelsReportCommand(const std::vector<std::string>& args, const char* argv0);

} // namespace app
