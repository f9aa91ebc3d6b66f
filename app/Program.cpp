// Start-up order of a game run: data folder and log, assets, remote configuration, the store, the scenes;
// then the frame loop; then saving everything on the way out.
#include "app/Program.h"

#include "BuildInfo.h"
#include "app/FrameBench.h"
#include "app/FrameLoop.h"
#include "app/RunTape.h"
#include "app/ShippedDataCheck.h"
#include "game/level/ApplicationManager.h"
#include "game/level/AutoPlayer.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/DataDirectory.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/AdManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/NotificationService.h"

#include <csignal>
#include <filesystem>
#include <fmt/format.h>

namespace app {

namespace fs = std::filesystem;

namespace {

// Carries a game run from its options to its exit code. RunGame calls Start, Loop and Finish in
// that order on one GameRun; a caller that paces the frames itself uses Frame in place of Loop.
// Start brings the services up one after another and returns an exit code if the run cannot go on,
// in which case RunGame skips the other two. GameRun::State keeps what the steps share: the
// options, the tape, the frame loop with its limits and the frame count. Signals just set a flag
// that the frame loop polls, so an interrupted run still shuts down through Finish.
volatile std::sig_atomic_t g_quitRequested = 0;

// Very little is allowed inside a signal handler, so this sets a flag of the type meant for it and
// leaves the saving and closing to normal code.
void RequestQuit(int) {
    g_quitRequested = 1;
}

// Returns false, with `failure` filled in, just for a file named on the command line. If the file
// found in the data folder is bad, that is logged and the run goes on without it.
bool LoadRemoteConfig(const Options& options, std::string* failure) {
    auto& remote = engine::RemoteConfigStore::Instance();
    std::string file = options.remoteConfigFile;
    if (file.empty()) {
        std::string fallback = engine::DataDirectory::FileOf("remote_config.json");
        if (fs::exists(fallback))
            file = fallback;
    }
    if (!file.empty()) {
        std::string error;
        if (!remote.LoadFile(file, &error)) {
            // An explicitly named file that can't be read is the player's mistake: the caller says so, once.
            if (!options.remoteConfigFile.empty()) {
                *failure = fmt::format("--remote-config: the file {} could not be read: {}", file, error);
                return false;
            }
            engine::Log::Error("Remote configuration file {} could not be read: {}", file, error);
        } else {
            engine::Log::Info("Remote configuration read from {}", file);
        }
    }
    // Applied after the file, so that a --set value has the last word over the same key in the
    // file.
    for (const auto& [key, value] : options.remoteOverrides)
        remote.Set(key, value);
    return true;
}

} // namespace

// Tries the requested folder, the folders above the program, the folder fixed at build time and
// finally "assets" in the working directory. The first and the last are returned without checking
// that anything is there.
std::string FindAssetsRoot(const std::string& requested, const char* argv0) {
    if (!requested.empty())
        return requested;
    std::error_code ec;
    // The overload with an error code reports failure without throwing. A failure skips the search
    // around the program and goes on to the build-time folder.
    fs::path exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        // Looks in the program's folder and three above it: for /opt/game/build/bin/exact-change
        // these are /opt/game/build/bin, /opt/game/build, /opt/game and /opt. The parent of the
        // root is the root itself, so near the top it is the counter that ends the loop.
        for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
            if (fs::exists(dir / "assets" / "serverconfig.json"))
                return (dir / "assets").string();
            // An installed game: <prefix>/games/exact-change reads <prefix>/share/exact-change.
            if (fs::exists(dir / "share" / "exact-change" / "serverconfig.json"))
                return (dir / "share" / "exact-change").string();
        }
    }
    if (fs::exists(fs::path(engine::build::kAssetsDirectory) / "serverconfig.json"))
        return engine::build::kAssetsDirectory;
    return "assets";
}

// `loop` stays empty in a bench run, and `storeFlush` is the hook that Finish has to remove again.
struct GameRun::State {
    Options options;
    RunTape tape;
    std::optional<FrameLoop> loop;
    FrameLimits limits;
    engine::ListenerId storeFlush = 0;
    long frames = 0;
    std::optional<AutoPlayOptions> autoplay;
};

GameRun::GameRun() : _state(std::make_unique<State>()) {}
// Defined here, where State is complete, because the unique_ptr needs the full type to delete it.
GameRun::~GameRun() = default;

// Has to be called before Start, which reads these options once. Their levels and choices are
// replaced there by those from the command line.
void GameRun::SetAutoPlayOptions(AutoPlayOptions options) {
    _state->autoplay = std::move(options);
}

