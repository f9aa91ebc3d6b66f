// SphereCollider: a ball that rigid bodies collide with, in its object's local space (its radius grows with
// the object's largest scale).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class SphereCollider : public Component {
public:
    Vector3 center{};
    float radius = 0.5f;
    // A trigger reports touches (the trigger callbacks) and pushes nothing.
    bool isTrigger = false;
};

} // namespace engine
