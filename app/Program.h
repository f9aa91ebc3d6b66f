// A run of the game: start-up of every service in order, the frame loop, and an orderly shutdown.
#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game with these options until the player quits or a --frames/--seconds limit; returns the
// process exit code.
int RunGame(const Options& options, const char* argv0);

// Where the shipped assets are: --assets, else beside the binary (or two folders up, for a build tree),
// else the source tree's, else ./assets.
std::string FindAssetsRoot(const std::string& requested, const char* argv0);

} // namespace app
