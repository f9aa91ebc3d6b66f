// The level scene's frame on the CPU alone at 1080 × 1920, with no display: the game's update plus both draw
// lists, the number `exact-change --bench` reports as its CPU time, but steady enough to profile against.
#include "BuildInfo.h"
#include "game/scenes/GameScenes.h"
#include "platform/base/DataDirectory.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The start-up scene, which loads the level scene at the end of its first frame, on a fresh data folder.
void LoadLevelScene() {
    Log::SetStderrEnabled(false);
    World::Reset();
    Renderer::Reset();
    Screen::SetSize(1080, 1920);
    TextResources::SetRoot(build::kAssetsDirectory);
    const auto folder = std::filesystem::temp_directory_path() / "exact-change-level-frame-bench";
    std::filesystem::remove_all(folder);
    DataDirectory::Set(folder.string());
    KeyValueStore::Open(DataDirectory::FileOf("store.sqlite"));
    RegisterGameScenes();
    World::Get().LoadSceneImmediately("Startup");
    // The level scene is built, started, and has drawn (fonts opened, labels rasterised).
    for (int i = 0; i < 3; ++i) {
        World::Get().StepFrames(1);
        Renderer::BuildFrame();
    }
}

// Out of line, so that a profiler can count one frame's work apart from loading the scene.
[[gnu::noinline]] void UpdateAndDrawLists() {
    World::Get().StepFrames(1);
    Renderer::BuildFrame();
}

void BM_LevelUpdateAndDrawLists(benchmark::State& state) {
    LoadLevelScene();
    for (auto _ : state)
        UpdateAndDrawLists();
    state.counters["meshes"] = static_cast<double>(Renderer::Stats().meshes);
    state.counters["triangles"] = static_cast<double>(Renderer::Stats().sceneTriangles);
    state.counters["overlay_triangles"] = static_cast<double>(Renderer::Stats().overlayTriangles);
    World::Reset();
    KeyValueStore::Close();
}
BENCHMARK(BM_LevelUpdateAndDrawLists)->Unit(benchmark::kMillisecond);
// The same 300 frames every run, as many as --bench times: a fixed amount of work for profilers to count.
BENCHMARK(BM_LevelUpdateAndDrawLists)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same with the caches emptied before each frame, as the software rasteriser leaves them on a player's
// machine (its threads have just drawn the last frame through megabytes of pixels): this is the figure the
// game's own --bench measures, and memory traffic, not arithmetic, is most of it.
void BM_LevelUpdateAndDrawListsColdCaches(benchmark::State& state) {
    LoadLevelScene();
    std::vector<char> elsewhere(64 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < elsewhere.size(); i += 64)
            ++elsewhere[i];
        state.ResumeTiming();
        UpdateAndDrawLists();
    }
    benchmark::DoNotOptimize(elsewhere.data());
    World::Reset();
    KeyValueStore::Close();
}
BENCHMARK(BM_LevelUpdateAndDrawListsColdCaches)->Unit(benchmark::kMillisecond)->Iterations(300);

// The lists alone, over an unchanging frame.
void BM_LevelDrawListsOnly(benchmark::State& state) {
    LoadLevelScene();
    for (auto _ : state)
        Renderer::BuildFrame();
    World::Reset();
    KeyValueStore::Close();
}
BENCHMARK(BM_LevelDrawListsOnly)->Unit(benchmark::kMillisecond);

} // namespace
