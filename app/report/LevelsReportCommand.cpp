// `exact-change levels report FILE --out DIR`: the designer's report of a levels document.
#include "app/report/LevelsReportCommand.h"

#include "app/CommandLine.h"
#include "app/LevelsCommand.h"
#include "app/Program.h"
#include "app/report/ProgressBar.h"
#include "app/report/ReportCsv.h"
#include "app/report/ReportPage.h"
#include "app/report/ReportPlayer.h"
#include "app/report/ReportSummary.h"
#include "platform/base/TextResources.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>

namespace app {

namespace {

namespace fs = std::filesystem;

// Turns the words after "levels report" into a folder of report files. ParseArgs keeps the
// report's own options and hands the rest to the game's parser; the documents are then validated,
// the output folder is made, and Play runs each document into a ReportRun. Those runs feed the
// summary, the CSV tables and the page. Validation comes before any playing, and each step that
// fails ends the command with an exit code. The code below also stands for a failed play or an
// unwritable file, not just wrong words.
constexpr int kUsage = 2;
constexpr int kStuck = 1;

// An empty compare means there is no second document, and unset days means each document plays its
// own length.
struct ReportArgs {
    std::string file;
    std::string compare;
    std::string out;
    std::optional<int> days;
    Options game; // --seed, --autoplay-choices, --set, --assets, read as the game reads them
};

void PrintUsage() {
    std::fputs(
        "Usage: exact-change levels report FILE --out DIR [--days N] [--seed S] [--compare OTHER]\n"
        "                                  [--autoplay-choices LIST] [--set KEY=VALUE]... [--assets DIR]\n",
        stderr);
}

// Sorts the words in one pass: report options are stored, game options are collected for
// ParseCommandLine, and the one bare word is the document. Nothing is returned after a message and
// the usage text have been printed.
std::optional<ReportArgs> ParseArgs(const std::vector<std::string>& args) {
    ReportArgs parsed;
    std::vector<std::string> gameArgs{"--autoplay"};
    // Returns nullopt itself, so a caller can report and leave in one statement.
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "exact-change levels report: %s\n", message.c_str());
        PrintUsage();
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--out" || arg == "--compare" || arg == "--days") {
            if (!hasValue)
                return fail(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--out") {
                parsed.out = value;
            } else if (arg == "--compare") {
                parsed.compare = value;
            } else {
                int days = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), days);
                // Checking the end pointer refuses trailing characters: "7x" parses as 7 but stops
                // before the x. A number too large for an int is caught through ec.
                if (ec != std::errc{} || end != value.data() + value.size() || days < 1 || days > 10000)
                    return fail("--days needs a whole number of days from 1 to 10000");
                parsed.days = days;
            }
        } else if (arg == "--seed" || arg == "--autoplay-choices" || arg == "--set" || arg == "--assets") {
            gameArgs.push_back(arg);
            // A game option standing last is passed on without a value, which leaves the verdict
            // to the game's parser.
            if (hasValue)
                gameArgs.push_back(args[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            // Known options were matched above, so another word with two dashes stops here instead
            // of being taken for the document.
            return fail(fmt::format("unknown option \"{}\"", arg));
        } else if (parsed.file.empty()) {
            parsed.file = arg;
        } else {
            return fail(fmt::format("one document only (got \"{}\" too); compare with --compare", arg));
        }
    }
    if (parsed.file.empty())
        return fail("name the levels document to play");
    if (parsed.out.empty())
        return fail("--out DIR names the folder the report is written to");
    // Runs after the report's own checks, so a missing document or folder is reported before a bad
    // game option.
    ParseResult game = ParseCommandLine(gameArgs);
    if (!game.error.empty())
        return fail(game.error);
    parsed.game = std::move(game.options);
    return parsed;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, as well as a file that never opened.
    out.close();
    if (!out) {
        std::fprintf(stderr, "exact-change levels report: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

std::string CommandText(const std::vector<std::string>& args) {
    std::string text = "exact-change levels report";
    for (const std::string& arg : args) {
        // --set values can be whole documents: the page shows what was typed, shortened.
        text += ' ';
        // A word of 80 bytes stays whole; one of 81 becomes its first 77 plus three dots, 80
        // again.
        text += arg.size() > 80 ? arg.substr(0, 77) + "..." : arg;
    }
    return text;
}

// Plays one validated document, showing progress by day.
std::optional<ReportRun> Play(const ReportArgs& args, const std::string& path, const std::string& text,
                              int days, const char* argv0) {
    ReportPlayRequest request;
    request.name = fs::path(path).filename().string();
    request.documentText = text;
    request.days = days;
    // A report is reproducible by default.
    request.seed = args.game.seed.value_or(1);
    // Choices and settings come from the shared arguments, so a compared document is played under
    // the same conditions as the first.
    request.choices = args.game.autoplayChoices;
    request.settings = args.game.remoteOverrides;
    request.assetsDir = FindAssetsRoot(args.game.assetsDir, argv0);

    fmt::print(stderr, "Playing {} ({} day{}, seed {})\n", request.name, days, days == 1 ? "" : "s",
               *request.seed);
    ProgressBar progress(days, "day");
    int levels = 0;
    ReportRun run;
    const std::optional<std::string> failure = PlayForReport(
        request, argv0,
        [&](const ReportRow& row) {
            ++levels;
            // The bar counts finished days: a row in the middle of day 3 shows 2, and the last row
            // of that day shows 3.
            progress.Show(row.lastOfDay ? row.day : row.day - 1,
                          fmt::format("{} levels, balance {}", levels, row.balance.ToString("0.00")));
        },
        run);
    // Ends the drawn line first, so that a failure message starts on a line of its own. The bar's
    // destructor calls this again, which then prints nothing.
    progress.Finish();
    if (failure) {
        std::fprintf(stderr, "exact-change levels report: %s: %s\n", request.name.c_str(), failure->c_str());
        return std::nullopt;
    }
    return run;
}

} // namespace

int RunLevelsReportCommand(const std::vector<std::string>& words, const char* argv0) {
    const auto started = std::chrono::steady_clock::now();
    std::optional<ReportArgs> args = ParseArgs(words);
    if (!args)
        return kUsage;
    // The entry point has already chosen a root; an --assets among the report's words replaces it
    // before the documents are validated.
    if (!args->game.assetsDir.empty())
        engine::TextResources::SetRoot(args->game.assetsDir);

    std::string text, compareText;
    int documentDays = 0, compareDays = 0;
    // The validator's own exit code is passed on. Both documents are checked before the first is
    // played, so a bad second one does not cost a long run.
    if (const int validated = ValidateLevelsFile(args->file, &text, &documentDays); validated != 0)
        return validated;
    if (!args->compare.empty())
        if (const int validated = ValidateLevelsFile(args->compare, &compareText, &compareDays);
            validated != 0)
            return validated;

    std::error_code ec;
    fs::create_directories(args->out, ec);
    // The return value of create_directories is no use here, as it is false for a folder that
    // already exists; the error code and the directory test decide instead.
    if (ec || !fs::is_directory(args->out)) {
        std::fprintf(stderr, "exact-change levels report: cannot create the folder %s\n", args->out.c_str());
        return kUsage;
    }

    // With --days 10 both documents play 10 days; without it, documents of 30 and 14 days play 30
    // and 14.
    const int days = args->days.value_or(documentDays);
    std::optional<ReportRun> run = Play(*args, args->file, text, days, argv0);
    if (!run)
        return kUsage;
    std::optional<ReportRun> compare;
    if (!args->compare.empty()) {
        compare = Play(*args, args->compare, compareText, args->days.value_or(compareDays), argv0);
        if (!compare)
            return kUsage;
    }

    ReportPageInfo info;
    info.command = CommandText(words);
    info.summary = ReportSummaryText(*run);
    if (compare)
        info.compareSummary = ReportSummaryText(*compare);
    const fs::path out(args->out);
    // The chain stops at the first file that fails, leaving those already written in place.
    // Without a comparison its summary is empty, so summary.txt holds just the first.
    bool written = WriteFile(out / "levels.csv", LevelsCsv(*run)) &&
                   WriteFile(out / "summary.txt", info.summary + info.compareSummary) &&
                   WriteFile(out / "report.html", ReportPageHtml(*run, compare ? &*compare : nullptr, info));
    if (compare)
        written = written && WriteFile(out / "levels-compared.csv", LevelsCsv(*compare));
    if (!written)
        return kUsage;

    // Standard output gets the summaries only once the files are written; progress goes to
    // standard error, so redirected output stays free of it.
    std::fputs(info.summary.c_str(), stdout);
    if (compare)
        std::fputs(info.compareSummary.c_str(), stdout);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("report written to %s (%.1f s)\n", (out / "report.html").string().c_str(), seconds);
    // The || binds tighter than the conditional, so a stuck level in either run gives 1, with the
    // report already on disk.
    return run->Stuck() || (compare && compare->Stuck()) ? kStuck : 0;
}

} // namespace app
