// Runs the world frame by frame on the chosen clock.
#include "app/FrameLoop.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <chrono>
#include <thread>

namespace app {

void FrameLoop::StepFrame(float seconds) {
    if (_recorder)
        _recorder->BeginFrame(seconds);
    engine::World::Get().Step(seconds);
    if (_recorder)
        _recorder->EndFrame();
}

long FrameLoop::Run(const FrameLimits& limits, const std::function<bool()>& shouldQuit) {
    using Clock = std::chrono::steady_clock;
    long frames = 0;
    const double startGameTime = engine::Time::GameTime();
    auto last = Clock::now();
    while (true) {
        if (limits.frames && frames >= *limits.frames)
            break;
        if (limits.gameSeconds && engine::Time::GameTime() - startGameTime >= *limits.gameSeconds - 1e-9)
            break;
        if (shouldQuit && shouldQuit())
            break;

        const int fps = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
        const double step = 1.0 / fps;
        if (_replay) {
            const std::optional<float> recorded = _replay->NextFrame();
            if (!recorded)
                break;
            StepFrame(*recorded);
        } else if (_mode == ClockMode::Stepped) {
            StepFrame(static_cast<float>(step));
        } else {
            // Sleep to the next frame's time, then step by the real time that passed (capped, so a
            // stall such as a dragged window doesn't fling everything forward).
            auto target =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step));
            std::this_thread::sleep_until(target);
            auto now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            StepFrame(static_cast<float>(elapsed > 0.1 ? 0.1 : elapsed));
        }
        ++frames;
    }
    return frames;
}

} // namespace app
