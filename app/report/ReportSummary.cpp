// summary.txt of the designer's report.
#include "app/report/ReportSummary.h"

#include "game/level/LevelKind.h"

#include <fmt/format.h>
#include <map>

namespace app {

// Writes the plain text summary of a run in one pass over its rows, then a few lines from the
// totals. Money is added up as exact decimals and rounded only when printed. The final balance,
// the days played and the stuck level come from the last row instead of a sum. A run without rows
// still gives a complete text with zeros and "none".
std::string ReportSummaryText(const ReportRun& run) {
    engine::Decimal sales, tips, chest, rewards, spending;
    double seconds = 0;
    int pieces = 0, mistakes = 0, breaks = 0, breakLevels = 0;
    std::map<std::string, int> kinds;
    for (const ReportRow& r : run.rows) {
        sales += r.sales;
        tips += r.tips;
        chest += r.chest;
        rewards += r.rewards;
        spending += r.spending;
        seconds += r.seconds;
        pieces += r.pieces;
        mistakes += r.mistakes;
        breaks += r.breaks;
        // Counts the levels, while `breaks` counts the pieces: levels with 2, 0 and 1 breaks give
        // 2 levels and 3 pieces.
        breakLevels += r.breaks > 0 ? 1 : 0;
        for (std::string_view word : LevelKindWords())
            if (LevelKindHas(r.kind, word))
                ++kinds[std::string(word)];
    }
    // An empty run has no last row to read.
    const engine::Decimal balance = run.rows.empty() ? engine::Decimal::Zero() : run.rows.back().balance;
    const std::size_t levels = run.rows.size();
    std::string text = fmt::format("document: {}\n", run.name);
    text += fmt::format("levels: {} over {} of {} days\n", levels, run.DaysPlayed(), run.daysAsked);
    text += fmt::format("final balance: {}\n", balance.ToString("0.00"));
    text += fmt::format("income: sales {}, tips {}, chest cash {}, rewards {}; spent {}\n",
                        sales.ToString("0.00"), tips.ToString("0.00"), chest.ToString("0.00"),
                        rewards.ToString("0.00"), spending.ToString("0.00"));
    // The average is 0.0 without levels, which avoids dividing by zero.
    text += fmt::format("game time: {:.0f} s, {:.1f} s a level\n", seconds,
                        levels ? seconds / static_cast<double>(levels) : 0.0);
    text += fmt::format("pieces handled: {}, mistakes: {}\n", pieces, mistakes);
    text += fmt::format("change only by breaking money: {} levels ({} pieces broken)\n", breakLevels, breaks);
    std::string kindList;
    // Goes through the words and not the map, so the kinds come in the order of LevelKindWords and
    // not by alphabet; words without a level are left out.
    for (std::string_view word : LevelKindWords())
        if (const auto found = kinds.find(std::string(word)); found != kinds.end())
            kindList += fmt::format("{}{} {}", kindList.empty() ? "" : ", ", word, found->second);
    text += fmt::format("levels by kind (a level can count in several): {}\n",
                        kindList.empty() ? "none" : kindList);
    if (const ReportRow* stuck = run.Stuck())
        text += fmt::format("stuck: day {} level {} ({}), unfinished after {:.0f} s of game time\n",
                            stuck->day, stuck->level, stuck->kind, stuck->seconds);
    else
        text += "stuck: none\n";
    return text;
}

} // namespace app
