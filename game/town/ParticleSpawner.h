// ParticleSpawner: the plot's sparkle burst. RenderParticle makes a new copy of the template burst at the
// set position, rotation and scale and plays it; copies are destroyed once their particles are gone.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <vector>

namespace engine {
class ParticleBurst;
}

class ParticleSpawner : public engine::Component {
public:
    // An inactive burst whose settings the copies take.
    engine::Ref<engine::ParticleBurst> particleTemplate;
    engine::Vector3 position{};
    engine::Vector3 rotation{}; // Euler angles, degrees
    engine::Vector3 scale{1, 1, 1};

    void RenderParticle();
    // Copies still playing.
    std::size_t LiveCount() const;

protected:
    void Update() override;

private:
    std::vector<engine::Ref<engine::ParticleBurst>> _copies;
};
