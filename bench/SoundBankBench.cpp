// How long the game's sounds take to synthesise: all of them run at start-up, so together they must stay
// well under 20 ms.
#include "game/services/SoundBank.h"

#include <benchmark/benchmark.h>

namespace {

// Times each sound recipe on its own, then the whole set in one go. A shared body takes a recipe
// as a function pointer and a sample rate, and each registration binds one such pair to it. Every
// iteration builds the clip afresh and hands it to DoNotOptimize, which keeps the compiler from
// dropping work whose result is never used.
void BM_Clip(benchmark::State& state, engine::AudioClip (*recipe)(int), int sampleRate) {
    for (auto _ : state)
        benchmark::DoNotOptimize(recipe(sampleRate));
}

// The rate is spelled out because a function pointer does not carry default arguments. It has to
// equal the recipe's own default for this time to be comparable with BM_AllClips.
BENCHMARK_CAPTURE(BM_Clip, moneyPlaced, &SoundBank::MoneyPlaced, SoundBank::kSampleRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, coinPlaced, &SoundBank::CoinPlaced, SoundBank::kSampleRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, error, &SoundBank::Error, SoundBank::kSampleRate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, storeUpgrade, &SoundBank::StoreUpgrade, SoundBank::kHalfRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, barcodeScannerSuccess, &SoundBank::BarcodeScannerSuccess, SoundBank::kSampleRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, posMachineButtonPress, &SoundBank::PosMachineButtonPress, SoundBank::kSampleRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, thiefAlarm, &SoundBank::ThiefAlarm, SoundBank::kSampleRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, standardAmbient, &SoundBank::StandardAmbient, SoundBank::kQuarterRate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, thiefAmbient, &SoundBank::ThiefAmbient, SoundBank::kQuarterRate)
    ->Unit(benchmark::kMillisecond);

// Everything the game makes at start-up, as it makes it.
void BM_AllClips(benchmark::State& state) {
    // One iteration makes the whole set, so the time reported is the sum to hold against the
    // limit.
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundBank::MoneyPlaced());
        benchmark::DoNotOptimize(SoundBank::CoinPlaced());
        benchmark::DoNotOptimize(SoundBank::Error());
        benchmark::DoNotOptimize(SoundBank::StoreUpgrade());
        benchmark::DoNotOptimize(SoundBank::BarcodeScannerSuccess());
        benchmark::DoNotOptimize(SoundBank::PosMachineButtonPress());
        benchmark::DoNotOptimize(SoundBank::ThiefAlarm());
        benchmark::DoNotOptimize(SoundBank::StandardAmbient());
        benchmark::DoNotOptimize(SoundBank::ThiefAmbient());
    }
}
BENCHMARK(BM_AllClips)->Unit(benchmark::kMillisecond);

} // namespace
