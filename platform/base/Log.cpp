// The engine log: stderr, the log file in the data directory, the captures of tests, and a ring of recent
// lines.
#include "platform/base/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <mutex>

namespace engine {

namespace {

// Crash reports copy these before they write anything, so a short history is enough.
constexpr std::size_t kRecentLineCapacity = 200;

// Everything the log holds. One game thread writes almost every line, but audio and other engine
// callbacks may log from their own threads, so every access goes through the mutex. Not safe to use
// from a signal handler: the crash reporter copies RecentLines while the program is still sound.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool stderrEnabled = true;
    std::deque<std::string> recent;
    std::uint64_t linesWritten = 0;
    LogCapture* innermostCapture = nullptr;
};

// Never destroyed: the store's last Save at exit may still log after other statics are gone.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "INFO";
}

// Local wall-clock time with milliseconds: "2024-05-01 09:30:12.345".
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return fmt::format("{}.{:03}", text, millis);
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line = fmt::format("[{}] {} {}", Timestamp(), LevelName(level), message);
    LogState& state = State();
    std::lock_guard lock(state.mutex);

    if (state.stderrEnabled) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (state.file) {
        std::fwrite(line.data(), 1, line.size(), state.file);
        std::fputc('\n', state.file);
        // Flushed line by line so a crash or a kill keeps everything logged before it.
        std::fflush(state.file);
    }
    // Every live capture collects, not only the innermost, so a fixture's capture still sees the lines
    // written while a test's own capture is active.
    for (LogCapture* capture = state.innermostCapture; capture; capture = capture->_previous) {
        capture->_text.append(message);
        capture->_text.push_back('\n');
    }
    state.recent.push_back(line);
    ++state.linesWritten;
    if (state.recent.size() > kRecentLineCapacity)
        state.recent.pop_front();
}

void Log::OpenFile(const std::string& path) {
    LogState& state = State();
    std::FILE* opened = nullptr;
    {
        std::lock_guard lock(state.mutex);
        if (state.file)
            std::fclose(state.file);
        state.file = nullptr;
        if (path.empty())
            return;
        opened = std::fopen(path.c_str(), "a");
        state.file = opened;
    }
    if (!opened)
        Warning("Could not open the log file {}; logging to stderr only.", path);
}

void Log::CloseFile() {
    OpenFile({});
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.stderrEnabled;
}

std::uint64_t Log::LinesWritten() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.linesWritten;
}

std::string Log::RecentLines(std::size_t count) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const std::size_t first = state.recent.size() > count ? state.recent.size() - count : 0;
    std::string text;
    for (std::size_t i = first; i < state.recent.size(); ++i) {
        text += state.recent[i];
        text += '\n';
    }
    return text;
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    _previous = state.innermostCapture;
    state.innermostCapture = this;
}

LogCapture::~LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Captures normally end in the reverse order of their start, but unlink correctly from anywhere.
    for (LogCapture** link = &state.innermostCapture; *link; link = &(*link)->_previous) {
        if (*link == this) {
            *link = _previous;
            break;
        }
    }
}

} // namespace engine
