// Progress of a long run on standard error: a bar redrawn in place on a terminal, a line per step
// otherwise (so logs of scripted runs stay readable).
#pragma once

#include <cstdio>
#include <string>

namespace app {

class ProgressBar {
public:
    // `total` steps; `label` names them ("day").
    ProgressBar(int total, std::string label, std::FILE* out = stderr);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // `done` steps are complete; `detail` follows the count ("74 levels, balance 1234.56"). On a terminal
    // the bar is redrawn; otherwise a line is written when `done` grows.
    void Show(int done, const std::string& detail);
    // Ends the bar's line (on a terminal).
    void Finish();

private:
    int _total;
    std::string _label;
    std::FILE* _out;
    bool _terminal;
    int _lastLine = 0;
    bool _drawn = false;
};

} // namespace app
