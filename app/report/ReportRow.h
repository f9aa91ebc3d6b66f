// One played level as the designer's report shows it, and one document's whole run.
#pragma once

#include "platform/base/Decimal.h"

#include <string>
#include <vector>

struct AutoPlayLevelResult;

namespace app {

struct ReportRow {
    int day = 0;
    int level = 0;
    int cumulativeLevel = 0;
    std::string kind;
    engine::Decimal price;
    engine::Decimal paid;
    engine::Decimal change;
    // The sale's income as the level end credited it.
    engine::Decimal income;
    engine::Decimal tips;
    engine::Decimal balance;
    double seconds = 0;
    int pieces = 0;
    int mistakes = 0;
    // "sold", "turned away", "won" (fruit mini-game), "rush hour " and how it ended, or "stuck".
    std::string outcome;
    // The day's last level.
    bool lastOfDay = false;

    // Money the level scene moved, lobby included: sales (rush hours and VIPs too), chest cash, other
    // rewards (daily goals, events, thieves), and what was spent (store upgrades, ranks, rush-hour costs).
    engine::Decimal sales;
    engine::Decimal chest;
    engine::Decimal rewards;
    engine::Decimal spending;
    // Larger pieces broken to give the change; the drawer's value afterwards.
    int breaks = 0;
    engine::Decimal drawerValue;
};

ReportRow ReportRowOf(const AutoPlayLevelResult& result);

// A document played from a fresh save.
struct ReportRun {
    // How the document is named on the page (its file name).
    std::string name;
    int daysAsked = 0;
    std::vector<ReportRow> rows;

    // The last row, when the run stopped in a level it could not finish.
    const ReportRow* Stuck() const;
    int DaysPlayed() const;
};

} // namespace app
