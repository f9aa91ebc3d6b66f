// levels.csv of the designer's report.
#include "app/report/ReportCsv.h"

#include <fmt/format.h>

namespace app {

namespace {

// Quoted only when it must be (a comma, a quote or a line break in it).
std::string Field(const std::string& text) {
    // Text with none of these goes out as it is, the empty string included.
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside quoted text is doubled, as CSV readers expect: a "b" becomes "a ""b""".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Money(const engine::Decimal& amount) {
    return amount.ToString("0.00");
}

} // namespace

std::string LevelsCsv(const ReportRun& run) {
    // These 19 names, the 19 placeholders and the 19 arguments below are matched by position
    // alone, so a column is added or moved in all three. Only kind and outcome are free text and
    // go through Field; the rest are numbers and need no quoting.
    std::string csv = "day,level,cumulative_level,kind,price,paid,change,income,tips,balance_after,"
                      "game_seconds,pieces,mistakes,outcome,broken_pieces,drawer_after,chest,rewards,"
                      "spending\n";
    for (const ReportRow& r : run.rows)
        csv += fmt::format("{},{},{},{},{},{},{},{},{},{},{:.1f},{},{},{},{},{},{},{},{}\n", r.day, r.level,
                           r.cumulativeLevel, Field(r.kind), Money(r.price), Money(r.paid), Money(r.change),
                           Money(r.income), Money(r.tips), Money(r.balance), r.seconds, r.pieces, r.mistakes,
                           Field(r.outcome), r.breaks, Money(r.drawerValue), Money(r.chest), Money(r.rewards),
                           Money(r.spending));
    return csv;
}

} // namespace app
