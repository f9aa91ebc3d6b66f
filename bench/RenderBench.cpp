// Rendering costs of a representative checkout scene at 1080 × 1920: the CPU work of a frame (update plus
// building the draw lists), a whole frame drawn offscreen, and the time from process start to the first
// frame.
#include "BuildInfo.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

// Milliseconds since the process started, from the kernel's record of its start time.
double MillisecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) {
            double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
            std::ifstream uptimeFile("/proc/uptime");
            double uptime = 0;
            uptimeFile >> uptime;
            return (uptime - startSeconds) * 1000.0;
        }
    }
    return -1;
}

void Add(MeshHandle mesh, Vector3 position, Vector3 scale, Color color, Transform* parent = nullptr) {
    auto& object = CreateObject("Shape", parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(color));
}

// About 330 meshes and 40 labels: the counter, the drawer and its money, the shelves, the customer.
void BuildCheckoutScene() {
    World::Reset();
    Renderer::Reset();
    TextResources::SetRoot(build::kAssetsDirectory);
    auto& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 1.1f, -0.9f});
    cameraObject.GetTransform().SetEulerAngles({62.8f, 0, 0});
    cameraObject.AddComponent<Camera>().fieldOfView = 60;

    Add(Mesh::Quad(), {0, -0.2f, 2}, {8, 8, 1}, Color::FromRgb(120, 110, 100));
    Add(Mesh::Box(), {0, -0.1f, 0.3f}, {2.4f, 0.2f, 1.4f}, Color::FromRgb(200, 180, 150));
    auto& drawer = CreateObject("Drawer");
    drawer.GetTransform().SetPosition({0, 0.02f, -0.05f});
    for (int slot = 0; slot < 10; ++slot) {
        float x = -0.72f + 0.16f * static_cast<float>(slot % 5);
        float z = slot < 5 ? 0.12f : -0.1f;
        Add(Mesh::RoundedSlab({0.15f, 0.03f, 0.2f}, 0.02f), {x, 0, z}, {1, 1, 1}, Color::FromRgb(60, 60, 70),
            &drawer.GetTransform());
        for (int piece = 0; piece < 12; ++piece)
            Add(slot < 5 ? Mesh::RoundedSlab({0.13f, 0.002f, 0.07f}, 0.01f) : Mesh::Cylinder(),
                {x, 0.02f + 0.003f * static_cast<float>(piece), z},
                slot < 5 ? Vector3::One() : Vector3{0.05f, 0.004f, 0.05f},
                slot < 5 ? Color::FromRgb(120, 190, 120) : Color::FromRgb(220, 190, 90),
                &drawer.GetTransform());
        auto& label = CreateObject("Slot Label", &drawer.GetTransform());
        label.GetTransform().SetLocalPosition({x, 0.05f, z - 0.09f});
        label.GetTransform().SetLocalEulerAngles({62.8f, 0, 0});
        auto& text = label.AddComponent<TextMesh>();
        text.text = slot < 5 ? "$20" : "25c";
        text.characterSize = 0.03f;
    }
    for (int i = 0; i < 90; ++i)
        Add(Mesh::Box(),
            {-1.5f + 0.1f * static_cast<float>(i % 30), 0.3f + 0.3f * static_cast<float>(i / 30), 2.0f},
            {0.08f, 0.2f, 0.08f}, Color::FromRgb(static_cast<std::uint8_t>(80 + i), 90, 200));
    for (int i = 0; i < 30; ++i) {
        auto& tag = CreateObject("Price Tag");
        tag.GetTransform().SetPosition({-1.5f + 0.1f * static_cast<float>(i), 0.2f, 1.95f});
        auto& text = tag.AddComponent<TextMesh>();
        text.text = "$" + std::to_string(i) + ".99";
        text.characterSize = 0.03f;
    }
    Add(Mesh::Capsule(), {0, 0.5f, 1.3f}, {0.4f, 0.4f, 0.4f}, Color::FromRgb(90, 120, 200));
    Add(Mesh::Sphere(), {0, 1.1f, 1.3f}, {0.3f, 0.3f, 0.3f}, Color::FromRgb(240, 200, 170));
}

// The first rendered frame of the process: run each alone (--benchmark_filter) for a true first frame.
void FirstFrameFromProcessStart(benchmark::State& state, int multisamples) {
    Log::SetStderrEnabled(false);
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        BuildCheckoutScene();
        std::string error;
        if (!Display::Open({.mode = DisplayMode::Offscreen, .multisamples = multisamples}, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        World::Get().StepFrames(1);
        Display::Finish();
        double sinceStart = MillisecondsSinceProcessStart();
        state.counters["open_and_first_frame_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.counters["since_process_start_ms"] = sinceStart;
        state.SetLabel(Display::BackendName());
    }
    Display::Close();
}
void BM_FirstFrameFromProcessStart(benchmark::State& state) {
    FirstFrameFromProcessStart(state, 4);
}
BENCHMARK(BM_FirstFrameFromProcessStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU only, no display: one frame's update and both draw lists.
void BM_UpdateAndBuildDrawLists(benchmark::State& state) {
    BuildCheckoutScene();
    Screen::SetSize(1080, 1920);
    World::Get().StepFrames(2); // fonts opened, labels rasterised
    for (auto _ : state) {
        World::Get().StepFrames(1);
        Renderer::BuildFrame();
    }
    state.counters["triangles"] = static_cast<double>(Renderer::Stats().sceneTriangles);
    state.counters["meshes"] = static_cast<double>(Renderer::Stats().meshes);
}
BENCHMARK(BM_UpdateAndBuildDrawLists)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole frame drawn offscreen: update, lists, submission, and the driver finishing the drawing.
void RenderedFrame(benchmark::State& state, int multisamples) {
    BuildCheckoutScene();
    std::string error;
    if (!Display::Open({.mode = DisplayMode::Offscreen, .multisamples = multisamples}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World::Get().StepFrames(2);
    for (auto _ : state) {
        World::Get().StepFrames(1);
        Display::Finish();
    }
    state.SetLabel(Display::BackendName());
    Display::Close();
}
void BM_RenderedFrameOffscreen(benchmark::State& state) {
    RenderedFrame(state, 4);
}
void BM_RenderedFrameOffscreenNoMultisampling(benchmark::State& state) {
    RenderedFrame(state, 1);
}
BENCHMARK(BM_RenderedFrameOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderedFrameOffscreenNoMultisampling)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The least any whole frame costs on this display: the clear, then one quad over the whole view, every
// pixel shaded once, nothing else. A level frame drawn whole cannot be cheaper than this on the same driver.
void BM_WholeFrameFloorOneQuad(benchmark::State& state) {
    World::Reset();
    Renderer::Reset();
    auto& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().fieldOfView = 60;
    // Two units away at 60 degrees, a 10-unit quad covers the view whatever its aspect.
    Add(Mesh::Quad(), {0, 0, 2}, {10, 10, 1}, Color::FromRgb(120, 110, 100));
    std::string error;
    if (!Display::Open({.mode = DisplayMode::Offscreen, .multisamples = 1}, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World::Get().StepFrames(2);
    Display::SetPartialRedraw(false);
    for (auto _ : state) {
        World::Get().StepFrames(1);
        Display::Finish();
    }
    Display::SetPartialRedraw(true);
    state.SetLabel(Display::BackendName());
    Display::Close();
}
BENCHMARK(BM_WholeFrameFloorOneQuad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
