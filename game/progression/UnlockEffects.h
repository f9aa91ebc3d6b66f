// UnlockEffects: the puffs of particles played where newly unlocked store objects appear. The puffs are
// used in list order, the positions round-robin (5 puffs on 2 positions: 1, 2, 1, 2, 1); each puff sits
// 1.2 units towards the camera (−Z) of its position, shifted at random by up to 0.7 along the world's right.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <vector>

namespace engine {
class ParticleBurst;
class SceneObject;
} // namespace engine

class UnlockEffects : public engine::Component {
public:
    static constexpr float TowardsCamera = 1.2f;
    static constexpr float SideJitter = 0.7f;

    // Scene-wired.
    std::vector<engine::Ref<engine::ParticleBurst>> puffs;

    void Animate(const std::vector<engine::Vector3>& positions);
    void Animate(const std::vector<engine::Ref<engine::SceneObject>>& positions);
};
