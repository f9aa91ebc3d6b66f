// Random numbers: one seedable engine generator and separate seeded generators on request.
// Integer ranges exclude the upper bound; float ranges include it.
#pragma once

#include "platform/engine/Math.h"

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x5eed) : _engine(seed) {}
    void Seed(std::uint32_t seed) { _engine.seed(seed); }
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max], either order.
    float Range(float min, float max);
    // [0, 1].
    float Value();
    // A uniform point in the unit disc.
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();

private:
    std::mt19937 _engine;
};

// The engine's shared generator.
//
// A run may be seeded (--seed): every seeding that would take the clock (SeedFor) then takes the next number
// of one generator seeded with the run's seed, so two runs with the same seed and the same inputs are the
// same run. Everything random in the game draws from Shared() or from a generator seeded through SeedFor.
class Random {
public:
    // The run's seed; nothing for an unseeded run (the default).
    static void SetRunSeed(std::optional<std::uint32_t> seed);
    static std::optional<std::uint32_t> RunSeed();
    // The seed to use where an unseeded run would use `unseeded` (the clock, or a fixed number).
    static std::uint32_t SeedFor(std::uint32_t unseeded);
    // The seed for something that drives the run from outside the game (the automated player, the monkey),
    // where an unseeded run would use `unseeded`. A seeded run mixes it from the run's seed and `unseeded`
    // without taking a number from the game's sequence: a replay, which runs without those drivers, then
    // hands the game the same seeds as the recorded run.
    static std::uint32_t DriverSeed(std::uint32_t unseeded);

    static void InitState(std::uint32_t seed) { Shared().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Shared().Range(minInclusive, maxExclusive);
    }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static float Value() { return Shared().Value(); }
    static Vector2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }
    static RandomGenerator& Shared();
};

} // namespace engine
