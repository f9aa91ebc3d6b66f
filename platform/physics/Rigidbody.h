// Rigidbody: puts its object under the physics world's control (gravity, contacts, sleep), or, kinematic,
// lets the object's own moves (tweens) push other bodies.
//
// A body's shape is the collider on its own object (a SphereCollider or a BoxCollider with
// collidesWithBodies); a body without an enabled collider is not simulated. Changes to the fields take
// effect at the next physics step. The physics world steps 1/120 s of game time at a time, before the
// frame's Update, and raises the callbacks after its steps, in the order the touches happened.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collision.h"

namespace engine {

namespace physics_detail {
class Simulation;
}

class Rigidbody : public Component {
public:
    float mass = 1;
    // Moved only by its transform (a tween, a script); pushes dynamic bodies and is not pushed.
    bool isKinematic = false;
    bool useGravity = true;
    // Stays where it is, whatever touches it (its transform can still be moved).
    bool frozen = false;
    float friction = 0.5f;
    // 0: no bounce, 1: a perfect bounce.
    float bounciness = 0.1f;
    // Resistance to rolling, so round bodies come to rest on a flat floor: a ball rolls down slopes steeper
    // than this (rise over run).
    float rollingFriction = 0.05f;
    // Fractions of velocity lost per second.
    float linearDamping = 0.05f;
    float angularDamping = 0.3f;

    // World-space velocity in units per second, as of the last physics step (or as last set).
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 velocity);
    // A body at rest for a while sleeps until something touches or wakes it.
    bool IsSleeping() const { return _sleeping; }
    void WakeUp() { _wakeRequested = true; }

    // Touches of solid colliders, and of triggers; each names the other collider.
    Event<const Collision&> onCollisionEnter, onCollisionStay, onCollisionExit;
    Event<const Collision&> onTriggerEnter, onTriggerStay, onTriggerExit;

protected:
    void OnEnable() override;

private:
    friend class physics_detail::Simulation;
    Vector3 _velocity{}, _angularVelocity{};
    bool _velocitySet = false, _angularVelocitySet = false;
    bool _sleeping = false, _wakeRequested = false;
};

} // namespace engine
