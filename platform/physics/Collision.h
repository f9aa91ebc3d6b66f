// Collision: what a rigid body touched, as its contact callbacks report it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

#include <string_view>

namespace engine {

struct Collision {
    // The other collider (a BoxCollider or a SphereCollider); valid while the callback runs.
    Component* collider = nullptr;
    // A point of contact in world space.
    Vector3 point{};

    SceneObject& GetSceneObject() const { return collider->GetSceneObject(); }
    bool CompareTag(std::string_view tag) const { return GetSceneObject().CompareTag(tag); }
};

} // namespace engine
