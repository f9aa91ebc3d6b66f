// The engine log: every line goes to stderr and to the log file in the data directory, and to any capture
// (tests). The game's fixed log lines are written with Log::Info exactly as they stand.
//
// stderr and the file get "[time] LEVEL message"; a capture gets the bare messages, one per line, so tests
// search for the fixed lines verbatim. Safe to call from any thread, but not from a signal handler.
#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    template <class... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Warning(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
    }

    // Appends to `path` from now on (the previous file, if any, is closed). Empty closes it.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // With stderr switched off, lines are still written to the file, to captures and to the recent lines.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
    // The last `count` lines written (at most the last 200 are kept), oldest first, formatted as in the file,
    // each ending in a newline (for crash reports, which copy them before anything else can go wrong).
    static std::string RecentLines(std::size_t count);
    // Counts the lines written since the start: the recent lines are unchanged while it stands.
    static std::uint64_t LinesWritten();
};

// Collects every log line while it lives (tests). Captures nest: every live capture collects each line, so
// an outer capture also sees what was written while an inner one was active.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return _text; }
    bool Contains(std::string_view fragment) const { return _text.find(fragment) != std::string::npos; }
    void Clear() { _text.clear(); }

private:
    friend class Log;
    std::string _text;
    LogCapture* _previous = nullptr;
};

} // namespace engine
