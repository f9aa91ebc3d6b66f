// report.html of the designer's report.
#include "app/report/ReportPage.h"

#include "app/report/SvgChart.h"
#include "game/level/LevelKind.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace app {

namespace {

using Marker = SvgChart::Marker;
using LegendKind = SvgChart::LegendKind;

// Builds the report's HTML page as one string from one or two played runs. ReportPageHtml puts the
// runs in a vector, and each chart function turns that vector into SVG text that Section wraps
// with a title and an explanation. The line charts share LevelLines and differ in the value they
// pick from a row and the marks they add. A run's place in the vector picks its colour here, so a
// third run would need a third colour.
constexpr const char* kRunColours[] = {"#1c64d1", "#e8590c"};
constexpr const char* kSales = "#2f9e44";
constexpr const char* kTips = "#f2a900";
constexpr const char* kChest = "#ae3ec9";
constexpr const char* kRewards = "#15aabf";
constexpr const char* kSpending = "#e03131";

// The charts work in doubles, so exact amounts are converted here for drawing and for the bars'
// tooltips; no result goes back into a decimal.
double Money(const engine::Decimal& amount) {
    return amount.ToDouble();
}

// The main run is at index 0 and the compared one, if given, at index 1; the charts rely on this
// for colours, dashes and bar offsets. The pointers are borrowed, so both runs must outlive the
// vector, and none of them is null.
std::vector<const ReportRun*> RunsOf(const ReportRun& run, const ReportRun* compare) {
    std::vector<const ReportRun*> runs{&run};
    if (compare)
        runs.push_back(compare);
    return runs;
}

// One line per run over the cumulative level, with the runs named in the legend.
SvgChart LevelLines(const std::vector<const ReportRun*>& runs, const std::string& yTitle,
                    double (*value)(const ReportRow&)) {
    SvgChart chart("cumulative level", yTitle);
    chart.SetWholeX(true);
    chart.IncludeY(0);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::vector<SvgChart::Point> points;
        for (const ReportRow& row : runs[i]->rows)
            points.emplace_back(row.cumulativeLevel, value(row));
        // A run without rows draws no line, yet it is still named in the legend below when two
        // runs are compared. The second run is the dashed one, so the two can be told apart
        // without colour.
        if (!points.empty())
            chart.AddLine(std::move(points), kRunColours[i], i == 1);
        // A single run needs no name in the legend, as the page title has it.
        if (runs.size() > 1)
            chart.AddLegend(runs[i]->name, kRunColours[i],
                            i == 1 ? LegendKind::DashedLine : LegendKind::Line);
    }
    return chart;
}

// Reads like "day 2 level 3 (card): price 4.50, 12.3 s, 7 pieces, 0 mistakes, sold". It does not
// name the run, so with two runs the marks' tooltips look alike.
std::string Tooltip(const ReportRow& row) {
    return fmt::format("day {} level {} ({}): price {}, {:.1f} s, {} pieces, {} mistakes, {}", row.day,
                       row.level, row.kind, row.price.ToString("0.00"), row.seconds, row.pieces, row.mistakes,
                       row.outcome);
}

// Does nothing for a run that was not stuck. The caller gives y in its own chart's unit (dollars
// or seconds), so that the cross lies on the end of that run's line.
void MarkStuck(SvgChart& chart, const ReportRun& run, double y) {
    if (const ReportRow* stuck = run.Stuck())
        chart.AddMarker(stuck->cumulativeLevel, y, Marker::Cross, kSpending, "stuck: " + Tooltip(*stuck));
}

// The stuck row is looked up here as well as in MarkStuck because its balance is needed for the
// height of the cross; without the test a run that finished would be read through a null pointer.
std::string BalanceChart(const std::vector<const ReportRun*>& runs) {
    SvgChart chart = LevelLines(runs, "balance ($)", [](const ReportRow& r) { return Money(r.balance); });
    for (const ReportRun* run : runs)
        if (const ReportRow* stuck = run->Stuck())
            MarkStuck(chart, *run, Money(stuck->balance));
    return chart.Render();
}

// The sums of one day of one run. Spending is kept as a positive amount and only turned downwards
// when it is drawn.
struct DayIncome {
    double sales = 0, tips = 0, chest = 0, rewards = 0, spending = 0;
};

// The map gives the days in ascending order. A day's entry starts from zeros when its first row is
// met, and a day without rows has no entry and so no bars.
std::map<int, DayIncome> IncomeByDay(const ReportRun& run) {
    std::map<int, DayIncome> days;
    for (const ReportRow& r : run.rows) {
        DayIncome& d = days[r.day];
        d.sales += Money(r.sales);
        d.tips += Money(r.tips);
        d.chest += Money(r.chest);
        d.rewards += Money(r.rewards);
        d.spending += Money(r.spending);
    }
    return days;
}

