// report.html of the designer's report: one self-contained page (inline CSS and SVG, no scripts) with the
// run's charts; with a second run, both documents are drawn on the same charts.
#pragma once

#include "app/report/ReportRow.h"

#include <string>

namespace app {

struct ReportPageInfo {
    std::string command; // how the report was made, shown under the title
    std::string summary; // the summary text of the first run
    std::string compareSummary;
};

std::string ReportPageHtml(const ReportRun& run, const ReportRun* compare, const ReportPageInfo& info);

} // namespace app
