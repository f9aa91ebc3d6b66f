// The pointer's ray meeting a level plane.
#include "game/level/DragPlane.h"

#include <cmath>

// Solves for the distance along the ray at which its height equals the plane's: from y 10 with
// direction y -0.5 to height 0, that is 20.
bool DragPlane::PointUnder(const engine::Camera& camera, engine::Vector2 screen,
                           engine::Vector3& point) const {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    if (std::fabs(ray.direction.y) < 1e-6f)
        return false;
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance <= 0)
        return false;
    point = ray.origin + ray.direction * distance;
    // Removes rounding error from the multiplication.
    point.y = height;
    return true;
}
