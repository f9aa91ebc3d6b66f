// The camera's projection: view space is the camera's frame, x and y scaled by depth onto the viewport.
#include "platform/render/Camera.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Picks the camera that views the scene and converts points between world, viewport and screen. A
// world point is first moved into view space, using the camera's position and rotation, then
// divided by its depth to give viewport fractions, which the pixel size turns into screen points.
// The reverse methods undo these steps, so the screen versions only chain the viewport ones.
// Throughout, z carries the depth unchanged, and transform, field of view and screen size are read
// afresh on each call.
Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : World::Get().ObjectsOfType<Camera>()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        if (camera->GetSceneObject().CompareTag("MainCamera"))
            return camera;
        // Only a fallback: the loop goes on, since a tagged camera may still follow.
        if (!first)
            first = camera;
    }
    return first;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}
int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::TanHalfFieldOfView() const {
    // Keeps the tangent above zero and finite, as callers divide by it and 180 degrees would have
    // no usable value.
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return std::tan(fov * 0.5f * kDegToRad);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    Vector3 view = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    float tanHalf = TanHalfFieldOfView();
    // A point in the camera's plane has no projection; keep it finite and far off screen.
    float depth = std::fabs(view.z) < 1e-6f ? (view.z < 0 ? -1e-6f : 1e-6f) : view.z;
    // With a 90 degree view tanHalf is 1, so a point 1 up at depth 2 gives y = 0.5, which becomes
    // 0.75 in the viewport.
    float x = view.x / (depth * tanHalf * Aspect());
    float y = view.y / (depth * tanHalf);
    // The true depth is returned, not the adjusted one: a negative z tells callers that the point
    // is behind the camera, where x and y come out mirrored.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    float tanHalf = TanHalfFieldOfView();
    float depth = viewport.z;
    // Offsets grow with depth, so a depth of 0 gives the camera's own position whatever x and y
    // are.
    Vector3 view{(viewport.x * 2 - 1) * tanHalf * Aspect() * depth, (viewport.y * 2 - 1) * tanHalf * depth,
                 depth};
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Any positive depth would give the same direction; 1 also keeps the two points apart.
    Vector3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    Vector3 from = GetTransform().Position();
    return Ray(from, through - from);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace engine
