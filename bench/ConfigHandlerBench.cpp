// How long the level catalogue takes to answer at level start, inside the shipped document and far past it.
#include "game/config/ConfigHandler.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"

#include <benchmark/benchmark.h>

namespace {

// Level lookups are timed for an early day and for day 1,000,000, all on one shared ConfigHandler.
// The first call builds it from the shipped products, with stderr logging off and the key-value
// store in memory. The benchmarks fetch it before their loops, so loading is not timed.
ConfigHandler& ShippedHandler() {
    // The lambda runs once; the handler is never deleted, so it lives until the process ends.
    static ConfigHandler* handler = [] {
        engine::Log::SetStderrEnabled(false);
        engine::KeyValueStore::OpenInMemory();
        const ProductCatalogue catalogue = ProductCatalogue::LoadShipped();
        return new ConfigHandler(JsonConfigAdaptor(catalogue.Products(), catalogue.UnlockSprites()));
    }();
    return *handler;
}

void BM_GetLevelConfigInsideTheDocument(benchmark::State& state) {
    ConfigHandler& handler = ShippedHandler();
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.GetLevelConfig(12, 3));
}
BENCHMARK(BM_GetLevelConfigInsideTheDocument);

void BM_GetLevelConfigOnARandomDay(benchmark::State& state) {
    ConfigHandler& handler = ShippedHandler();
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.GetLevelConfig(1'000'000, 3));
}
BENCHMARK(BM_GetLevelConfigOnARandomDay);

void BM_GetCumulativeLevel(benchmark::State& state) {
    const ConfigHandler& handler = ShippedHandler();
    const int day = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(handler.GetCumulativeLevel(day, 3));
}
// The argument is the day; comparing the two runs shows whether the cost grows with it.
BENCHMARK(BM_GetCumulativeLevel)->Arg(12)->Arg(1'000'000);

} // namespace
