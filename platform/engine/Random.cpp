// Random numbers drawn from a Mersenne Twister, mapped to ranges by our own arithmetic so that a seed gives
// the same numbers with every standard library.
#include "platform/engine/Random.h"

namespace engine {

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scaling a 32-bit draw onto the span: its bias is far below anything a game can notice.
    const std::uint64_t offset = (static_cast<std::uint64_t>(_engine()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

float RandomGenerator::Range(float min, float max) {
    float value = min + (max - min) * Value();
    // Rounding must not step outside the range.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

float RandomGenerator::Value() {
    return static_cast<float>(static_cast<double>(_engine()) / 4294967295.0);
}

Vector2 RandomGenerator::InsideUnitCircle() {
    float radius = std::sqrt(Value());
    float angle = Value() * 2.0f * kPi;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Value() * 2.0f * kPi;
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    float radius = std::cbrt(Value());
    return Vector3{ring * std::cos(angle), ring * std::sin(angle), z} * radius;
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

} // namespace engine

namespace engine {

namespace {
struct RunSeedState {
    std::optional<std::uint32_t> seed;
    std::mt19937 seeds;
};
RunSeedState& RunSeedSlot() {
    static RunSeedState state;
    return state;
}
} // namespace

void Random::SetRunSeed(std::optional<std::uint32_t> seed) {
    RunSeedState& state = RunSeedSlot();
    state.seed = seed;
    state.seeds.seed(seed.value_or(0));
    // Draws made before the first seeding are the run's too.
    if (seed)
        Shared().Seed(SeedFor(0));
}

std::optional<std::uint32_t> Random::RunSeed() {
    return RunSeedSlot().seed;
}

std::uint32_t Random::SeedFor(std::uint32_t unseeded) {
    RunSeedState& state = RunSeedSlot();
    if (!state.seed)
        return unseeded;
    return static_cast<std::uint32_t>(state.seeds());
}

std::uint32_t Random::DriverSeed(std::uint32_t unseeded) {
    const std::optional<std::uint32_t> seed = RunSeedSlot().seed;
    if (!seed)
        return unseeded;
    // One round of a 64-bit mix, so that close run seeds give unrelated driver seeds.
    std::uint64_t x = (static_cast<std::uint64_t>(*seed) << 32 | unseeded) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(x ^ (x >> 31));
}

} // namespace engine
