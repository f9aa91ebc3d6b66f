// A run of the game: start-up of every service in order, the frame loop, and an orderly shutdown.
#pragma once

#include "app/CommandLine.h"
#include "game/level/AutoPlayer.h"

#include <memory>
#include <optional>

namespace app {

// Runs the game with these options until the player quits or a --frames/--seconds limit; returns the
// process exit code.
int RunGame(const Options& options, const char* argv0);

// The same run in three steps, so that a browser's animation frames can drive the frame loop: Start, then
// Loop (a desktop run) or Frame once per animation frame until it answers false, then Finish.
class GameRun {
public:
    GameRun();
    ~GameRun();

    // Starts every service and loads the start-up scene. A value: the run is already over, with that exit
    // code (bad options or data; everything opened so far is closed).
    std::optional<int> Start(const Options& options, const char* argv0);
    // Before Start: how the automated player of an --autoplay run stops and reports (its levels and
    // choices still come from the options).
    void SetAutoPlayOptions(AutoPlayOptions options);
    // Runs frames until the player quits or a limit is reached (or the --bench measurement).
    void Loop();
    // One frame paced from outside; false, without stepping, once the run should end.
    bool Frame();
    // Saves and closes everything; the process exit code.
    int Finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

// Where the shipped assets are: --assets, else beside the binary (or two folders up, for a build tree),
// else the source tree's, else ./assets.
std::string FindAssetsRoot(const std::string& requested, const char* argv0);

} // namespace app
