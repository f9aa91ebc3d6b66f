// One played level as the designer's report shows it.
#include "app/report/ReportRow.h"

#include "game/level/AutoPlayer.h"
#include "game/level/RevenueIncreaseReason.h"

namespace app {

namespace {

// Turns the game's result for a level into the report's row and answers two questions about a
// whole run from its last row. Credits are looked up by reason and summed into sales, chest cash
// and rewards, from which the spending is then worked out.
engine::Decimal Credited(const AutoPlayLevelResult& result, RevenueIncreaseReason reason) {
    return result.credited[static_cast<std::size_t>(reason)];
}

} // namespace

ReportRow ReportRowOf(const AutoPlayLevelResult& r) {
    ReportRow row;
    row.day = r.day;
    row.level = r.level;
    row.cumulativeLevel = r.cumulativeLevel;
    row.kind = r.kind;
    row.price = r.price;
    row.paid = r.card ? engine::Decimal::Zero() : r.paid;
    row.change = r.changeGiven;
    row.income = r.income;
    row.tips = r.tips.value_or(engine::Decimal::Zero());
    row.balance = r.balance;
    row.seconds = r.seconds;
    row.pieces = r.pieces;
    row.mistakes = r.mistakes;
    // The first match wins. Stuck comes first, and ReportRun::Stuck looks for exactly this word.
    row.outcome = r.stuck           ? "stuck"
                  : r.turnedAway    ? "turned away"
                  : r.fruitRestarts ? "won"
                  : r.rushHour      ? "rush hour " + r.rushHour->outcome
                                    : "sold";
    row.lastOfDay = r.lastOfDay;
    using R = RevenueIncreaseReason;
    // A balance of 100 before, sales 20, tips 3, chest 5 and 98 now mean 30 spent; a credit left
    // out of these sums would lower that.
    row.sales = Credited(r, R::sales) + Credited(r, R::vip) + Credited(r, R::rush_hour);
    row.chest = Credited(r, R::chest);
    row.rewards = Credited(r, R::event_reward) + Credited(r, R::daily_objective) + Credited(r, R::theft);
    // Whatever left the balance: what came in less what is there now.
    row.spending = r.balanceBefore + row.sales + Credited(r, R::tips) + row.chest + row.rewards - r.balance;
    row.breaks = r.breaks;
    row.drawerValue = r.drawerValue;
    return row;
}

// Points into `rows`, so it holds only while they are unchanged.
const ReportRow* ReportRun::Stuck() const {
    return !rows.empty() && rows.back().outcome == "stuck" ? &rows.back() : nullptr;
}

int ReportRun::DaysPlayed() const {
    return rows.empty() ? 0 : rows.back().day;
}

} // namespace app
