// A chart drawn as inline SVG.
#include "app/report/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace app {

namespace {

// Marks are kept in data coordinates and widen the chart's range as they are added; nothing
// becomes pixels until Render. Render rounds the y range out to whole ticks, leaves the x range as
// it is, and maps both through two small lambdas. It writes the grid and axes first, then the
// marks in the order they were added, so later ones cover earlier ones, and the legend last. These
// margins, in pixels, hold the tick labels, titles and legend around the plot.
constexpr double kLeft = 72, kRight = 16, kTop = 34, kBottom = 48;

// The form depends on the size: 12500 gives "12.5k", 250 gives "250" and 0.25 gives "0.25".
std::string Number(double value) {
    // Tick labels: no trailing zeros, thousands as "k" once they get long.
    if (std::fabs(value) >= 10000)
        return fmt::format("{:g}k", value / 1000);
    if (std::fabs(value - std::round(value)) < 1e-9)
        return fmt::format("{:.0f}", value);
    // Six significant digits hide rounding noise: 3 * 0.1 is slightly above 0.3 but prints as
    // "0.3".
    return fmt::format("{:g}", value);
}

} // namespace

// A single pass over the source, so the ampersand of an entity just written is not escaped again.
// Other bytes are copied as they are, which keeps multi-byte UTF-8 characters whole.
std::string EscapeXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // The numeric form works in HTML as well as XML; HTML 4 has no named entity for the
        // apostrophe.
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// For 0 to 87 in 5 steps, rough is 17.4 and power 10, so the step is 20 and the ticks run 0, 20,
// 40, 60, 80, 100.
std::vector<double> NiceTicks(double min, double max, int count) {
    // An equal or reversed pair would make rough zero or negative, which has no usable logarithm,
    // so the range becomes one unit wide.
    if (!(max > min))
        max = min + 1;
    const double rough = (max - min) / std::max(1, count);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // rough lies between power and ten times power, so factor 10 catches what 5 cannot: 0.7 has
    // power 0.1, and its step is 1.
    double step = power;
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    std::vector<double> ticks;
    // The small slack absorbs division error: 0.3 / 0.1 comes out just under 3, and a plain floor
    // would add a needless tick at 0.2.
    const double first = std::floor(min / step + 1e-9) * step;
    const double last = std::ceil(max / step - 1e-9) * step;
    // Ticks are computed from the index, not by adding up steps, so errors do not accumulate; the
    // slack keeps the last tick in.
    for (int i = 0; first + i * step <= last + step * 1e-9; ++i) {
        const double t = first + i * step;
        // A zero tick may come out as a tiny remainder or as negative zero, which would be
        // labelled "-0".
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    }
    return ticks;
}

SvgChart::SvgChart(std::string xTitle, std::string yTitle)
    : _xTitle(std::move(xTitle)), _yTitle(std::move(yTitle)) {}

void SvgChart::Include(double x, double y) {
    // The first point replaces the default range of 0 to 1, so data from 50 to 80 is not stretched
    // down to zero.
    if (!_hasRange) {
        _xMin = _xMax = x;
        _yMin = _yMax = y;
        _hasRange = true;
        return;
    }
    _xMin = std::min(_xMin, x);
    _xMax = std::max(_xMax, x);
    _yMin = std::min(_yMin, y);
    _yMax = std::max(_yMax, y);
}

// Include needs a full point, so the other coordinate is one already in range. Before anything has
// been added it is 0, and that 0 then stays in the y range.
void SvgChart::IncludeX(double x) {
    Include(x, _hasRange ? _yMin : 0);
}

void SvgChart::IncludeY(double y) {
    Include(_hasRange ? _xMin : 0, y);
}

void SvgChart::AddLine(std::vector<Point> points, std::string color, bool dashed) {
    // The range must be taken before the points are moved into the mark.
    for (const Point& p : points)
        Include(p.first, p.second);
    _marks.push_back({Mark::Kind::Line, std::move(points), std::move(color), dashed});
}