// Returns nothing when the run has started and an exit code when it has to stop: 2 for something
// wrong in what the command line asked for, 1 when the shipped data or the display fails.
std::optional<int> GameRun::Start(const Options& startOptions, const char* argv0) {
    // Keeps a copy, since Loop and Finish read the options after this call has returned.
    _state->options = startOptions;
    const Options& options = _state->options;
    RunTape& tape = _state->tape;
    std::string dataDir = options.dataDir.empty() ? engine::DataDirectory::DefaultPath() : options.dataDir;
    // Comes first because the log, the analytics file, the fallback configuration and the store
    // all get their paths from this folder.
    if (!engine::DataDirectory::Set(dataDir)) {
        std::fprintf(stderr, "exact-change: --data-dir: cannot create the data folder %s\n", dataDir.c_str());
        return 2;
    }
    engine::Log::OpenFile(engine::DataDirectory::FileOf("exact-change.log"));
    MarkStartup("data folder and log");
    // The crash reporter goes first so that everything after it is covered; it also logs the last run's
    // report.
    engine::CrashReporter::Initialize(engine::DataDirectory::Path());
    engine::CrashReporter::SetEnabled(true);
    engine::CrashReporter::HandleUnhandledExceptions(true, true);
    MarkStartup("crash reporter");
    // The calendar is set before anything reads the time.
    if (options.clock)
        engine::CalendarClock::StartAt(*options.clock);
    engine::NotificationService::SetLaunchIntent(options.fromNotification);
    engine::AnalyticsService::SetEnabled(options.analytics);
    if (options.analytics)
        engine::AnalyticsService::Open(engine::DataDirectory::FileOf("analytics.jsonl"));
    engine::AdManager::Instance().SetMode(options.ads == AdsMode::Never   ? engine::AdMode::Never
                                          : options.ads == AdsMode::Flaky ? engine::AdMode::Flaky
                                                                          : engine::AdMode::Always);

    engine::TextResources::SetRoot(FindAssetsRoot(options.assetsDir, argv0));
    if (!options.language.empty() && !engine::DeviceInfo::SetLanguageOverride(options.language)) {
        std::fprintf(stderr, "exact-change: unknown language \"%s\" (try English, German, French, ...)\n",
                     options.language.c_str());
        return 2;
    }
    std::string failure;
    if (!LoadRemoteConfig(options, &failure)) {
        // Without this the log could repeat the message on stderr, and the player would read it
        // twice.
        engine::Log::SetStderrEnabled(false);
        engine::Log::Error(failure);
        std::fprintf(stderr, "exact-change: %s\n", failure.c_str());
        return 2;
    }
    // A game that cannot show or play its levels stops here, before the saved game is opened; the details
    // go to the log only, so the player reads one line.
    const bool logsToStderr = engine::Log::StderrEnabled();
    // Silenced during the check and then put back to what it was, so a run that passes keeps its
    // logging to stderr.
    engine::Log::SetStderrEnabled(false);
    const std::optional<std::string> shippedProblem = CheckShippedData();
    engine::Log::SetStderrEnabled(logsToStderr);
    if (shippedProblem) {
        engine::Log::SetStderrEnabled(false);
        engine::Log::Error("Cannot start: {}", *shippedProblem);
        engine::Log::CloseFile();
        std::fprintf(stderr, "exact-change: %s\n", shippedProblem->c_str());
        return 1;
    }

    std::string tapeError;
    // Still ahead of the store, so a tape that cannot be used ends the run with no saved game to
    // close.
    if (!tape.Prepare(options, tapeError)) {
        std::fprintf(stderr, "exact-change: %s\n", tapeError.c_str());
        return 2;
    }
    MarkStartup("services, texts and remote configuration");
    // From here on an early return has to close the store, as the display failure below does.
    engine::KeyValueStore::Open(engine::DataDirectory::FileOf("store.sqlite"));
    MarkStartup("key-value store");

    engine::DisplayOptions display;
    // A bench draws offscreen even without --headless. The window size and full screen options
    // apply to a real window alone; offscreen keeps the defaults of DisplayOptions.
    const bool offscreen = options.headless || options.bench;
    display.mode = offscreen ? engine::DisplayMode::Offscreen : engine::DisplayMode::Windowed;
    if (!offscreen) {
        display.width = options.windowWidth;
        display.height = options.windowHeight;
        display.fullscreen = options.fullscreen;
    }
    // A headless run draws only when a picture is asked for, so the automated player runs at full speed.
    const bool draws = !options.headless || options.bench || !options.screenshotFile.empty();
    std::string displayError;
    // When nothing is to be drawn, Open isn't called at all and a missing display is no error.
    if (draws && !engine::Display::Open(display, &displayError)) {
        if (offscreen)
            std::fprintf(stderr, "exact-change: cannot draw offscreen: %s\n", displayError.c_str());
        else
            std::fprintf(stderr,
                         "exact-change: cannot open a window (%s); run with --headless to play without one\n",
                         displayError.c_str());
        engine::KeyValueStore::Close();
        return 1;
    }
    // Placed after the display is opened, so the size is read once a window or offscreen target
    // has had its chance to set it.
    engine::DeviceInfo::SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
    MarkStartup("display");
    // Headless runs and machines without a sound device play into SDL's silent driver.
    engine::AudioDevice::Open(offscreen ? engine::AudioBackend::Dummy : engine::AudioBackend::System);
    MarkStartup("audio device");
    engine::Log::Info("Exact Change {} starting; data in {}; display: {}", engine::build::kVersion, dataDir,
                      draws ? engine::Display::BackendName() : std::string("none (headless, no screenshot)"));

    // From here on an interrupt or a request to terminate sets the flag, and the frame loop ends
    // at its next check, before stepping another frame.
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    auto& world = engine::World::Get();
    // Writes reach the file at the end of every frame, so a crash loses at most the current frame.
    _state->storeFlush = world.AddFrameEndHook([] { engine::KeyValueStore::Instance().Save(); });

    RegisterGameScenes();
    // Switched on before the first scene loads. Options preset through SetAutoPlayOptions are the
    // base, and the command line's levels and choices are written over them.
    if (options.autoplay) {
        AutoPlayOptions autoplay = _state->autoplay.value_or(AutoPlayOptions{});
        autoplay.levels = options.levels;
        autoplay.choices = options.autoplayChoices;
        EnableAutoPlay(std::move(autoplay));
    }
    world.LoadSceneImmediately("Startup");
    MarkStartup("start-up scene");

    // A bench steps the world itself, so it gets no loop, and neither the tape nor the frame and
    // time limits take part in it.
    if (!options.bench) {
        _state->loop.emplace(options.headless ? ClockMode::Stepped : ClockMode::RealTime);
        tape.Attach(*_state->loop);
        _state->limits = FrameLimits{options.frames, options.seconds};
    }
    return std::nullopt;
}

