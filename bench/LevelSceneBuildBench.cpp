// Building the level scene "Main" in code, as every level load does: the store floor with its six store
// interiors, the drawer, the characters, the interface and the level flow. The first build of a run also
// paints the stores' textures; the steady number is what each later level load costs.
#include "BuildInfo.h"
#include "game/scenes/LevelScene.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace engine;

void BuildOnce() {
    World::Reset();
    World::Get().BeginBuild();
    BuildLevelScene();
    World::Get().EndBuild();
}

void BM_LevelSceneBuild(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Screen::SetSize(1080, 1920);
    TextResources::SetRoot(build::kAssetsDirectory);
    KeyValueStore::OpenInMemory();
    // The run's first build also paints the stores' textures.
    const auto start = std::chrono::steady_clock::now();
    BuildOnce();
    const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
    for (auto _ : state)
        BuildOnce();
    state.counters["first_build_ms"] = first.count();
    World::Reset();
    Renderer::Reset();
    KeyValueStore::Close();
}
BENCHMARK(BM_LevelSceneBuild)->Unit(benchmark::kMillisecond);

} // namespace
