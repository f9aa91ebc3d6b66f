// Progress of a long run on standard error.
#include "app/report/ProgressBar.h"

#include <algorithm>
#include <fmt/format.h>
#include <unistd.h>

namespace app {

ProgressBar::ProgressBar(int total, std::string label, std::FILE* out)
    : _total(std::max(1, total)), _label(std::move(label)), _out(out),
      _terminal(::isatty(::fileno(out)) == 1) {}

ProgressBar::~ProgressBar() {
    Finish();
}

void ProgressBar::Show(int done, const std::string& detail) {
    done = std::clamp(done, 0, _total);
    if (!_terminal) {
        if (done > _lastLine) {
            _lastLine = done;
            fmt::print(_out, "{} {}/{}: {}\n", _label, done, _total, detail);
            std::fflush(_out);
        }
        return;
    }
    constexpr int kWidth = 30;
    const int filled = done * kWidth / _total;
    // Clear to the end of the line: the detail may have become shorter.
    fmt::print(_out, "\r[{}{}] {} {}/{}  {}\x1b[K", std::string(filled, '#'),
               std::string(kWidth - filled, '-'), _label, done, _total, detail);
    std::fflush(_out);
    _drawn = true;
}

void ProgressBar::Finish() {
    if (_terminal && _drawn) {
        std::fputc('\n', _out);
        std::fflush(_out);
    }
    _drawn = false;
}

} // namespace app
