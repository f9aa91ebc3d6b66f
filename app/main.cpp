// Exact Change: the program's entry point. Dispatches the command line to a game run or a sub-command.
#include "BuildInfo.h"
#include "app/CommandLine.h"
#include "app/FrameBench.h"

#include <cstdio>
#include <string>
#include <vector>
#if __has_include("app/LevelsCommand.h")
#include "app/LevelsCommand.h"
#define EC_HAS_LEVELS_COMMAND 1
#endif
#include "app/PrefsCommand.h"
#include "app/Program.h"
#include "platform/base/TextResources.h"

int main(int argc, char** argv) {
    app::ProcessStart(); // start-up is measured from here
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "exact-change: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    switch (options.command) {
    case app::Command::Help:
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    case app::Command::Version:
        std::printf("exact-change %s\n", engine::build::kVersion);
        return 0;
    case app::Command::Prefs:
        return app::RunPrefsCommand(options.dataDir);
    case app::Command::Levels:
        engine::TextResources::SetRoot(app::FindAssetsRoot(options.assetsDir, argv[0]));
#ifdef EC_HAS_LEVELS_COMMAND
        return app::RunLevelsCommand(options.commandArgs);
#else
        std::fputs("exact-change: the levels command is not available in this build\n", stderr);
        return 2;
#endif
    case app::Command::Play:
        break;
    }
    return app::RunGame(options, argv[0]);
}
