// The kill test: the automated player is killed (SIGKILL) at random moments, over and over, and after every
// kill the saved game is looked at.
//
//     ec-kill-test --game build/test/exact-change --kills 1000
//
// After each kill:
// - the store opens (the game's own reading of it, as `prefs` does);
// - the day and level never go back;
// - money is conserved. The game saves a level's money only with its progress: the income is credited,
//   the drawer saved and the next level stored in the frames at the end of a level, and a level that is
//   killed before its end is played again from its start. So as long as the progress (the day, the level
//   and every other value the game only ever counts up: career rank, store level, keys, unlocks) stands
//   still, the balance and the drawer's counts stand still too; money that changed without progress would
//   be credited again, or lost, when the level is played again.
// Exit code 0 when every check held, 1 at the first that did not (with what it saw), 2 for bad options.
#include "platform/base/KeyValueStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

struct Options {
    std::string game = "exact-change";
    int kills = 50;
    std::uint32_t seed = 1;
    std::string dataDir;
    int minMilliseconds = 30;
    int maxMilliseconds = 1500;
};

// Values that say how far the player has come, and values that are money.
bool IsMoney(const std::string& key) {
    return key == "moneyv3" || key.rfind("MoneyInRegister_", 0) == 0 || key == "IsRegisterMoneySet";
}
// Bookkeeping that changes with every start or quit, progress or not.
bool IsBookkeeping(const std::string& key) {
    return key == "FIRSTTIMEOPENING" || key == "randomDaysRevenueV1" || key == "next_inter_time" ||
           key == "town_last_played" || key == "notification_intent";
}

std::string Text(const KeyValueStore::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return std::to_string(*d);
    return std::get<std::string>(value);
}

struct Snapshot {
    std::map<std::string, std::string> progress;
    std::map<std::string, std::string> money;
    long day = 1;
    long level = 1;
};

std::optional<Snapshot> Look(const std::string& store, std::string& failure) {
    const auto entries = KeyValueStore::ReadFile(store, failure);
    if (!entries)
        return std::nullopt;
    Snapshot snapshot;
    for (const auto& entry : *entries) {
        if (IsBookkeeping(entry.key))
            continue;
        (IsMoney(entry.key) ? snapshot.money : snapshot.progress)[entry.key] = Text(entry.value);
        if (entry.key == "dayv3")
            snapshot.day = std::strtol(Text(entry.value).c_str(), nullptr, 10);
        if (entry.key == "levelv3")
            snapshot.level = std::strtol(Text(entry.value).c_str(), nullptr, 10);
    }
    return snapshot;
}

std::string Describe(const std::map<std::string, std::string>& values) {
    std::string text;
    for (const auto& [key, value] : values)
        text += " " + key + "=" + value;
    return text;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--game" && hasValue)
            options.game = argv[++i];
        else if (arg == "--kills" && hasValue)
            options.kills = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--data-dir" && hasValue)
            options.dataDir = argv[++i];
        else if (arg == "--max-ms" && hasValue)
            options.maxMilliseconds = std::atoi(argv[++i]);
        else
            return false;
    }
    return options.kills > 0 && options.maxMilliseconds > options.minMilliseconds;
}

// Starts the automated player on the data folder and kills it after `milliseconds`. False when it ended by
// itself before (it never should: it plays until killed), with how it ended in `ending`.
bool PlayAndKill(const Options& options, const std::string& dataDir, std::uint32_t seed, int milliseconds,
                 std::string& ending) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string seedText = std::to_string(seed);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(options.game.c_str(), options.game.c_str(), "--headless", "--autoplay", "--no-analytics",
              "--seed", seedText.c_str(), "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    int status = 0;
    const bool stillRunning = waitpid(child, &status, WNOHANG) == 0;
    if (!stillRunning) {
        ending = WIFSIGNALED(status)
                     ? "killed by signal " + std::to_string(WTERMSIG(status))
                     : "exit code " + std::to_string(WEXITSTATUS(status)) +
                           (WEXITSTATUS(status) == 127 ? " (the game could not be started)" : "");
        return false;
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "Usage: ec-kill-test [--game PATH] [--kills N] [--seed N] [--data-dir DIR] [--max-ms MS]\n");
        return 2;
    }
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "ec-kill-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        dataDir = pattern;
    }
    const std::string store = (fs::path(dataDir) / "store.sqlite").string();
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> delay(options.minMilliseconds, options.maxMilliseconds);

    std::optional<Snapshot> last;
    int advanced = 0;
    for (int kill = 1; kill <= options.kills; ++kill) {
        const int milliseconds = delay(random);
        std::string ending;
        if (!PlayAndKill(options, dataDir, options.seed + static_cast<std::uint32_t>(kill), milliseconds,
                         ending)) {
            std::printf(
                "kill %d: the game ended by itself before it was killed, %s (see %s/exact-change.log)\n",
                kill, ending.c_str(), dataDir.c_str());
            return 1;
        }
        if (!fs::exists(store))
            continue; // killed before the store was first written
        std::string failure;
        const auto now = Look(store, failure);
        if (!now) {
            std::printf("kill %d after %d ms: the store does not open (%s)\n", kill, milliseconds,
                        failure.c_str());
            return 1;
        }
        if (last) {
            if (now->day < last->day || (now->day == last->day && now->level < last->level)) {
                std::printf(
                    "kill %d after %d ms: progress went back from day %ld level %ld to day %ld level %ld\n",
                    kill, milliseconds, last->day, last->level, now->day, now->level);
                return 1;
            }
            if (now->progress == last->progress && now->money != last->money) {
                std::printf(
                    "kill %d after %d ms: money changed without progress at day %ld level %ld\n  before:%s\n"
                    "  after: %s\n",
                    kill, milliseconds, now->day, now->level, Describe(last->money).c_str(),
                    Describe(now->money).c_str());
                return 1;
            }
            if (now->progress != last->progress)
                ++advanced;
        }
        last = now;
    }
    std::printf(
        "kill test: %d kills, %d with progress, 0 corrupt stores, 0 regressions, money conserved; reached "
        "day %ld level %ld (data in %s)\n",
        options.kills, advanced, last ? last->day : 1, last ? last->level : 1, dataDir.c_str());
    if (options.dataDir.empty())
        fs::remove_all(dataDir);
    return 0;
}
