// Camera: the perspective view of the 3D scene, and the conversions between world, viewport and screen.
//
// The camera looks along its transform's forward (+Z) with its up (+Y) on screen up and its right (+X) on
// screen right; its scale is ignored. Screen points follow Screen.h (pixels, origin bottom-left); viewport
// points run from (0, 0) bottom-left to (1, 1) top-right. The z of a screen or viewport point is the depth:
// the distance from the camera along its forward axis (not along the ray). The aspect is the screen's.
//
//     // The pointer on the plane 2 units in front of the camera:
//     Vector3 p = camera.ScreenToWorldPoint({pointer.x, pointer.y, 2});
//     // What is under the finger:
//     Ray ray = camera.ScreenPointToRay(pointer);
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/Ray.h"

namespace engine {

class Camera : public Component {
public:
    // Vertical field of view in degrees, kept within (0, 179] when used.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    // What the 3D view is cleared to.
    Color backgroundColor = Color::FromRgb(49, 77, 121);

    // The main camera: the first active, enabled camera tagged "MainCamera", else the first active, enabled
    // camera; null when there is none. Look it up each frame (or hold a Ref): scenes replace cameras.
    static Camera* Main();

    float Aspect() const;
    // Screen size in pixels, as Screen::Width() / Height().
    int PixelWidth() const;
    int PixelHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the camera's position through the screen point (its z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0}); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    // World to view space (camera at the origin looking along +Z, no scale).
    Matrix4x4 WorldToCameraMatrix() const;
    // tan(fieldOfView / 2), the half-height of the view at depth 1.
    float TanHalfFieldOfView() const;
};

} // namespace engine
