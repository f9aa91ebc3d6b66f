// The frame loop: real time (a frame every 1 / target frame rate, sleeping in between) or the deterministic
// stepped clock of the headless run and the tests (every frame exactly 1 / target frame rate, no sleeping).
#pragma once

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

    // Runs frames until `shouldQuit` answers true or a limit is reached; returns the number of frames run.
    long Run(const FrameLimits& limits, const std::function<bool()>& shouldQuit);

private:
    ClockMode _mode;
};

} // namespace app
