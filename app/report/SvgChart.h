// A chart drawn as inline SVG: axes with round ticks, grid lines, axis titles with units, a legend, and
// lines, bars and markers in data coordinates. Used by the designer's report page (no scripts involved).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace app {

class SvgChart {
public:
    using Point = std::pair<double, double>;
    enum class Marker { Circle, Cross, Triangle };

    SvgChart(std::string xTitle, std::string yTitle);

    // Ranges grow to hold every mark; these make sure a value is inside (zero, usually).
    void IncludeX(double x);
    void IncludeY(double y);
    // The x axis counts whole things (levels, days): ticks only on whole numbers.
    void SetWholeX(bool whole) { _wholeX = whole; }

    void AddLine(std::vector<Point> points, std::string color, bool dashed = false);
    // A bar from y0 to y1 centred on x, `width` in x units.
    void AddBar(double x, double width, double y0, double y1, std::string color, std::string tooltip = {},
                double opacity = 1.0);
    void AddMarker(double x, double y, Marker marker, std::string color, std::string tooltip = {});
    enum class LegendKind { Line, DashedLine, Box, Marker };
    void AddLegend(std::string name, std::string color, LegendKind kind);

    // The <svg> element, `width` × `height` pixels (it scales with the page).
    std::string Render(int width = 760, int height = 300) const;

private:
    struct Mark {
        enum class Kind { Line, Bar, Marker } kind;
        std::vector<Point> points; // a line's points; a bar's (x, y0) and (width, y1); a marker's point
        std::string color;
        bool dashed = false;
        Marker marker = Marker::Circle;
        std::string tooltip;
        double opacity = 1.0;
    };
    struct LegendEntry {
        std::string name;
        std::string color;
        LegendKind kind;
    };

    std::string _xTitle;
    std::string _yTitle;
    bool _wholeX = false;
    bool _hasRange = false;
    double _xMin = 0, _xMax = 1, _yMin = 0, _yMax = 1;
    std::vector<Mark> _marks;
    std::vector<LegendEntry> _legend;

    void Include(double x, double y);
};

// Text safe inside SVG/HTML elements and attributes.
std::string EscapeXml(const std::string& text);

// Round tick values from at or below `min` to at or above `max`, about `count` steps of 1, 2 or 5 times a
// power of ten.
std::vector<double> NiceTicks(double min, double max, int count);

} // namespace app
