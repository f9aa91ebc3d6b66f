// The unlock puffs.
#include "game/progression/UnlockEffects.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleBurst.h"

void UnlockEffects::Animate(const std::vector<engine::Vector3>& positions) {
    // With no positions, positions[0] and the remainder by size() below would both be invalid.
    if (positions.empty())
        return;
    std::size_t next = 0;
    for (const auto& ref : puffs) {
        engine::ParticleBurst* puff = ref.Get();
        // A missing puff is passed over before a position is taken, so the remaining puffs still
        // share the positions evenly.
        if (!puff)
            continue;
        const engine::Vector3 at = positions[next];
        next = (next + 1) % positions.size();
        const float side = engine::Random::Range(-SideJitter, SideJitter);
        puff->GetSceneObject().SetActive(true);
        puff->GetTransform().SetPosition({at.x + side, at.y, at.z - TowardsCamera});
        puff->Play();
    }
}

// Reads each object's place once, at the call, and skips empty references; if none is left, the
// other overload plays nothing.
void UnlockEffects::Animate(const std::vector<engine::Ref<engine::SceneObject>>& positions) {
    std::vector<engine::Vector3> points;
    for (const auto& object : positions)
        if (object)
            points.push_back(object->GetTransform().Position());
    Animate(points);
}
