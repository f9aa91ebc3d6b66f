// Reads the command line into Options, with a one-line error for anything it does not understand.
#include "app/CommandLine.h"

#include "platform/base/TextResources.h"
#include "platform/render/InputRecording.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <fmt/format.h>

namespace app {

namespace {

// Reads the arguments from left to right in one pass and fills an Options value, stopping at the
// first word it cannot accept. ParseCommandLine matches each option, takes its value from the
// following word, converts it with the helpers here and leaves through one lambda that sets the
// error line. Rules about pairs of options are checked after the pass, so the order of options
// doesn't matter for them. ParseNumber accepts a text only when the whole of it is a number: "12"
// passes, while "" and "12x" are refused.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    // The two kinds of number fail differently: std::stod throws when there is no number or it is
    // out of range, hence the catch, while std::from_chars reports through an error code.
    // std::stod also accepts "1e3", "inf" and "nan", so callers have to check the range
    // themselves.
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size();
        } catch (...) {
            return false;
        }
    } else {
        // from_chars takes no leading space or plus sign, and no minus for an unsigned type. For
        // "12x" it stores 12 and stops at the x, so `out` can change even though the answer is
        // false.
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc{} && ptr == end;
    }
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and is refused. Both sides must lie between 64 and 16384 inclusive. The sizes are written
// before the range is checked, so a caller must not use them after a false answer.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 16384 && height <= 16384;
}

} // namespace

