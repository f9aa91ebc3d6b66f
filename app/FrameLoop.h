// The frame loop: real time (a frame every 1 / target frame rate, sleeping in between) or the deterministic
// stepped clock of the headless run and the tests (every frame exactly 1 / target frame rate, no sleeping).
#pragma once

#include "platform/render/InputRecording.h"

#include <chrono>
#include <functional>
#include <optional>

namespace app {

enum class ClockMode { RealTime, Stepped };

struct FrameLimits {
    std::optional<long> frames;
    std::optional<double> gameSeconds;
};

class FrameLoop {
public:
    explicit FrameLoop(ClockMode mode) : _mode(mode) {}

    // Every frame's step and applied touches go on this tape (--record).
    void SetRecorder(engine::InputRecorder* recorder) { _recorder = recorder; }
    // Frames step by the tape's times and take its touches, and the loop ends with the tape (--replay).
    void SetReplay(engine::InputReplay* replay) { _replay = replay; }

    // Runs frames until `shouldQuit` answers true or a limit is reached; returns the number of frames run.
    long Run(const FrameLimits& limits, const std::function<bool()>& shouldQuit);
    // One frame of a loop paced from outside (a browser's animation frames): a real-time loop steps by the
    // time since the previous call, never sleeping. False, without stepping, once the loop is over.
    bool Step(const FrameLimits& limits, const std::function<bool()>& shouldQuit);
    long Frames() const { return _frames; }

private:
    using Clock = std::chrono::steady_clock;
    void StepFrame(float seconds);

    ClockMode _mode;
    bool _started = false;
    long _frames = 0;
    double _startGameTime = 0;
    Clock::time_point _last;
    engine::InputRecorder* _recorder = nullptr;
    engine::InputReplay* _replay = nullptr;
};

} // namespace app
