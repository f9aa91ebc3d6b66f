// Exact Change: the program's entry point. Dispatches the command line to a game run or a sub-command.
#include "BuildInfo.h"
#include "app/CommandLine.h"
#include "app/FrameBench.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#if __has_include("app/LevelsCommand.h")
#include "app/LevelsCommand.h"
#define EC_HAS_LEVELS_COMMAND 1
#endif
#include "app/PrefsCommand.h"
#include "app/Program.h"
#include "platform/base/TextResources.h"

#ifdef __EMSCRIPTEN__
#include "platform/base/KeyValueStore.h"

#include <emscripten.h>

namespace {

// The browser owns the frame loop: the game steps once per animation frame and must never block.
app::GameRun* g_webRun = nullptr;

void RunWebFrame() {
    const bool running = g_webRun->Frame();
    // The page (and its test) can tell when the first picture is up.
    EM_ASM(if (!Module.firstFrameAt) Module.firstFrameAt = performance.now(););
    // The store writes at the end of every frame that changed it; the page then copies the folder to the
    // browser's persistent storage, so a reload or a closed tab keeps the progress.
    if (engine::KeyValueStore::Instance().Save())
        EM_ASM(if (Module.syncSaves) Module.syncSaves(););
    if (running)
        return;
    emscripten_cancel_main_loop();
    const int exitCode = g_webRun->Finish();
    EM_ASM(if (Module.syncSaves) Module.syncSaves(););
    emscripten_force_exit(exitCode);
}

} // namespace

// The page reads saved values through this (its test checks that a reload keeps the balance).
extern "C" EMSCRIPTEN_KEEPALIVE const char* ExactChangeSavedText(const char* key) {
    static std::string value;
    value = engine::KeyValueStore::Instance().GetString(key);
    return value.c_str();
}

namespace {

int RunInBrowser(const app::Options& options, const char* argv0) {
    static app::GameRun run;
    if (const std::optional<int> exitCode = run.Start(options, argv0))
        return *exitCode;
    g_webRun = &run;
    // 0: at the browser's own pace (requestAnimationFrame); false: main returns and the page keeps running.
    emscripten_set_main_loop(RunWebFrame, 0, false);
    return 0;
}

} // namespace
#endif

#ifndef __EMSCRIPTEN__
namespace {

// A game run has saved and closed everything it wrote when it returns: the process ends there, leaving its
// memory, the window and the GL driver to the system instead of freeing them piece by piece (the static
// destructors and the driver's own exit handlers held the exit up by some 15 ms). Builds with a
// leak checker exit normally, so that it still runs.
#if defined(__SANITIZE_ADDRESS__)
#define EC_LEAK_CHECKED_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define EC_LEAK_CHECKED_EXIT 1
#endif
#endif

[[noreturn]] void EndProcess(int code) {
#ifdef EC_LEAK_CHECKED_EXIT
    std::exit(code);
#else
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

} // namespace
#endif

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
        return app::RunLevelsCommand(options.commandArgs, argv[0]);
#else
        std::fputs("exact-change: the levels command is not available in this build\n", stderr);
        return 2;
#endif
    case app::Command::Play:
        break;
    }
#ifdef __EMSCRIPTEN__
    return RunInBrowser(options, argv[0]);
#else
    const int code = app::RunGame(options, argv[0]);
    EndProcess(code);
#endif
}