void SvgChart::AddBar(double x, double width, double y0, double y1, std::string color, std::string tooltip,
                      double opacity) {
    // Both edges count, not just the centre: a bar at 3 of width 0.8 needs 2.6 to 3.4.
    Include(x - width / 2, y0);
    Include(x + width / 2, y1);
    // The second pair holds a width, not a position, so these points must not be fed to Include.
    Mark mark{Mark::Kind::Bar, {{x, y0}, {width, y1}}, std::move(color)};
    mark.tooltip = std::move(tooltip);
    mark.opacity = opacity;
    _marks.push_back(std::move(mark));
}

void SvgChart::AddMarker(double x, double y, Marker marker, std::string color, std::string tooltip) {
    Include(x, y);
    Mark mark{Mark::Kind::Marker, {{x, y}}, std::move(color)};
    mark.marker = marker;
    mark.tooltip = std::move(tooltip);
    _marks.push_back(std::move(mark));
}

// Entries are independent of the marks: they leave the range alone and appear in the order of the
// calls.
void SvgChart::AddLegend(std::string name, std::string color, LegendKind kind) {
    _legend.push_back({std::move(name), std::move(color), kind});
}

// Changes nothing in the chart, so it can be called again after more marks are added. The size
// must exceed the margins, 88 pixels across and 82 down, to leave a plot.
std::string SvgChart::Render(int width, int height) const {
    const double plotW = width - kLeft - kRight;
    const double plotH = height - kTop - kBottom;
    const std::vector<double> yTicks = NiceTicks(_yMin, _yMax, 5);
    const double yLow = yTicks.front();
    const double yHigh = yTicks.back() > yLow ? yTicks.back() : yLow + 1;
    std::vector<double> xTicks = NiceTicks(_xMin, _xMax, 8);
    // A range of 1 to 4 gets ticks every 0.5; dropping the fractions leaves 1, 2, 3, 4.
    if (_wholeX) {
        std::vector<double> whole;
        for (double t : xTicks)
            if (std::fabs(t - std::round(t)) < 1e-9 && (whole.empty() || t != whole.back()))
                whole.push_back(t);
        xTicks = whole.empty() ? std::vector<double>{std::round(_xMin)} : whole;
    }
    // A single x value gets a range one unit wide, since sx divides by the difference.
    const double xLow = _xMin, xHigh = _xMax > _xMin ? _xMax : _xMin + 1;
    auto sx = [&](double x) { return kLeft + (x - xLow) / (xHigh - xLow) * plotW; };
    // SVG's y grows downwards, hence yHigh - y. At height 300 with ticks from 0 to 100, 25 lands
    // at 34 + 0.75 * 218 = 197.5.
    auto sy = [&](double y) { return kTop + (yHigh - y) / (yHigh - yLow) * plotH; };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {0} {1}\" width=\"{0}\" height=\"{1}\" "
        "role=\"img\" font-family=\"system-ui, sans-serif\" font-size=\"12\">\n",
        width, height);
    // Grid and tick labels.
    for (double t : yTicks)
        svg +=
            fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#e3e6ea\"/>"
                        "<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"end\" fill=\"#555\">{}</text>\n",
                        kLeft, sy(t), kLeft + plotW, sy(t), kLeft - 6, sy(t) + 4, Number(t));
    for (double t : xTicks) {
        // Ticks are rounded outwards but the x range is not: for 1 to 30 the first tick is 0,
        // which would fall left of the plot.
        if (t < xLow - 1e-9 || t > xHigh + 1e-9)
            continue;
        svg +=
            fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#888\"/>"
                        "<text x=\"{0:.1f}\" y=\"{3:.1f}\" text-anchor=\"middle\" fill=\"#555\">{4}</text>\n",
                        sx(t), kTop + plotH, kTop + plotH + 5, kTop + plotH + 18, Number(t));
    }
    // Axes (the x axis at zero when zero is in range).
    const double axisY = (yLow <= 0 && yHigh >= 0) ? sy(0) : kTop + plotH;
    // With negative values the horizontal line crosses the plot at zero, while the x tick labels
    // stay at the bottom edge.
    svg +=
        fmt::format("<line x1=\"{0:.1f}\" y1=\"{1:.1f}\" x2=\"{0:.1f}\" y2=\"{2:.1f}\" stroke=\"#333\"/>"
                    "<line x1=\"{0:.1f}\" y1=\"{3:.1f}\" x2=\"{4:.1f}\" y2=\"{3:.1f}\" stroke=\"#333\"/>\n",
                    kLeft, kTop, kTop + plotH, axisY, kLeft + plotW);
    // Axis titles.
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\" fill=\"#222\">{}</text>\n",
                       kLeft + plotW / 2, static_cast<double>(height) - 10, EscapeXml(_xTitle));
    // The text is moved first and then turned about its own anchor, so it stays centred on the
    // plot's height.
    svg += fmt::format("<text transform=\"translate(16 {:.1f}) rotate(-90)\" text-anchor=\"middle\" "
                       "fill=\"#222\">{}</text>\n",
                       kTop + plotH / 2, EscapeXml(_yTitle));

    for (const Mark& mark : _marks) {
        // Browsers show a shape's title child as its tooltip.
        const std::string title =
            mark.tooltip.empty() ? std::string() : "<title>" + EscapeXml(mark.tooltip) + "</title>";
        switch (mark.kind) {
        case Mark::Kind::Line: {
            std::string path;
            for (const Point& p : mark.points)
                path += fmt::format("{}{:.1f},{:.1f}", path.empty() ? "M" : " L", sx(p.first), sy(p.second));
            svg += fmt::format("<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"{}/>\n", path,
                               mark.color, mark.dashed ? " stroke-dasharray=\"6 4\"" : "");
            break;
        }
        case Mark::Kind::Bar: {
            const double x = mark.points[0].first, y0 = mark.points[0].second;
            const double w = mark.points[1].first, y1 = mark.points[1].second;
            const double left = sx(x - w / 2), right = sx(x + w / 2);
            // A rect needs its top edge and a positive height, whichever of y0 and y1 is larger.
            const double top = std::min(sy(y0), sy(y1)), bottom = std::max(sy(y0), sy(y1));
            // At least half a pixel each way, so a bar with y0 equal to y1 still shows.
            svg +=
                fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" "
                            "fill-opacity=\"{:.2f}\">{}</rect>\n",
                            left, top, std::max(0.5, right - left), std::max(0.5, bottom - top), mark.color,
                            mark.opacity, title);
            break;
        }
        case Mark::Kind::Marker: {
            // The shapes are placed around this point: the triangle runs from 6 pixels above it to
            // 3 below, the cross 6 each way.
            const double x = sx(mark.points[0].first), y = sy(mark.points[0].second);
            if (mark.marker == Marker::Circle)
                svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"{}\">{}</circle>\n", x,
                                   y, mark.color, title);
            else if (mark.marker == Marker::Triangle)
                svg += fmt::format("<path d=\"M{:.1f},{:.1f} l5,9 l-10,0 z\" fill=\"{}\">{}</path>\n", x,
                                   y - 6, mark.color, title);
            else
                svg +=
                    fmt::format("<path d=\"M{0:.1f},{1:.1f} l12,12 M{2:.1f},{1:.1f} l-12,12\" stroke=\"{3}\" "
                                "stroke-width=\"3\">{4}</path>\n",
                                x - 6, y - 6, x + 6, mark.color, title);
            break;
        }
        }
    }

    // The legend, in a row above the plot.
    double lx = kLeft;
    for (const LegendEntry& entry : _legend) {
        const double ly = 14;
        switch (entry.kind) {
        case LegendKind::Line:
        case LegendKind::DashedLine:
            svg += fmt::format("<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
                               "stroke-width=\"2\"{}/>",
                               lx, ly, lx + 18, ly, entry.color,
                               entry.kind == LegendKind::DashedLine ? " stroke-dasharray=\"6 4\"" : "");
            break;
        case LegendKind::Box:
            svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"14\" height=\"10\" fill=\"{}\"/>",
                               lx + 2, ly - 5, entry.color);
            break;
        case LegendKind::Marker:
            svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"4\" fill=\"{}\"/>", lx + 9, ly,
                               entry.color);
            break;
        }
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"#222\">{}</text>\n", lx + 24, ly + 4,
                           EscapeXml(entry.name));
        // Text is not measured: 7 pixels are allowed per byte, plus 24 for the symbol and 10 as a
        // gap. A name of 7 letters advances by 83.
        lx += 34 + 7.0 * static_cast<double>(entry.name.size());
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace app