std::string IncomeChart(const std::vector<const ReportRun*>& runs) {
    SvgChart chart("day", "money per day ($)");
    chart.SetWholeX(true);
    chart.IncludeY(0);
    // Positions are in days. Two runs get bars 0.4 wide whose positions are 0.42 apart (-0.21 and
    // 0.21), which leaves a gap of 0.02 between them; a single run gets one bar 0.7 wide on the
    // day itself.
    const double width = runs.size() > 1 ? 0.4 : 0.7;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const double offset = runs.size() > 1 ? (i == 0 ? -0.21 : 0.21) : 0;
        // The compared run is the faded one, as the section's explanation on the page says.
        const double opacity = i == 0 ? 1.0 : 0.55;
        for (const auto& [day, d] : IncomeByDay(*runs[i])) {
            const double x = day + offset;
            // The height reached so far in this day's stack. Sales 30, tips 5, no chest cash and
            // rewards 10 give bars from 0 to 30, 30 to 35 and 35 to 45.
            double top = 0;
            // The order here is the stacking order from the bottom up, and `names` must follow it,
            // since both are read with the same index.
            const std::pair<double, const char*> parts[] = {
                {d.sales, kSales}, {d.tips, kTips}, {d.chest, kChest}, {d.rewards, kRewards}};
            const char* names[] = {"sales", "tips", "chest cash", "rewards"};
            for (std::size_t p = 0; p < 4; ++p) {
                // A part of zero or less gets no bar and leaves `top` alone, so the next part sits
                // directly on the last one drawn.
                if (parts[p].first <= 0)
                    continue;
                chart.AddBar(x, width, top, top + parts[p].first, parts[p].second,
                             fmt::format("{}day {}: {} {:.2f}", runs.size() > 1 ? runs[i]->name + ", " : "",
                                         day, names[p], parts[p].first),
                             opacity);
                top += parts[p].first;
            }
            // Spending hangs below zero on its own and does not shorten the stack above: 12 spent
            // is a bar from -12 to 0.
            if (d.spending > 0)
                chart.AddBar(x, width, -d.spending, 0, kSpending,
                             fmt::format("{}day {}: spent {:.2f}",
                                         runs.size() > 1 ? runs[i]->name + ", " : "", day, d.spending),
                             opacity);
        }
    }
    // Added once, after the loop, since both runs use the same colours for the parts.
    chart.AddLegend("sales", kSales, LegendKind::Box);
    chart.AddLegend("tips", kTips, LegendKind::Box);
    chart.AddLegend("chest cash", kChest, LegendKind::Box);
    chart.AddLegend("rewards", kRewards, LegendKind::Box);
    chart.AddLegend("spending (below 0)", kSpending, LegendKind::Box);
    return chart.Render();
}

// Uses the seconds of the stuck row both for the line and for the cross, so the cross marks the
// line's last point. Without a stuck run the legend has no entry for it.
std::string TimeChart(const std::vector<const ReportRun*>& runs) {
    SvgChart chart =
        LevelLines(runs, "game time per level (s)", [](const ReportRow& r) { return r.seconds; });
    for (const ReportRun* run : runs)
        if (const ReportRow* stuck = run->Stuck()) {
            MarkStuck(chart, *run, stuck->seconds);
            chart.AddLegend("stuck", kSpending, LegendKind::Marker);
        }
    return chart.Render();
}

// Mistakes are drawn as circles on the same axis as the pieces, which is why the axis title speaks
// only of a count. A level without mistakes gets no circle, so the bottom of the chart is not
// covered with marks.
std::string PiecesChart(const std::vector<const ReportRun*>& runs) {
    SvgChart chart = LevelLines(runs, "per level (count)",
                                [](const ReportRow& r) { return static_cast<double>(r.pieces); });
    for (const ReportRun* run : runs)
        for (const ReportRow& row : run->rows)
            if (row.mistakes > 0)
                chart.AddMarker(row.cumulativeLevel, row.mistakes, Marker::Circle, kSpending, Tooltip(row));
    chart.AddLegend("pieces handled", kRunColours[0], LegendKind::Line);
    chart.AddLegend("mistakes", kSpending, LegendKind::Marker);
    return chart.Render();
}

