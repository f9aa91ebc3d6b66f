// Measures frames the way a player's machine runs them: the real world, the real scene, the real display.
#include "app/FrameBench.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace app {

namespace {
// Measures what frames cost in the running scene and prints that along with the start-up phases.
// RunFrameBench steps the world once to finish start-up, then times one series of frames with
// partial redraw and a shorter one with everything redrawn. MarkStartup collects time points in
// one shared list, and their durations are worked out at printing, counted from ProcessStart.
// Median sorts its own copy, so the samples keep their order; with an even count it takes the
// upper middle value, so {1, 2, 3, 4} gives 3.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}
double Fastest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}
double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
// CPU time of the whole process (every driver thread included), in milliseconds: what a frame costs the
// machine, also when other programs share its cores.
double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Joins the two parts of the timespec: 2 s and 500000000 ns give 2500 ms.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Holds the pointer and not a copy of the text, so the phase name has to live until the bench
// prints it, as a string literal does.
struct StartupMark {
    const char* phase;
    std::chrono::steady_clock::time_point end;
};
std::vector<StartupMark>& StartupMarks() {
    // A static inside the function is built on first use, so a phase can be marked at any point of
    // start-up.
    static std::vector<StartupMark> marks;
    return marks;
}
} // namespace

std::chrono::steady_clock::time_point ProcessStart() {
    // The first call fixes the moment and later calls return the same one; a late first call would
    // make start-up look shorter than it was.
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

void MarkStartup(const char* phase) {
    StartupMarks().push_back({phase, std::chrono::steady_clock::now()});
}

void RunFrameBench(int frames) {
    using Clock = std::chrono::steady_clock;
    auto& world = engine::World::Get();
    const float step = 1.0f / static_cast<float>(engine::Time::TargetFrameRate());

    // The first frame: start-up ends when its picture has reached the target.
    engine::ListenerId sceneLoaded =
        world.sceneLoaded.AddListener([](const std::string&) { MarkStartup("level scene built"); });
    // The listener is in place for this step alone. It puts the scene's mark ahead of the "first
    // frame" marks, and removing it keeps later scene loads out of the start-up list.
    world.Step(step);
    world.sceneLoaded.RemoveListener(sceneLoaded);
    MarkStartup("first frame built and submitted");
    engine::Display::Finish();
    MarkStartup("first frame drawn");
    const double firstFrame = Milliseconds(Clock::now() - ProcessStart());

    std::vector<double> cpu, whole, wholeCpu, redrawn, everyPixel;
    // Room is made up front so that growing the vectors doesn't disturb the timed frames.
    cpu.reserve(static_cast<std::size_t>(frames));
    whole.reserve(static_cast<std::size_t>(frames));
    wholeCpu.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        auto begin = Clock::now();
        const double beginCpu = ProcessCpuMilliseconds();
        world.Step(step);
        // Splits the frame: the time up to here less the submit time is the CPU sample, so a 1.5
        // ms step with a 0.6 ms submit counts as 0.9 ms. The whole frame also includes the Finish
        // below.
        auto stepped = Clock::now();
        engine::Display::Finish();
        whole.push_back(Milliseconds(Clock::now() - begin));
        // This can exceed the elapsed time of the same frame, because the work of threads running
        // side by side is added up.
        wholeCpu.push_back(ProcessCpuMilliseconds() - beginCpu);
        // Everything but handing the lists to the driver and waiting for it to draw them.
        cpu.push_back(
            std::max(0.0, Milliseconds(stepped - begin) - engine::Display::LastSubmitMilliseconds()));
        redrawn.push_back(engine::Display::LastRedrawnFraction());
    }
    // The same frames drawn whole: what a frame costs when everything on screen changes.
    engine::Display::SetPartialRedraw(false);
    // A third of the frames, but at least one: 300 gives 100, and 2 still gives 1.
    for (int i = 0; i < std::max(frames / 3, 1); ++i) {
        auto begin = Clock::now();
        world.Step(step);
        engine::Display::Finish();
        everyPixel.push_back(Milliseconds(Clock::now() - begin));
    }
    // Partial redraw is switched back on for whatever is drawn after the bench.
    engine::Display::SetPartialRedraw(true);
    const auto& stats = engine::Renderer::Stats();
    std::printf("display: %s, %zu meshes, %zu scene triangles, %zu overlay triangles\n",
                engine::Display::BackendName().c_str(), stats.meshes, stats.sceneTriangles,
                stats.overlayTriangles);
    std::printf("update + draw lists (CPU), median of %d frames: %.3f ms (target <= 1 ms)\n", frames,
                Median(cpu));
    std::printf("whole rendered frame, median:                  %.3f ms (target <= 8 ms on one core)\n",
                Median(whole));
    std::printf("whole rendered frame, mean:                    %.3f ms\n", Mean(whole));
    std::printf("whole rendered frame, fastest:                 %.3f ms\n", Fastest(whole));
    std::printf("whole rendered frame, median CPU time:         %.3f ms (every thread of the process)\n",
                Median(wholeCpu));
    std::printf("  share of the screen redrawn, median:         %.0f %%\n", 100 * Median(redrawn));
    std::printf(
        "whole rendered frame, every pixel redrawn:     %.3f ms (median of %zu frames; target <= 8 ms)\n",
        Median(everyPixel), everyPixel.size());
    std::printf("whole rendered frame, every pixel, fastest:    %.3f ms\n", Fastest(everyPixel));
    std::printf("process start to first rendered frame:        %.1f ms (target <= 100 ms)\n", firstFrame);
    // Each phase lasts from the previous mark to its own, so marks at 10 ms and 25 ms print as
    // 10.0 and 15.0. This relies on the marks having been added in the order of time.
    auto previous = ProcessStart();
    for (const StartupMark& mark : StartupMarks()) {
        std::printf("  %-40s %6.1f ms\n", mark.phase, Milliseconds(mark.end - previous));
        previous = mark.end;
    }
}

} // namespace app
