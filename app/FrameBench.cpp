// Measures frames the way a player's machine runs them: the real world, the real scene, the real display.
#include "app/FrameBench.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

namespace app {

namespace {
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
} // namespace

std::chrono::steady_clock::time_point ProcessStart() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

void RunFrameBench(int frames) {
    using Clock = std::chrono::steady_clock;
    auto& world = engine::World::Get();
    const float step = 1.0f / static_cast<float>(engine::Time::TargetFrameRate());

    // The first frame: start-up ends when its picture has reached the target.
    world.Step(step);
    engine::Display::Finish();
    const double firstFrame = Milliseconds(Clock::now() - ProcessStart());

    std::vector<double> cpu, whole;
    cpu.reserve(static_cast<std::size_t>(frames));
    whole.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto begin = Clock::now();
        world.Step(step);
        auto stepped = Clock::now();
        engine::Display::Finish();
        whole.push_back(Milliseconds(Clock::now() - begin));
        // Everything but handing the lists to the driver and waiting for it to draw them.
        cpu.push_back(std::max(0.0, Milliseconds(stepped - begin) - engine::Display::LastSubmitMilliseconds()));
    }
    const auto& stats = engine::Renderer::Stats();
    std::printf("display: %s, %zu meshes, %zu scene triangles, %zu overlay triangles\n",
                engine::Display::BackendName().c_str(), stats.meshes, stats.sceneTriangles, stats.overlayTriangles);
    std::printf("update + draw lists (CPU), median of %d frames: %.3f ms (target <= 1 ms)\n", frames, Median(cpu));
    std::printf("whole rendered frame, median:                  %.3f ms (target <= 16 ms)\n", Median(whole));
    std::printf("process start to first rendered frame:        %.1f ms (target <= 100 ms)\n", firstFrame);
}

} // namespace app
