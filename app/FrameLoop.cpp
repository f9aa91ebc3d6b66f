// Runs the world frame by frame on the chosen clock.
#include "app/FrameLoop.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <thread>

namespace app {

namespace {

double FrameStep() {
    const int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
    return 1.0 / fps;
}

} // namespace

void FrameLoop::StepFrame(float seconds) {
    if (_recorder)
        _recorder->BeginFrame(seconds);
    engine::World::Get().Step(seconds);
    if (_recorder)
        _recorder->EndFrame();
}

bool FrameLoop::Step(const FrameLimits& limits, const std::function<bool()>& shouldQuit) {
    if (!_started) {
        _started = true;
        _startGameTime = engine::Time::GameTime();
        _last = Clock::now();
    }
    if (limits.frames && _frames >= *limits.frames)
        return false;
    if (limits.gameSeconds && engine::Time::GameTime() - _startGameTime >= *limits.gameSeconds - 1e-9)
        return false;
    if (shouldQuit && shouldQuit())
        return false;

    if (_replay) {
        const std::optional<float> recorded = _replay->NextFrame();
        if (!recorded)
            return false;
        StepFrame(*recorded);
    } else if (_mode == ClockMode::Stepped) {
        StepFrame(static_cast<float>(FrameStep()));
    } else {
        // Step by the real time that passed, capped, so a stall such as a dragged window or a hidden
        // browser tab doesn't fling everything forward.
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - _last).count();
        _last = now;
        StepFrame(static_cast<float>(elapsed > 0.1 ? 0.1 : elapsed));
    }
    ++_frames;
    return true;
}

long FrameLoop::Run(const FrameLimits& limits, const std::function<bool()>& shouldQuit) {
    while (true) {
        // A real-time loop sleeps to the next frame's time. The first frame runs at once, and so does the
        // first of a scene just built: nothing new was shown since the last.
        if (_mode == ClockMode::RealTime && !_replay && _started &&
            !engine::World::Get().SceneAwaitsFirstFrame())
            std::this_thread::sleep_until(_last + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(FrameStep())));
        if (!Step(limits, shouldQuit))
            break;
    }
    return _frames;
}

} // namespace app