// The triangle sits at the level's own drawer value, on the run's line, and marks levels where at
// least one piece was broken. Its tooltip adds how many to the usual text, with "1 piece" or "2
// pieces".
std::string DrawerChart(const std::vector<const ReportRun*>& runs) {
    SvgChart chart = LevelLines(runs, "drawer value after the level ($)",
                                [](const ReportRow& r) { return Money(r.drawerValue); });
    for (const ReportRun* run : runs)
        for (const ReportRow& row : run->rows)
            if (row.breaks > 0)
                chart.AddMarker(row.cumulativeLevel, Money(row.drawerValue), Marker::Triangle, kTips,
                                fmt::format("{}: change only by breaking {} piece{}", Tooltip(row),
                                            row.breaks, row.breaks == 1 ? "" : "s"));
    chart.AddLegend("drawer value", kRunColours[0], LegendKind::Line);
    chart.AddLegend("change only by breaking money", kTips, LegendKind::Marker);
    return chart.Render();
}

// Rows: the kind words; columns: days; each cell the number of levels of that day with the word.
std::string KindsGrid(const ReportRun& run) {
    // Only words that some level of this run has get a row, in the order of LevelKindWords.
    std::vector<std::string> words;
    for (std::string_view word : LevelKindWords())
        for (const ReportRow& row : run.rows)
            if (LevelKindHas(row.kind, word)) {
                words.emplace_back(word);
                // One matching level is enough; without the break the word would get a row for
                // each of its levels.
                break;
            }
    // A run without rows has played 0 days; counting at least one keeps the division below defined
    // and leaves an empty grid with one column.
    const int days = std::max(1, run.DaysPlayed());
    // The columns share 640 units but stay between 12 and 40 wide: 7 days would give 91 and get
    // 40, 30 days get 21.3, and 100 days would give 6.4 and get 12, so that long runs make the
    // picture wider.
    const double left = 120, top = 28, cell = std::clamp(640.0 / days, 12.0, 40.0);
    // Each word takes 22 units of height. The 28 above hold the day numbers and the 30 below the
    // word "day"; three words give 28 + 66 + 30 = 124.
    const double width = left + cell * days + 10, height = top + 22 * static_cast<double>(words.size()) + 30;
    // Width and height are each used twice by index, so the view box and the drawn size cannot
    // drift apart.
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0:.0f} {1:.0f}\" width=\"{0:.0f}\" "
        "height=\"{1:.0f}\" role=\"img\" font-family=\"system-ui, sans-serif\" font-size=\"12\">\n",
        width, height);
    // Up to 20 days each column is numbered; beyond that only day 1 and the multiples of 5, as the
    // numbers would run into each other in narrow columns.
    for (int day = 1; day <= days; ++day)
        if (days <= 20 || day % 5 == 0 || day == 1)
            svg +=
                fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" fill=\"#555\">{}</text>",
                            left + cell * (day - 0.5), top - 8, day);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" fill=\"#222\">day</text>\n",
                       left + cell * days / 2, height - 6);
    for (std::size_t w = 0; w < words.size(); ++w) {
        const double y = top + 22 * static_cast<double>(w);
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#222\">{}</text>",
                           left - 8, y + 15, EscapeXml(words[w]));
        // Levels per day for this word alone. A level with several words is counted again in each
        // of their rows.
        std::map<int, int> counts;
        for (const ReportRow& row : run.rows)
            if (LevelKindHas(row.kind, words[w]))
                ++counts[row.day];
        for (int day = 1; day <= days; ++day) {
            // Asking with count() first keeps the lookup from adding empty entries for days
            // without such a level.
            const int count = counts.count(day) ? counts[day] : 0;
            const double x = left + cell * (day - 1);
            // The cell is drawn 20 high in a row of 22 and 2 narrower than its column, which
            // leaves the gaps. The blue grows stronger with the count: 1 level gives 0.40, 2 give
            // 0.55, and from 5 on it is full. A day without such a level is plain grey.
            svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"20\" fill=\"{}\" "
                               "fill-opacity=\"{:.2f}\"><title>day {}: {} {} level{}</title></rect>",
                               x + 1, y, cell - 2, count ? kRunColours[0] : "#e9ecef",
                               count ? std::min(1.0, 0.25 + 0.15 * count) : 1.0, day, count,
                               EscapeXml(words[w]), count == 1 ? "" : "s");
            // The number is written only where it fits. Cells are at least 16 wide up to 40 days
            // (640 / 40); in longer runs the count is still in the cell's tooltip.
            if (count && cell >= 16)
                svg += fmt::format(
                    "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" fill=\"#fff\">{}</text>",
                    x + cell / 2, y + 14, count);
        }
        svg += "\n";
    }
    return svg + "</svg>\n";
}

// Gives one paragraph per run, stuck or not, so the section is not empty when all went well.
std::string StuckSection(const std::vector<const ReportRun*>& runs) {
    std::string html;
    for (const ReportRun* run : runs) {
        if (const ReportRow* stuck = run->Stuck())
            html += fmt::format(
                "<p class=\"stuck\">{}: <b>stuck in day {} level {}</b> ({}), unfinished after "
                "{:.0f} s of game time; the run stopped there.</p>\n",
                EscapeXml(run->name), stuck->day, stuck->level, EscapeXml(stuck->kind), stuck->seconds);
        else
            html += fmt::format("<p class=\"fine\">{}: every level finished.</p>\n", EscapeXml(run->name));
    }
    return html;
}

