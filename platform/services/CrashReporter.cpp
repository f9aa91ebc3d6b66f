// CrashReporter: fatal-signal handlers that write a prepared report with async-signal-safe calls only.
//
// [SECTION] Prepared state (written outside the handler)
// [SECTION] The handler
// [SECTION] Set-up, the last run's report
#include "platform/services/CrashReporter.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define EC_HAS_BACKTRACE 1
#else
#define EC_HAS_BACKTRACE 0
#endif

#include "BuildInfo.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/services/ServiceHook.h"

namespace engine {

namespace fs = std::filesystem;

// [SECTION] Prepared state (written outside the handler)

namespace {

// The position of a signal here is also the position of its saved action in `g_previous`.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr std::size_t kSignalCount = std::size(kFatalSignals);
constexpr std::size_t kRecentLogLines = 30;
constexpr std::size_t kKeptReports = 10;
// The marker file holds the name of the last report announced. Its leading dot keeps it out of the
// report listing, which wants names that start with "crash-".
constexpr const char* kAnnouncedMarker = ".crash-announced";

// A fixed array, because the handler cannot allocate memory or safely read a std::string that may
// be half changed.
char g_directory[4096] = {};
// Two buffers: the handler reads the one `g_logIndex` names while the other is being refilled.
char g_log[2][16384] = {};
// The log text is not terminated, so the handler relies on these lengths.
std::size_t g_logLength[2] = {};
volatile std::sig_atomic_t g_logIndex = 0;
// An empty text here or in `g_runDetails` means that the report leaves that line out.
char g_exceptionMessage[1024] = {};
char g_runDetails[2048] = {};
// Set by the first fatal signal and not cleared again, as the program is about to end.
volatile std::sig_atomic_t g_inHandler = 0;

bool g_initialized = false;
bool g_enabled = false;
bool g_includeExceptionMessage = true;
// The actions that were in place before ours, filled when the reporter is switched on and put back
// when it is switched off.
struct sigaction g_previous[kSignalCount] = {};
std::terminate_handler g_previousTerminate = nullptr;
// Room for the handler when the fault was running out of stack.
alignas(16) char g_alternateStack[64 * 1024];

ServiceHook& FrameEnd() {
    static ServiceHook hook(ServiceHook::When::FrameEnd);
    return hook;
}

void CopyBounded(char* target, std::size_t capacity, std::string_view text) {
    // One byte is kept for the terminator, so longer text is cut to capacity - 1 bytes.
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// Runs when an exception goes unhandled. It stores the message first and then aborts, so that,
// with the signal handlers installed, SIGABRT leads to OnFatalSignal and the report includes the
// message.
[[noreturn]] void OnTerminate() {
    if (g_includeExceptionMessage)
        if (std::exception_ptr current = std::current_exception()) {
            // An exception_ptr does not give access to its object; throwing it again and catching
            // it is the way to reach what().
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                CopyBounded(g_exceptionMessage, sizeof g_exceptionMessage, e.what());
            } catch (...) {
                CopyBounded(g_exceptionMessage, sizeof g_exceptionMessage, "an exception of unknown type");
            }
        }
    // The end of this frame will not come, so the lines logged since the last one are copied now.
    CrashReporter::UpdateRecentLog();
    std::abort();
}

// [SECTION] The handler

std::size_t Length(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

void Put(int fd, const char* text, std::size_t length) {
    // write() may take only part of the text, so the loop goes on from where it stopped. An error
    // or a count of zero ends it, since a dying program has no better way out.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void Put(int fd, const char* text) {
    Put(fd, text, Length(text));
}

// Decimal digits of `value` into `out` (at least 21 bytes), returning the end.
char* AppendNumber(char* out, long long value) {
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose positive value does not
    // fit the signed type.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    // The digits come out lowest first and are copied back in reverse: -45 is stored as '5', '4'
    // and written as "-45". The do-while gives zero its one digit.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative)
        *out++ = '-';
    while (count > 0)
        *out++ = digits[--count];
    *out = '\0';
    return out;
}

void PutNumber(int fd, long long value) {
    char text[24];
    Put(fd, text, static_cast<std::size_t>(AppendNumber(text, value) - text));
}

const char* SignalName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV (segmentation fault)";
    case SIGABRT:
        return "SIGABRT (abort)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    default:
        return "a fatal signal";
    }
}

void WriteReport(int fd, int signal, long long now) {
    Put(fd, "Exact Change crash report\n");
    Put(fd, "Signal: ");
    Put(fd, SignalName(signal));
    Put(fd, " ");
    PutNumber(fd, signal);
    Put(fd, "\nVersion: ");
    Put(fd, build::kVersion);
    Put(fd, "\nTime: ");
    PutNumber(fd, now);
    Put(fd, " (Unix seconds)\n");
    if (g_runDetails[0] != '\0') {
        Put(fd, g_runDetails);
        Put(fd, "\n");
    }
    if (g_exceptionMessage[0] != '\0') {
        Put(fd, "Unhandled exception: ");
        Put(fd, g_exceptionMessage);
        Put(fd, "\n");
    }
#if EC_HAS_BACKTRACE
    Put(fd, "\nBacktrace:\n");
    // The frame list lives on the stack, and backtrace_symbols_fd writes straight to the file,
    // where backtrace_symbols would allocate memory.
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
#else
    Put(fd, "\nBacktrace: not available on this platform\n");
#endif
    Put(fd, "\nRecent log lines:\n");
    // The index is read once, so that the text and its length come from the same buffer.
    const int index = g_logIndex;
    Put(fd, g_log[index], g_logLength[index]);
}

// Builds the path by hand, writes the report and then raises the signal again with its default
// action. When the file cannot be opened the report is skipped, but the program still ends by the
// signal.
void OnFatalSignal(int signal) {
    // A fault while writing the report must not write another one.
    if (g_inHandler == 0) {
        // Set before any other work, so a fault in the lines below goes straight to the default
        // action.
        g_inHandler = 1;
        const long long now = static_cast<long long>(::time(nullptr));
        // The 48 spare bytes cover "/crash-" (7), a number of up to 20 characters, ".txt" (4) and
        // the terminator.
        char path[sizeof g_directory + 48];
        char* end = path;
        for (const char* c = g_directory; *c != '\0'; ++c)
            *end++ = *c;
        for (const char* c = "/crash-"; *c != '\0'; ++c)
            *end++ = *c;
        end = AppendNumber(end, now);
        for (const char* c = ".txt"; *c != '\0'; ++c)
            *end++ = *c;
        *end = '\0';
        // The name has a resolution of one second; a second report within the same second would
        // replace the first.
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            WriteReport(fd, signal, now);
            ::close(fd);
            Put(STDERR_FILENO, "exact-change: crashed; report written to ");
            Put(STDERR_FILENO, path);
            Put(STDERR_FILENO, "\n");
        }
    }
    // The handler was reset on entry (SA_RESETHAND): the signal now ends the program as it would have.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// [SECTION] Set-up, the last run's report

long long ReportNumber(const std::string& name) {
    // crash-<digits>.txt
    long long number = 0;
    // Starts after "crash-" and stops before ".txt": in "crash-1700.txt", 14 characters long, it
    // reads positions 6 to 9. A character that is not a digit gives -1, and the caller passes over
    // that file.
    for (std::size_t i = 6; i + 4 < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::vector<fs::path> ReportsNewestFirst(const std::string& directory) {
    std::vector<std::pair<long long, fs::path>> found;
    // With the error code, a folder that is missing or unreadable gives an empty list instead of
    // an exception.
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "crash-" and ".txt" take 10 characters, so a longer name has at least one character
        // between them.
        if (name.size() > 10 && name.starts_with("crash-") && name.ends_with(".txt") &&
            ReportNumber(name) >= 0)
            found.emplace_back(ReportNumber(name), it->path());
    }
    // Compares the numbers first, so 1000 counts as newer than 999, which sorting by name would
    // get wrong.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<fs::path> paths;
    for (auto& [number, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

void AnnounceLastReport(const std::string& directory) {
    std::vector<fs::path> reports = ReportsNewestFirst(directory);
    if (reports.empty())
        return;
    const std::string marker = (fs::path(directory) / kAnnouncedMarker).string();
    const std::string newest = reports.front().filename().string();
    // A missing marker reads as empty text, which equals no report's name, so the first report
    // found is announced. Writing the name afterwards keeps the next run from announcing it again.
    if (ReadTextFile(marker).value_or("") != newest) {
        Log::Warning("Found a crash report from the last run: {}", reports.front().string());
        WriteTextFileAtomically(marker, newest);
    }
    // Old reports are of no more use than the newest few.
    std::error_code ec;
    // The list is newest first, so everything from the eleventh on is the oldest. A file that
    // cannot be removed is simply left.
    for (std::size_t i = kKeptReports; i < reports.size(); ++i)
        fs::remove(reports[i], ec);
}

} // namespace

void CrashReporter::Initialize(const std::string& directory) {
    std::error_code ec;
    const std::string absolute = fs::absolute(directory, ec).string();
    // The absolute path keeps reports in the same folder if the program later changes its working
    // directory. When it cannot be worked out, the path is used as given.
    CopyBounded(g_directory, sizeof g_directory, ec ? directory : absolute);
    if (g_initialized)
        return;
    g_initialized = true;
#if EC_HAS_BACKTRACE
    // The first backtrace() loads its unwinder, which is not safe inside a handler: do it now.
    void* frames[2];
    ::backtrace(frames, 2);
#endif
    // Gives a crash before the end of the first frame some log lines to report.
    UpdateRecentLog();
    AnnounceLastReport(directory);
}

void CrashReporter::SetRunDetails(std::string_view details) {
    CopyBounded(g_runDetails, sizeof g_runDetails, details);
}

void CrashReporter::SetEnabled(bool enabled) {
    // Switching on twice must do nothing: a second pass would save our own handler in
    // `g_previous`, and switching off would then put it back.
    if (enabled == g_enabled)
        return;
    if (enabled && !g_initialized) {
        Log::Warning("The crash reporter was switched on before it was initialised; it stays off");
        return;
    }
    g_enabled = enabled;
    if (enabled) {
        // After a stack overflow the normal stack has no room for a handler, so SA_ONSTACK below
        // makes it run on this one.
        stack_t stack = {};
        stack.ss_sp = g_alternateStack;
        stack.ss_size = sizeof g_alternateStack;
#ifndef __EMSCRIPTEN__
        // A browser raises no fatal signals (a trap ends the page's program), so there is no stack to swap.
        ::sigaltstack(&stack, nullptr);
#endif
        struct sigaction action = {};
        action.sa_handler = OnFatalSignal;
        action.sa_flags = SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignalCount; ++i)
            ::sigaction(kFatalSignals[i], &action, &g_previous[i]);
        FrameEnd().Ensure([] { UpdateRecentLog(); });
    } else {
        for (std::size_t i = 0; i < kSignalCount; ++i)
            ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
        FrameEnd().Remove();
    }
}

bool CrashReporter::IsEnabled() {
    return g_enabled;
}

void CrashReporter::HandleUnhandledExceptions(bool reportUnhandled, bool includeMessage) {
    g_includeExceptionMessage = includeMessage;
    if (reportUnhandled) {
        std::terminate_handler previous = std::set_terminate(OnTerminate);
        // set_terminate returns our own handler when it was already installed; keeping that would
        // lose the one to restore.
        if (previous != OnTerminate)
            g_previousTerminate = previous;
    } else if (g_previousTerminate) {
        std::set_terminate(g_previousTerminate);
    }
}

void CrashReporter::UpdateRecentLog() {
    // Called every frame: a copy is made only when lines were written since the last one.
    static std::optional<std::uint64_t> copiedAt;
    const std::uint64_t written = Log::LinesWritten();
    if (copiedAt == written)
        return;
    // The count was read before the lines are fetched, so a line written in between changes the
    // count and is picked up by the next call.
    copiedAt = written;
    const std::string lines = Log::RecentLines(kRecentLogLines);
    // Picks the buffer that the handler is not reading: 0 gives 1 and 1 gives 0.
    const int next = 1 - g_logIndex;
    // The newest lines matter most: keep the tail when they don't all fit.
    const std::size_t capacity = sizeof g_log[next] - 1;
    // With 20000 bytes of lines and room for 16383, the first 3617 are dropped, so the text may
    // begin in the middle of a line.
    const std::string_view kept = lines.size() > capacity
                                      ? std::string_view(lines).substr(lines.size() - capacity)
                                      : std::string_view(lines);
    std::memcpy(g_log[next], kept.data(), kept.size());
    g_logLength[next] = kept.size();
    // The switch comes last, once the text and its length are in place; a signal before it still
    // finds the earlier, complete copy.
    g_logIndex = next;
}

std::optional<std::string> CrashReporter::FindNewestReport(const std::string& directory) {
    std::vector<fs::path> reports = ReportsNewestFirst(directory);
    if (reports.empty())
        return std::nullopt;
    return reports.front().string();
}

} // namespace engine
