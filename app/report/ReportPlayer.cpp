// Plays a levels document through the real game for the designer's report.
#include "app/report/ReportPlayer.h"

#include "app/Program.h"
#include "game/level/AutoPlayer.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

namespace {

namespace fs = std::filesystem;

// A folder of our own under the system's temporary folder, removed when the run is over.
class TemporaryFolder {
public:
    // mkdtemp writes the unique name over the X's in place, so it needs the string's own writable
    // buffer. If the temporary folder is unknown or nothing can be created, the path stays empty,
    // which PlayHere tests before it starts the game.
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "exact-change-report-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()))
            _path = pattern;
    }
    // The error code form is used so that a file that cannot be removed does not throw out of a
    // destructor.
    ~TemporaryFolder() {
        std::error_code ec;
        if (!_path.empty())
            fs::remove_all(_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    // Empty when no folder could be created.
    std::string _path;
};

// The calendar every report starts on, so that the same seed plays the same days.
constexpr engine::LocalDateTime kReportCalendarStart{2025, 3, 3, 9, 0, 0};

// Plays in this process (the forked child of PlayForReport).
std::optional<std::string> PlayHere(const ReportPlayRequest& request, const char* argv0,
                                    const std::function<void(const ReportRow&)>& onLevel, ReportRun& run) {
    // Declared before the game, so it is destroyed after it: the folder is still there while the
    // game shuts down.
    TemporaryFolder data;
    if (data.Path().empty())
        return std::string("cannot create a temporary data folder");

    Options options;
    options.headless = true;
    options.autoplay = true;
    options.analytics = false;
    options.dataDir = data.Path();
    options.assetsDir = request.assetsDir;
    options.seed = request.seed;
    options.clock = kReportCalendarStart;
    options.autoplayChoices = request.choices;
    options.remoteOverrides = request.settings;
    // The document reaches the game as one more remote setting, placed after those of the request.
    options.remoteOverrides.emplace_back("levels_config", request.documentText);

    AutoPlayOptions autoplay;
    autoplay.days = request.days;
    autoplay.stuckSeconds = kReportStuckSeconds;
    autoplay.print = [](std::string_view line) { engine::Log::Info("{}", line); };
    // The lambda holds references to `run` and `onLevel`, which is enough because the game runs
    // and ends inside this function. The row passed on is a reference into `run.rows` and holds
    // only until the next level is added.
    autoplay.onLevel = [&](const AutoPlayLevelResult& result) {
        run.rows.push_back(ReportRowOf(result));
        onLevel(run.rows.back());
    };

    // The game's own lines go to its log in the temporary folder; the report shows its progress instead.
    const bool logsToStderr = engine::Log::StderrEnabled();
    // The previous setting is kept and put back below, whether or not the game started.
    engine::Log::SetStderrEnabled(false);
    GameRun game;
    game.SetAutoPlayOptions(std::move(autoplay));
    std::optional<std::string> failure;
    // A value from Start means that the game did not start, and then neither Loop nor Finish is
    // called.
    if (const std::optional<int> startCode = game.Start(options, argv0)) {
        failure = fmt::format("the game did not start (exit code {}); see the lines above", *startCode);
    } else {
        game.Loop();
        if (const int exitCode = game.Finish(); exitCode != 0)
            failure = fmt::format("the game ended with exit code {}", exitCode);
    }
    engine::Log::SetStderrEnabled(logsToStderr);
    return failure;
}

// Money travels as text, so that an amount does not pass through a double on its way to the
// parent. The keys must be the same as in RowFromJson; a new field of ReportRow has to be added to
// both, or the parent sees its default value.
engine::Json RowToJson(const ReportRow& r) {
    auto money = [](const engine::Decimal& d) { return d.ToString(); };
    return {{"day", r.day},
            {"level", r.level},
            {"cumulativeLevel", r.cumulativeLevel},
            {"kind", r.kind},
            {"price", money(r.price)},
            {"paid", money(r.paid)},
            {"change", money(r.change)},
            {"income", money(r.income)},
            {"tips", money(r.tips)},
            {"balance", money(r.balance)},
            {"seconds", r.seconds},
            {"pieces", r.pieces},
            {"mistakes", r.mistakes},
            {"outcome", r.outcome},
            {"lastOfDay", r.lastOfDay},
            {"sales", money(r.sales)},
            {"chest", money(r.chest)},
            {"rewards", money(r.rewards)},
            {"spending", money(r.spending)},
            {"breaks", r.breaks},
            {"drawerValue", money(r.drawerValue)}};
}

// Turns a line from the child back into a row. Each key is required: `at` throws on a missing one.
ReportRow RowFromJson(const engine::Json& j) {
    auto money = [&](const char* key) { return engine::Decimal::Parse(j.at(key).get<std::string>()); };
    ReportRow r;
    r.day = j.at("day").get<int>();
    r.level = j.at("level").get<int>();
    r.cumulativeLevel = j.at("cumulativeLevel").get<int>();
    r.kind = j.at("kind").get<std::string>();
    r.price = money("price");
    r.paid = money("paid");
    r.change = money("change");
    r.income = money("income");
    r.tips = money("tips");
    r.balance = money("balance");
    r.seconds = j.at("seconds").get<double>();
    r.pieces = j.at("pieces").get<int>();
    r.mistakes = j.at("mistakes").get<int>();
    r.outcome = j.at("outcome").get<std::string>();
    r.lastOfDay = j.at("lastOfDay").get<bool>();
    r.sales = money("sales");
    r.chest = money("chest");
    r.rewards = money("rewards");
    r.spending = money("spending");
    r.breaks = j.at("breaks").get<int>();
    r.drawerValue = money("drawerValue");
    return r;
}

// The line break is what the parent splits on. JSON dumped without indentation has none inside, as
// those in strings are escaped.
void WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // write may take only a part of the text, so the loop goes on from the first byte not yet
    // taken.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}

} // namespace

// Every document is played in a child process of its own: the game keeps engine-wide state (physics,
// pools, services) that a second game in the same process would inherit, and the same seed must give the
// same levels whatever was played before. The child sends each level as a JSON line through a pipe.
std::optional<std::string> PlayForReport(const ReportPlayRequest& request, const char* argv0,
                                         const std::function<void(const ReportRow&)>& onLevel,
                                         ReportRun& run) {
    // Set before anything can fail, so a run that could not start still has its name, and rows
    // from an earlier use are gone.
    run.name = request.name;
    run.daysAsked = request.days;
    run.rows.clear();

    int fds[2];
    if (::pipe(fds) != 0)
        return std::string("cannot open a pipe to the game");
    // Text still waiting in the stdio buffers would be copied into the child by fork and come out
    // twice, as the child flushes its buffers too.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::string("cannot start the game");
    }
    if (child == 0) {
        ::close(fds[0]);
        // The child fills its own `played`; nothing it writes to memory reaches the parent's
        // `run`, so the rows go through the pipe.
        ReportRun played;
        const std::optional<std::string> failure = PlayHere(
            request, argv0, [&](const ReportRow& row) { WriteLine(fds[1], RowToJson(row).dump()); }, played);
        // The closing line. An empty text means success, and its arrival tells the parent that the
        // child got to the end.
        WriteLine(fds[1], engine::Json{{"failure", failure.value_or("")}}.dump());
        ::close(fds[1]);
        // _exit leaves out the exit handlers and static destructors taken over from the parent,
        // but it does not flush stdio either, so that is done first. The status is 0 even after a
        // failure, since the reason has already gone through the pipe.
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(fds[1]);
    // Failure is assumed until the child's closing line says otherwise, so a child that ends early
    // is not taken for a success.
    std::optional<std::string> failure = std::string("the game stopped without saying why");
    std::string pending;
    char buffer[4096];
    // Reading ends when no write end is open any more. That is why the parent closed its own
    // above; with it open, read would wait forever after the child's end.
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // A read can stop in the middle of a line. The unfinished rest stays in `pending` until a
        // later read brings its line break.
        pending.append(buffer, static_cast<std::size_t>(n));
        // The erase stands in the loop's step so that `continue` also drops the line it skips.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            // With exceptions turned off, text that is not JSON gives a discarded value, and the
            // line is passed over.
            const engine::Json line = engine::Json::parse(pending.substr(0, end), nullptr, false);
            if (line.is_discarded() || !line.is_object())
                continue;
            // No row has a key of this name, so it tells the closing line from a level.
            if (line.contains("failure")) {
                const std::string text = line["failure"].get<std::string>();
                failure = text.empty() ? std::nullopt : std::optional<std::string>(text);
                continue;
            }
            run.rows.push_back(RowFromJson(line));
            if (onLevel)
                onLevel(run.rows.back());
        }
    }
    ::close(fds[0]);
    int status = 0;
    // Waits only after the pipe is drained: a child blocked on a full pipe would never end. The
    // wait is repeated when a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal replaces the reason found so far; the rows received before it stay in
    // `run`.
    if (WIFSIGNALED(status))
        failure = fmt::format("the game was ended by signal {}", WTERMSIG(status));
    return failure;
}

} // namespace app