// Title and explanation are plain text and are escaped here, so callers must not escape them
// first. The body is ready markup and goes in unchanged; its maker has to escape the text in it.
std::string Section(const std::string& title, const std::string& explanation, const std::string& body) {
    return fmt::format("<section><h2>{}</h2><p class=\"why\">{}</p>\n{}</section>\n", EscapeXml(title),
                       EscapeXml(explanation), body);
}

} // namespace

// `compare` may be null. Then the page shows one run, and `info.compareSummary` is not read. The
// title, the command and the summaries are escaped here because they go into the markup without
// passing through Section.
std::string ReportPageHtml(const ReportRun& run, const ReportRun* compare, const ReportPageInfo& info) {
    const std::vector<const ReportRun*> runs = RunsOf(run, compare);
    std::string title = "Level report: " + run.name;
    if (compare)
        title += " compared with " + compare->name;
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
                       EscapeXml(title) + "</title>\n";
    html +=
        "<style>\n"
        "body{font-family:system-ui,sans-serif;margin:24px auto;padding:0 16px;max-width:1640px;color:#222;"
        "background:#f7f8fa}\n"
        "h1{font-size:24px;margin:0 0 4px}h2{font-size:17px;margin:0 0 2px}\n"
        ".command{font-family:monospace;color:#555;margin:0 0 16px}\n"
        ".grid{display:grid;grid-template-columns:repeat(auto-fit,minmax(780px,1fr));gap:16px}\n"
        "section{background:#fff;border:1px solid #dde1e6;border-radius:8px;padding:12px 14px}\n"
        ".why{color:#555;margin:0 0 8px;font-size:13px}svg{max-width:100%;height:auto}\n"
        "pre{background:#fff;border:1px solid #dde1e6;border-radius:8px;padding:12px;margin:0}\n"
        ".summaries{display:flex;gap:16px;flex-wrap:wrap;margin-bottom:16px}\n"
        ".stuck{color:#c92a2a}.fine{color:#2b8a3e}\n"
        "</style></head><body>\n";
    html += "<h1>" + EscapeXml(title) + "</h1>\n";
    html += "<p class=\"command\">" + EscapeXml(info.command) + "</p>\n";
    // The summaries are text of several lines; the pre element keeps their line breaks.
    html += "<div class=\"summaries\"><pre>" + EscapeXml(info.summary) + "</pre>";
    if (compare)
        html += "<pre>" + EscapeXml(info.compareSummary) + "</pre>";
    html += "</div>\n<div class=\"grid\">\n";
    html += Section("Balance", "The balance after each level, lobby purchases and tips included.",
                    BalanceChart(runs));
    // The compared run's name goes in unescaped, since Section escapes the whole explanation;
    // escaping it here too would show the entities on the page.
    html += Section("Income per day",
                    compare ? "Sales, tips, chest cash and rewards stacked above zero, spending below; the "
                              "faded bar on the right of each day is " +
                                  compare->name + "."
                            : "Sales, tips, chest cash and rewards stacked above zero; spending (store "
                              "upgrades, career ranks, rush-hour costs) below.",
                    IncomeChart(runs));
    html += Section("Game time per level",
                    "Game seconds from the start tap to the sale's end, as the "
                    "automated player plays at a person's pace.",
                    TimeChart(runs));
    html += Section("Pieces and mistakes",
                    "Pieces of money moved (cash put away, change handed over, pieces "
                    "broken) and refused moves per level.",
                    PiecesChart(runs));
    // A grid holds one run only, so a comparison stacks two of them, each under its run's name.
    // With a single run the heading is left out.
    std::string kinds;
    for (const ReportRun* r : runs)
        kinds += (compare ? "<h3>" + EscapeXml(r->name) + "</h3>\n" : std::string()) + KindsGrid(*r);
    html += Section("Level kinds per day",
                    "How many levels of each kind a day holds (a level can be of several: "
                    "a card sale with a scan counts in both rows).",
                    kinds);
    html += Section("Drawer",
                    "The drawer's value after each level; the marks show levels where the change could "
                    "only be given by breaking a larger piece.",
                    DrawerChart(runs));
    html += Section("Stuck levels", "A level the automated player could not finish within the time bound.",
                    StuckSection(runs));
    // Closes the grid that was opened after the summaries; new sections belong before this.
    html += "</div>\n</body></html>\n";
    return html;
}

} // namespace app
