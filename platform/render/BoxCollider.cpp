// Box colliders in world space, and their part in the trigger step.
#include "platform/render/BoxCollider.h"

#include "platform/engine/Transform.h"
#include "platform/render/Physics.h"

namespace engine {

Vector3 BoxCollider::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

void BoxCollider::WorldHalfAxes(Vector3 (&axes)[3]) const {
    const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
    axes[0] = toWorld.MultiplyVector({size.x * 0.5f, 0, 0});
    axes[1] = toWorld.MultiplyVector({0, size.y * 0.5f, 0});
    axes[2] = toWorld.MultiplyVector({0, 0, size.z * 0.5f});
}

void BoxCollider::OnEnable() {
    Physics::AttachTriggerStep();
}

void BoxCollider::OnDisable() {
    Physics::EndContactsOf(*this);
}

} // namespace engine
