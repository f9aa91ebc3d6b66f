// Plays a levels document through the real game, headless, from a fresh save, for the designer's report.
#pragma once

#include "app/report/ReportRow.h"
#include "game/level/AutoPlayChoices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct ReportPlayRequest {
    std::string name;         // how the page names the document
    std::string documentText; // the levels document, already validated
    int days = 1;
    std::optional<std::uint32_t> seed;
    AutoPlayChoices choices;
    // Remote configuration values besides the document (--set KEY=VALUE).
    std::vector<std::pair<std::string, std::string>> settings;
    std::string assetsDir;
};

// A level scene that has not finished its level after this much game time is reported as stuck.
constexpr double kReportStuckSeconds = 300;

// Runs the game with the automated player until the last asked day is over (or a level is stuck), in a
// child process and a temporary data folder that is removed afterwards. `onLevel` hears of every level as
// it ends. Nothing on success; otherwise why the game could not run (the rows played so far are kept).
std::optional<std::string> PlayForReport(const ReportPlayRequest& request, const char* argv0,
                                         const std::function<void(const ReportRow&)>& onLevel,
                                         ReportRun& run);

} // namespace app