// The list is written by hand and nothing ties it to the parser: an option added to
// ParseCommandLine needs its own line here.
std::string UsageText() {
    return "Usage: exact-change [options]\n"
           "       exact-change levels validate FILE\n"
           "       exact-change levels report FILE --out DIR [--days N] [--seed S] [--compare OTHER]\n"
           "                                  [--autoplay-choices LIST] [--set KEY=VALUE]...\n"
           "       exact-change prefs [--data-dir DIR]\n"
           "\n"
           "Options:\n"
           "  --headless             no window: stepped clock, offscreen rendering, dummy audio\n"
           "  --frames N             exit after N frames\n"
           "  --seconds S            exit after S seconds of game time\n"
           "  --data-dir DIR         where saves, logs and reports live (default: "
           "$XDG_DATA_HOME/exact-change)\n"
           "  --assets DIR           where the shipped data is read from\n"
           "  --remote-config FILE   remote configuration values (a JSON object)\n"
           "  --set KEY=VALUE        override one remote configuration value (KEY=@FILE reads it from a "
           "file)\n"
           "  --window WxH           window size (default 540x960)\n"
           "  --fullscreen           start in full screen\n"
           "  --screenshot FILE.png  write the last frame as a PNG before exiting\n"
           "  --language NAME        play in this language (English, German, French, ...)\n"
           "  --no-analytics         write no analytics events\n"
           "  --ads always|never|flaky   how the house-ad stand-in answers\n"
           "  --autoplay             let the automated player play\n"
           "  --levels N             with --autoplay: stop after N finished levels\n"
           "  --autoplay-choices LIST  with --autoplay: name=value,... (e.g. claim=video,tips=lose)\n"
           "  --clock DATE           the local calendar starts at DATE (like 2025-03-01T08:00:00) and runs "
           "on with game time\n"
           "  --from-notification ID  start as if opened from the reminder named ID\n"
           "  --bench                measure frame times and start-up, then exit\n"
           "  --seed N               every random choice of the run from seed N (0 to 4294967295)\n"
           "  --record FILE          write the run's touches and frame times to FILE (seeded: the calendar "
           "starts at 2025-01-06T08:00Z unless --clock)\n"
           "  --replay FILE          play the touches and frame times of a recorded run again\n"
           "  --monkey               random touches everywhere, checking money and progress every frame\n"
           "  --version              print the version\n"
           "  --help                 print this help\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of the result with the options gathered so far still in it, so a caller has
    // to look at `error` before using `options`.
    auto fail = [&](std::string message) {
        // One line, whatever the values quoted in it hold.
        for (char& c : message)
            if (c == '\n' || c == '\r')
                c = ' ';
        result.error = std::move(message);
        return result;
    };

    std::size_t i = 0;
    // A sub-command is recognised as the first word alone; further on, "levels" ends up as an
    // unknown option. "prefs" continues into the option loop below, which is how it gets its
    // --data-dir.
    if (!args.empty() && (args[0] == "levels" || args[0] == "prefs")) {
        o.command = args[0] == "levels" ? Command::Levels : Command::Prefs;
        i = 1;
        // These words are handed on unparsed: "levels validate a.json" leaves {"validate",
        // "a.json"} for RunLevelsCommand, and none of the checks below apply to them.
        if (o.command == Command::Levels) {
            // Everything after "levels" belongs to that command.
            o.commandArgs.assign(args.begin() + 1, args.end());
            return result;
        }
    }

    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word as the option's value and moves `i` onto it, so the loop's own step
        // then passes over it. A word starting with "--" counts as the next option, which makes
        // "--frames --headless" a missing value. A single dash does get through: "--frames -5" is
        // refused later, by the range check.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Help and version don't end the parsing: a bad option after them still gives an error,
        // and if both are given the later one wins.
        if (arg == "--help" || arg == "-h") {
            o.command = Command::Help;
        } else if (arg == "--version") {
            o.command = Command::Version;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            long n = 0;
            // The order of the tests matters, since value() fills `v` before ParseNumber reads it.
            // Parsing into a local keeps a refused number out of the options.
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames (0 or more)");
            o.frames = n;
        } else if (arg == "--seconds") {
            double s = 0;
            // Written as !(s >= 0) rather than s < 0 so that "nan", which std::stod accepts, is
            // refused too.
            if (!value(v) || !ParseNumber(v, s) || !(s >= 0))
                return fail("--seconds needs a number of seconds (0 or more)");
            o.seconds = s;
        } else if (arg == "--data-dir") {
            // An empty argument ("") is a word like any other to value(), so emptiness needs its
            // own test here and in the file options below.
            if (!value(o.dataDir) || o.dataDir.empty())
                return fail("--data-dir needs a folder");
        } else if (arg == "--assets") {
            if (!value(o.assetsDir) || o.assetsDir.empty())
                return fail("--assets needs a folder");
        } else if (arg == "--remote-config") {
            if (!value(o.remoteConfigFile) || o.remoteConfigFile.empty())
                return fail("--remote-config needs a JSON file");
        } else if (arg == "--set") {
            if (!value(v))
                return fail("--set needs KEY=VALUE");
            // Splitting at the first equals sign lets the value hold more of them: "a=b=c" gives
            // key "a" and value "b=c". An empty value ("a=") is accepted, an empty key is not.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return fail(fmt::format("--set needs KEY=VALUE, got \"{}\"", v));
            std::string key = v.substr(0, eq);
            std::string text = v.substr(eq + 1);
            // The file is read during parsing, so an unreadable one is reported as a command-line
            // error before anything starts. It also means a value that itself begins with @ has to
            // come from a file.
            if (!text.empty() && text[0] == '@') {
                auto file = engine::ReadTextFile(text.substr(1));
                if (!file)
                    return fail(fmt::format("--set {}: cannot read the file \"{}\"", key, text.substr(1)));
                text = *file;
            }
            // Repeated keys are all kept, in the order given; LoadRemoteConfig applies them in
            // that order.
            o.remoteOverrides.emplace_back(std::move(key), std::move(text));
        } else if (arg == "--window") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return fail("--window needs a size like 540x960");
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotFile) || o.screenshotFile.empty())
                return fail("--screenshot needs a file name ending in .png");
        } else if (arg == "--language") {
            if (!value(o.language) || o.language.empty())
                return fail("--language needs a language name, e.g. German");
        } else if (arg == "--no-analytics") {
            o.analytics = false;
        } else if (arg == "--ads") {
            if (!value(v))
                return fail("--ads needs always, never or flaky");
            if (v == "always")
                o.ads = AdsMode::Always;
            else if (v == "never")
                o.ads = AdsMode::Never;
            else if (v == "flaky")
                o.ads = AdsMode::Flaky;
            else
                return fail(fmt::format("--ads needs always, never or flaky, got \"{}\"", v));
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--levels") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 1)
                return fail("--levels needs a whole number of levels (1 or more)");
            o.levels = n;
        } else if (arg == "--autoplay-choices") {
            if (!value(v))
                return fail("--autoplay-choices needs a list like claim=video,tips=lose");
            std::string error;
            auto choices = AutoPlayChoices::Parse(v, error);
            if (!choices)
                return fail(error);
            o.autoplayChoices = std::move(*choices);
            // The choices have a default value, so they cannot show by themselves whether the
            // option was used; the check after the loop needs this flag.
            o.autoplayChoicesGiven = true;
        } else if (arg == "--clock") {
            // Remembering whether a value was there separates a missing date from a malformed one,
            // and only the latter is quoted back in the message.
            const bool given = value(v);
            auto local = given ? engine::CalendarClock::ParseIso(v) : std::nullopt;
            if (!local)
                return fail(given
                                ? fmt::format("--clock needs a local date and time like 2025-03-01T08:00:00, "
                                              "got \"{}\"",
                                              v)
                                : "--clock needs a local date and time like 2025-03-01T08:00:00");
            o.clock = *local;
        } else if (arg == "--from-notification") {
            if (!value(v) || v.empty())
                return fail("--from-notification needs the reminder's id, like \"Notification_1/10/2026 "
                            "6:00:00 PM\"");
            o.fromNotification = v;
        } else if (arg == "--bench") {
            o.bench = true;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            // Parsing into 64 bits lets 4294967296 be read and then refused by the range check, so
            // the cast below loses nothing. "-1" already fails in ParseNumber because the type is
            // unsigned.
            if (!value(v) || !ParseNumber(v, seed) || seed > UINT32_MAX)
                return fail(fmt::format("--seed needs a whole number from 0 to {}", UINT32_MAX));
            o.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--record") {
            if (!value(o.recordFile) || o.recordFile.empty())
                return fail("--record needs a file to write the run's touches to");
        } else if (arg == "--replay") {
            if (!value(o.replayFile) || o.replayFile.empty())
                return fail("--replay needs a file written with --record");
            std::string error;
            // The recording is read here just to find out whether it can be; the options keep the
            // file name, not the contents. A bad file is thus reported before the game starts.
            if (!engine::InputRecording::ReadFile(o.replayFile, error))
                return fail(fmt::format("--replay {}: {}", o.replayFile, error));
        } else if (arg == "--monkey") {
            o.monkey = true;
        } else {
            return fail(fmt::format("unknown option \"{}\" (see --help)", arg));
        }
    }
    // Checked after the loop, so "--levels 3 --autoplay" and "--autoplay --levels 3" are equally
    // good.
    if (o.levels && !o.autoplay && !o.monkey)
        return fail("--levels goes with --autoplay or --monkey");
    // --record is not excluded, so a run of random touches can be recorded and then replayed
    // without --monkey.
    if (o.monkey && (o.autoplay || !o.replayFile.empty()))
        return fail("--monkey plays by itself: not with --autoplay or --replay");
    if (o.autoplayChoicesGiven && !o.autoplay)
        return fail("--autoplay-choices goes with --autoplay");
    return result;
}

} // namespace app
