// BoxCollider: an oriented box that raycasts can hit, in its object's local space (so it turns and scales
// with the object).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class BoxCollider : public Component {
public:
    // Local centre and full edge lengths of the box.
    Vector3 center{};
    Vector3 size = Vector3::One();
    // Kept for the physics of trigger volumes; raycasts hit triggers as well.
    bool isTrigger = false;
};

} // namespace engine
