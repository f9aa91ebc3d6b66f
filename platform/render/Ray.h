// A half-line in world space: where a raycast starts and which way it goes.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{};
    // Unit length (the constructor normalises it), so distances along the ray are world units.
    Vector3 direction = Vector3::Forward();

    Ray() = default;
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
