// The program's command line: the options of a game run and the sub-commands (levels, prefs).
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/services/CalendarClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

enum class Command { Play, Help, Version, Levels, Prefs };

enum class AdsMode { Always, Never, Flaky };

struct Options {
    Command command = Command::Play;
    // Arguments after a sub-command's name (levels validate FILE -> {"validate", "FILE"}).
    std::vector<std::string> commandArgs;

    bool headless = false;
    std::optional<long> frames;    // exit after that many frames
    std::optional<double> seconds; // exit after that much game time
    std::string dataDir;           // empty: the default data directory
    std::string assetsDir;         // empty: found next to the binary or in the source tree
    std::string remoteConfigFile;
    std::vector<std::pair<std::string, std::string>>
        remoteOverrides; // --set key=value (values of @FILE read)
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshotFile;
    std::string language;
    bool analytics = true;
    AdsMode ads = AdsMode::Always;
    bool autoplay = false;
    std::optional<int> levels; // autoplay: stop after that many finished levels
    AutoPlayChoices autoplayChoices;
    bool autoplayChoicesGiven = false;
    bool bench = false;
    std::optional<std::uint32_t> seed; // every random choice of the run from this seed
    std::string recordFile;            // write the run's touches and frame times here
    std::string replayFile;            // play a recorded run's touches and frame times back
    bool monkey = false;               // random touches everywhere, checking the game after every frame
    // --clock: the local date and time the calendar starts at (it runs on with the game clock).
    std::optional<engine::LocalDateTime> clock;
    // --from-notification: the id of the reminder the game was opened from.
    std::optional<std::string> fromNotification;
};

struct ParseResult {
    Options options;
    std::string error; // non-empty: one line for the player, exit code 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace app
