// Seeding, recording, replaying and the monkey for one run.
#include "app/RunTape.h"

#include "game/level/Monkey.h"
#include "platform/base/DataDirectory.h"
#include "platform/base/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/UnixClock.h"

#include <fmt/format.h>

namespace app {

bool RunTape::Prepare(const Options& options, std::string& error) {
    _seed = options.seed;
    if (!options.replayFile.empty()) {
        std::string why;
        auto recording = engine::InputRecording::ReadFile(options.replayFile, why);
        if (!recording) {
            error = fmt::format("--replay {}: {}", options.replayFile, why);
            return false;
        }
        if (!_seed)
            _seed = recording->seed;
        // The calendar as it was when the tape was made, running with the game clock.
        if (recording->clock && !options.clock)
            engine::UnixClock::RunFrom(*recording->clock);
        engine::Log::Info("Replaying {} ({} frames)", options.replayFile, recording->FrameCount());
        _replay = std::make_unique<engine::InputReplay>(std::move(*recording));
    }
    engine::Random::SetRunSeed(_seed);

    std::string recordFile = options.recordFile;
    _monkey = options.monkey;
    if (_monkey && recordFile.empty())
        recordFile = engine::DataDirectory::FileOf("monkey.rec");
    if (!recordFile.empty()) {
        // The calendar runs with the game clock from here, so the tape can give it back. A seeded run starts
        // it at a fixed moment rather than at the wall clock: the same seed then stamps the same times (the
        // interstitial cooldown, daily timers), and two runs of one seed write the same tape and save.
        if (!options.clock && options.replayFile.empty())
            engine::UnixClock::RunFrom(_seed ? SeededRunCalendarStart : engine::UnixClock::Now());
        _recorder = std::make_unique<engine::InputRecorder>();
        std::string why;
        if (!_recorder->Open(recordFile, _seed, engine::UnixClock::Now(), why)) {
            error = fmt::format("--record {}: {}", recordFile, why);
            return false;
        }
    }
    std::string details = _seed ? fmt::format("Seed: {}", *_seed) : std::string("Seed: none (unseeded run)");
    if (_recorder)
        details += fmt::format("; recording: {}", _recorder->Path());
    if (!options.replayFile.empty())
        details += fmt::format("; replaying: {}", options.replayFile);
    engine::CrashReporter::SetRunDetails(details);
    engine::Log::Info(details);

    if (_monkey)
        Monkey::Enable(MonkeyOptions{options.levels, {}});
    return true;
}

void RunTape::Attach(FrameLoop& loop) {
    loop.SetRecorder(_recorder.get());
    loop.SetReplay(_replay.get());
}

int RunTape::Finish(int exitCode) {
    if (_replay)
        engine::Log::Info("Replay ended after {} frames", _replay->FramesPlayed());
    if (_monkey)
        Monkey::Disable();
    const std::string tape = _recorder ? _recorder->Path() : std::string();
    if (_recorder)
        _recorder->Close();
    if (_monkey && Monkey::Failed()) {
        std::fprintf(stderr, "monkey: the run's touches are in %s (replay it with --replay %s)\n",
                     tape.c_str(), tape.c_str());
        return 1;
    }
    return exitCode;
}

} // namespace app
