// BoxCollider: an oriented box that raycasts can hit, in its object's local space (so it turns and scales
// with the object). A trigger box also reports the boxes it touches to its object's TriggerListener
// components (see TriggerListener.h); raycasts hit triggers as well.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class BoxCollider : public Component {
public:
    // Local centre and full edge lengths of the box.
    Vector3 center{};
    Vector3 size = Vector3::One();
    bool isTrigger = false;
    // Whether rigid bodies collide with it (platform/physics): static, or moved by its transform when its
    // object has a kinematic Rigidbody. Off, only rays see it.
    bool collidesWithBodies = false;

    // The box's centre in world space and its three edge vectors (half lengths, world space).
    Vector3 WorldCenter() const;
    void WorldHalfAxes(Vector3 (&axes)[3]) const;

protected:
    // Colliders take part in the trigger step while enabled and active; leaving ends their contacts.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