namespace {

bool QuitAsked() {
    return g_quitRequested != 0 || engine::Input::QuitRequested();
}

} // namespace

void GameRun::Loop() {
    if (_state->options.bench) {
        constexpr int kBenchFrames = 300;
        RunFrameBench(kBenchFrames);
        // The extra frame is the one RunFrameBench steps before it starts measuring.
        _state->frames = kBenchFrames + 1;
        return;
    }
    _state->frames = _state->loop->Run(_state->limits, QuitAsked);
}

// Needs a Start that succeeded and a run that isn't a bench, since `loop` is empty otherwise.
// False means that the loop is over and no frame was stepped; the next call is then Finish.
bool GameRun::Frame() {
    if (!_state->loop->Step(_state->limits, QuitAsked))
        return false;
    _state->frames = _state->loop->Frames();
    return true;
}

int GameRun::Finish() {
    const Options& options = _state->options;
    const long frames = _state->frames;
    auto& world = engine::World::Get();
    int exitCode = 0;
    // Taken first, while the scene and the display still exist. If it fails the exit code becomes
    // 1, but the shutdown below still runs to its end.
    if (!options.screenshotFile.empty()) {
        std::string error;
        if (engine::Display::SaveScreenshot(options.screenshotFile, &error)) {
            engine::Log::Info("Screenshot written to {}", options.screenshotFile);
        } else {
            std::fprintf(stderr, "exact-change: could not write the screenshot: %s\n", error.c_str());
            exitCode = 1;
        }
    }

    // The tape is given the code so far and its answer replaces it, so it has a say in how the run
    // ends.
    exitCode = _state->tape.Finish(exitCode);
    if (options.autoplay)
        DisableAutoPlay();
    engine::Log::Info("Stopping after {} frames", frames);
    // The manager may be absent, hence the test. It is told while the world and the store are
    // still there, so what it writes can still be saved.
    if (ApplicationManager::instance)
        ApplicationManager::instance->OnApplicationQuit();
    // The hook goes before the world it was added to is reset.
    world.RemoveHook(_state->storeFlush);
    engine::World::Reset();
    engine::AudioDevice::CloseAtExit();
    engine::Display::CloseAtExit();
    engine::AnalyticsService::Close();
    // With the frame-end hook gone, this explicit save picks up whatever was written while
    // quitting and tearing down the world.
    engine::KeyValueStore::Instance().Save();
    engine::KeyValueStore::Close();
    // The log closes last, so the steps above can still write to it.
    engine::Log::CloseFile();
    return exitCode;
}

int RunGame(const Options& options, const char* argv0) {
    GameRun run;
    // A run that didn't start returns here without Finish; Start has by then closed the store if
    // it had opened it.
    if (const std::optional<int> exitCode = run.Start(options, argv0))
        return *exitCode;
    run.Loop();
    return run.Finish();
}

} // namespace app
