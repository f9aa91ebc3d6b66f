// Rigidbody: the component side of a simulated body; the physics world does the rest.
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetVelocity(Vector3 velocity) {
    _velocity = velocity;
    _velocitySet = true;
    _wakeRequested = true;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _angularVelocity = velocity;
    _angularVelocitySet = true;
    _wakeRequested = true;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Attach();
}

} // namespace engine
