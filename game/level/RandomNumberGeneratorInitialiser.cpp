// Seeding the random numbers from the clock.
#include "game/level/RandomNumberGeneratorInitialiser.h"

#include "platform/engine/Random.h"

#include <chrono>
#include <ctime>

// Turns the local time of day into a small number, which Awake passes through SeedFor before
// setting the engine's random state.
std::uint32_t RandomNumberGeneratorInitialiser::SeedFromLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // At 14:05:09.250 this gives 250 + 9 + 5 + 14 = 278, so different times can share a seed.
    return static_cast<std::uint32_t>(milliseconds + local.tm_sec + local.tm_min + local.tm_hour);
}

void RandomNumberGeneratorInitialiser::Awake() {
    engine::Random::InitState(engine::Random::SeedFor(SeedFromLocalTime()));
}
