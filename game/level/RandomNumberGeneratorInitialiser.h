// Seeds the engine's random numbers when its scene is built, from the local time of day, so two runs
// rarely play alike; a seeded run (--seed) takes the run's seed instead, so it can be played again.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

class RandomNumberGeneratorInitialiser : public engine::Component {
public:
    // Milliseconds + seconds + minutes + hours of the local time of day.
    static std::uint32_t SeedFromLocalTime();

protected:
    void Awake() override;
};
