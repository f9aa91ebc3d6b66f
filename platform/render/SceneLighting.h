// SceneLighting: the one directional light and the ambient light of the 3D view.
#pragma once

#include "platform/engine/Math.h"

namespace engine {

struct SceneLighting {
    // The way the light travels (from above, slightly from the camera's side).
    Vector3 direction = Vector3{0.3f, -1.0f, 0.6f}.Normalized();
    Color color = Color::White();
    float intensity = 0.65f;
    Color ambient = {0.45f, 0.45f, 0.47f, 1};
    friend bool operator==(const SceneLighting&, const SceneLighting&) = default;
};

} // namespace engine
